// The TrueType reader (stb_truetype) trusts every offset and count in a font file. These checks
// walk exactly what it will read, so that a damaged or hostile file is refused (or, for kerning,
// drawn without it) instead of sending the reader outside the buffer.
#include "engine/text/font_check.h"

#include "engine/text/font.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine::fontcheck {
namespace {

// A window of the file; every read is checked against it, and a read outside ends the check.
class Span {
public:
    Span(const std::vector<uint8_t>& bytes, size_t offset, size_t length)
        : b_(bytes), offset_(offset), length_(length) {}
    bool Has(size_t at, size_t count) const { return at <= length_ && count <= length_ - at; }
    bool U16(size_t at, uint16_t& out) const {
        if (!Has(at, 2)) return false;
        out = uint16_t(b_[offset_ + at] << 8 | b_[offset_ + at + 1]);
        return true;
    }
    bool U32(size_t at, uint32_t& out) const {
        uint16_t hi = 0, lo = 0;
        if (!U16(at, hi) || !U16(at + 2, lo)) return false;
        out = uint32_t(hi) << 16 | lo;
        return true;
    }
    size_t Length() const { return length_; }

private:
    const std::vector<uint8_t>& b_;
    size_t offset_;
    size_t length_;
};

// A coverage table; `highest` is the largest index it can give.
bool Coverage(const Span& t, size_t at, long& highest) {
    uint16_t format = 0, count = 0;
    if (!t.U16(at, format) || !t.U16(at + 2, count)) return false;
    highest = -1;
    if (format == 1) {
        highest = long(count) - 1;
        return t.Has(at + 4, size_t(count) * 2);
    }
    if (format == 2) {
        if (!t.Has(at + 4, size_t(count) * 6)) return false;
        for (size_t k = 0; k < count; ++k) {
            uint16_t first = 0, last = 0, index = 0;
            t.U16(at + 4 + k * 6, first);
            t.U16(at + 6 + k * 6, last);
            t.U16(at + 8 + k * 6, index);
            if (last >= first) highest = std::max(highest, long(index) + long(last - first));
        }
    }
    return true;  // other formats are not read
}

bool ClassDef(const Span& t, size_t at) {
    uint16_t format = 0;
    if (!t.U16(at, format)) return false;
    uint16_t count = 0;
    if (format == 1) return t.U16(at + 4, count) && t.Has(at + 6, size_t(count) * 2);
    if (format == 2) return t.U16(at + 2, count) && t.Has(at + 4, size_t(count) * 6);
    return true;
}

bool PairAdjustment(const Span& t, size_t at) {
    uint16_t format = 0, coverage = 0, value1 = 0, value2 = 0;
    if (!t.U16(at, format) || !t.U16(at + 2, coverage)) return false;
    long highest = -1;
    if (!Coverage(t, at + coverage, highest)) return false;
    if (format == 1) {
        uint16_t sets = 0;
        if (!t.U16(at + 4, value1) || !t.U16(at + 6, value2) || !t.U16(at + 8, sets)) return false;
        if (value1 != 4 || value2 != 0) return true;  // not read
        // The reader looks up the pair set before it compares the index with the count.
        if (highest >= long(sets) || !t.Has(at + 10, size_t(sets) * 2)) return false;
        for (size_t k = 0; k < sets; ++k) {
            uint16_t offset = 0, pairs = 0;
            t.U16(at + 10 + k * 2, offset);
            if (!t.U16(at + offset, pairs) || !t.Has(at + offset + 2, size_t(pairs) * 4)) return false;
        }
        return true;
    }
    if (format == 2) {
        uint16_t def1 = 0, def2 = 0, classes1 = 0, classes2 = 0;
        if (!t.U16(at + 4, value1) || !t.U16(at + 6, value2)) return false;
        if (value1 != 4 || value2 != 0) return true;
        if (!t.U16(at + 8, def1) || !t.U16(at + 10, def2) || !t.U16(at + 12, classes1) || !t.U16(at + 14, classes2))
            return false;
        return ClassDef(t, at + def1) && ClassDef(t, at + def2) &&
               t.Has(at + 16, size_t(classes1) * size_t(classes2) * 2);
    }
    return true;
}

}  // namespace

bool KerningByPositioning(const std::vector<uint8_t>& bytes, size_t offset, size_t length) {
    const Span t(bytes, offset, length);
    uint16_t major = 0, minor = 0, list = 0, lookups = 0;
    if (!t.U16(0, major) || !t.U16(2, minor)) return false;
    if (major != 1 || minor != 0) return true;  // the reader skips other versions
    if (!t.U16(8, list) || !t.U16(list, lookups) || !t.Has(list + 2, size_t(lookups) * 2)) return false;
    for (size_t i = 0; i < lookups; ++i) {
        uint16_t lookupOffset = 0, type = 0, subtables = 0;
        t.U16(list + 2 + i * 2, lookupOffset);
        const size_t lookup = size_t(list) + lookupOffset;
        if (!t.U16(lookup, type) || !t.U16(lookup + 4, subtables)) return false;
        if (type != 2) continue;
        if (!t.Has(lookup + 6, size_t(subtables) * 2)) return false;
        for (size_t k = 0; k < subtables; ++k) {
            uint16_t sub = 0;
            t.U16(lookup + 6 + k * 2, sub);
            if (!PairAdjustment(t, lookup + sub)) return false;
        }
    }
    return true;
}

bool KerningPairs(const std::vector<uint8_t>& bytes, size_t offset, size_t length) {
    const Span t(bytes, offset, length);
    uint16_t pairs = 0;
    return t.U16(10, pairs) && t.Has(18, size_t(pairs) * 6);
}

bool Outlines(const std::vector<uint8_t>& bytes, size_t glyfOffset, size_t glyfLength,
              const std::vector<uint32_t>& starts, std::string* why) {
    auto fail = [why](std::string text) {
        if (why) *why = std::move(text);
        return false;
    };
    const Span glyf(bytes, glyfOffset, glyfLength);
    const size_t glyphs = starts.empty() ? 0 : starts.size() - 1;
    std::vector<std::vector<uint16_t>> parts(glyphs);
    for (size_t g = 0; g < glyphs; ++g) {
        const size_t start = starts[g], end = starts[g + 1];
        if (end < start || end > glyfLength) return fail("a glyph lies outside table glyf");
        if (end == start) continue;  // no outline
        const Span one(bytes, glyfOffset + start, end - start);
        uint16_t word = 0;
        if (!one.Has(0, 10)) return fail("a glyph is cut short");
        one.U16(0, word);
        const int contours = int16_t(word);
        if (contours > 0) {
            uint16_t last = 0, instructions = 0;
            if (!one.U16(10 + size_t(contours - 1) * 2, last) || !one.U16(10 + size_t(contours) * 2, instructions))
                return fail("a glyph is cut short");
            const size_t points = size_t(last) + 1;
            size_t at = 12 + size_t(contours) * 2 + instructions;
            size_t xBytes = 0, yBytes = 0;
            for (size_t p = 0; p < points;) {
                if (!one.Has(at, 1)) return fail("a glyph is cut short");
                const uint8_t flags = bytes[glyfOffset + start + at++];
                size_t repeat = 1;
                if (flags & 8) {
                    if (!one.Has(at, 1)) return fail("a glyph is cut short");
                    repeat += bytes[glyfOffset + start + at++];
                }
                const size_t x = (flags & 2) ? 1 : (flags & 16) ? 0 : 2;
                const size_t y = (flags & 4) ? 1 : (flags & 32) ? 0 : 2;
                xBytes += x * repeat;
                yBytes += y * repeat;
                p += repeat;
            }
            if (!one.Has(at, xBytes + yBytes)) return fail("a glyph is cut short");
        } else if (contours < 0) {
            size_t at = 10;
            for (bool more = true; more;) {
                uint16_t flags = 0, index = 0;
                if (!one.U16(at, flags) || !one.U16(at + 2, index)) return fail("a glyph is cut short");
                if (index >= glyphs) return fail("a glyph is made of a glyph that does not exist");
                // Parts placed by matching points are not read by the reader; it stops on them.
                if (!(flags & 2)) return fail("a glyph places its parts by points");
                parts[g].push_back(index);
                at += 4 + ((flags & 1) ? 4 : 2) + ((flags & 8) ? 2 : (flags & 64) ? 4 : (flags & 128) ? 8 : 0);
                if (!one.Has(0, at)) return fail("a glyph is cut short");
                more = (flags & 32) != 0;
            }
        }
    }
    // A glyph made of itself, directly or through others, would make the reader recurse for
    // ever; so would a chain deeper than any font needs.
    std::vector<int> depth(glyphs, -1);  // -1: not visited, -2: on the current path
    std::function<int(size_t)> depthOf = [&](size_t g) -> int {
        if (depth[g] == -2) return 1000;
        if (depth[g] >= 0) return depth[g];
        depth[g] = -2;
        int deepest = 0;
        for (uint16_t part : parts[g]) deepest = std::max(deepest, depthOf(part) + 1);
        depth[g] = std::min(deepest, 1000);
        return depth[g];
    };
    constexpr int kMaxDepth = 16;
    for (size_t g = 0; g < glyphs; ++g)
        if (!parts[g].empty() && depthOf(g) > kMaxDepth) return fail("a glyph is made of itself or nested too deeply");
    return true;
}

}  // namespace engine::fontcheck

namespace engine {
namespace {
uint16_t Be16(const std::vector<uint8_t>& b, size_t at) { return uint16_t(b[at] << 8 | b[at + 1]); }
uint32_t Be32(const std::vector<uint8_t>& b, size_t at) {
    return uint32_t(b[at]) << 24 | uint32_t(b[at + 1]) << 16 | uint32_t(b[at + 2]) << 8 | uint32_t(b[at + 3]);
}
struct Table {
    size_t offset = 0;
    size_t length = 0;
};
}  // namespace

bool Font::CheckTrueType(const std::vector<uint8_t>& bytes, std::string* why, bool* kerningUsable) {
    if (kerningUsable) *kerningUsable = false;
    auto fail = [why](std::string text) {
        if (why) *why = std::move(text);
        return false;
    };
    const size_t size = bytes.size();
    auto inside = [size](size_t at, size_t length) { return at <= size && length <= size - at; };
    if (!inside(0, 12)) return fail("shorter than a font header");
    size_t start = 0;
    if (Be32(bytes, 0) == 0x74746366) {  // "ttcf": a collection; the first face is used
        if (!inside(0, 16)) return fail("a collection cut short");
        start = Be32(bytes, 12);
        if (!inside(start, 12)) return fail("a collection whose first face lies outside the file");
    }
    const uint32_t tag = Be32(bytes, start);
    if (tag != 0x00010000 && tag != 0x74727565 /* "true" */ && tag != 0x4F54544F /* "OTTO" */)
        return fail("no TrueType signature");
    const size_t count = Be16(bytes, start + 4);
    if (!inside(start + 12, count * 16)) return fail("the table directory runs past the end of the file");

    std::map<std::string, Table> tables;
    for (size_t k = 0; k < count; ++k) {
        const size_t entry = start + 12 + k * 16;
        const std::string name(reinterpret_cast<const char*>(&bytes[entry]), 4);
        const Table t{Be32(bytes, entry + 8), Be32(bytes, entry + 12)};
        if (!inside(t.offset, t.length)) return fail("table " + name + " lies outside the file");
        tables.emplace(name, t);
    }
    // What the reader takes from each table, at the least.
    const std::pair<const char*, size_t> needed[] = {{"cmap", 4}, {"head", 54}, {"hhea", 36}, {"hmtx", 0}};
    for (const auto& [name, least] : needed) {
        auto it = tables.find(name);
        if (it == tables.end()) return fail(std::string("no ") + name + " table");
        if (it->second.length < least) return fail(std::string("table ") + name + " is too short");
    }
    // Compact (CFF) outlines are read by code that stops the program on a malformed file, and
    // no font of ours uses them.
    if (!tables.count("glyf") || !tables.count("loca")) return fail("no TrueType glyph outlines");

    size_t glyphs = 0xFFFF;
    if (auto maxp = tables.find("maxp"); maxp != tables.end()) {
        if (maxp->second.length < 6) return fail("table maxp is too short");
        glyphs = Be16(bytes, maxp->second.offset + 4);
    }
    const Table head = tables["head"], hhea = tables["hhea"], hmtx = tables["hmtx"];
    const Table loca = tables["loca"], glyf = tables["glyf"], cmap = tables["cmap"];
    // Every metric is divided by the em's size: zero would make them infinite, and the format
    // allows 16 to 16384 units.
    const size_t unitsPerEm = Be16(bytes, head.offset + 18);
    if (unitsPerEm < 16 || unitsPerEm > 16384) return fail("an em of " + std::to_string(unitsPerEm) + " units");
    const size_t metrics = Be16(bytes, hhea.offset + 34);
    if (metrics == 0 || metrics > glyphs) return fail("the horizontal metrics do not match the glyph count");
    if (hmtx.length < metrics * 4 + (glyphs - metrics) * 2) return fail("table hmtx is too short");
    const bool longOffsets = Be16(bytes, head.offset + 50) != 0;
    if (loca.length < (glyphs + 1) * (longOffsets ? 4 : 2)) return fail("table loca is too short");
    std::vector<uint32_t> starts(glyphs + 1);
    for (size_t g = 0; g <= glyphs; ++g)
        starts[g] = longOffsets ? Be32(bytes, loca.offset + g * 4) : uint32_t(Be16(bytes, loca.offset + g * 2)) * 2;
    if (!fontcheck::Outlines(bytes, glyf.offset, glyf.length, starts, why)) return false;
    // The character map: every subtable the reader may pick must lie inside the table.
    const size_t subtables = Be16(bytes, cmap.offset + 2);
    if (cmap.length < 4 + subtables * 8) return fail("table cmap is too short");
    for (size_t k = 0; k < subtables; ++k) {
        const size_t record = cmap.offset + 4 + k * 8;
        const size_t sub = Be32(bytes, record + 4);
        if (sub > cmap.length || cmap.length - sub < 8) return fail("a character map lies outside table cmap");
        const size_t at = cmap.offset + sub;
        const uint16_t format = Be16(bytes, at);
        const size_t room = cmap.length - sub;
        // The reader uses the last Unicode map it finds, and stops on a format it cannot read.
        const uint16_t platform = Be16(bytes, record), encoding = Be16(bytes, record + 2);
        const bool picked = platform == 0 || (platform == 3 && (encoding == 1 || encoding == 10));
        size_t length = 0;
        if (format == 4) {
            length = Be16(bytes, at + 2);
            const size_t segments = Be16(bytes, at + 6) / 2;
            if (length < 16 || segments == 0 || length < 16 + segments * 8) length = SIZE_MAX;
            // The reader's binary search steps by the header's own search fields: they must be
            // the ones the segment count gives, or the search walks off the segment arrays.
            size_t power = 1, log = 0;
            while (power * 2 <= segments) power *= 2, ++log;
            if (Be16(bytes, at + 8) != power * 2 || Be16(bytes, at + 10) != log ||
                Be16(bytes, at + 12) != segments * 2 - power * 2)
                return fail("a character map's search fields do not match its segments");
        } else if (format == 12 || format == 13) {
            if (room < 16) return fail("a character map is cut short");
            length = 16 + size_t(Be32(bytes, at + 12)) * 12;
        } else if (format == 0) {
            length = Be16(bytes, at + 2);  // the reader takes its own length for the byte count
        } else if (format == 6) {
            length = 10 + size_t(Be16(bytes, at + 8)) * 2;
        } else if (picked) {
            return fail("a character map in a format that cannot be read");
        } else {
            continue;  // not a map the reader picks
        }
        if (length > room) return fail("a character map is cut short");
        if (format == 4) {
            // Segments that map through the glyph array must stay inside the subtable.
            const size_t segments = Be16(bytes, at + 6) / 2;
            for (size_t seg = 0; seg < segments; ++seg) {
                const size_t last = Be16(bytes, at + 14 + seg * 2),
                             first = Be16(bytes, at + 16 + segments * 2 + seg * 2);
                const size_t rangeAt = 16 + segments * 6 + seg * 2;
                const size_t range = Be16(bytes, at + rangeAt);
                if (range == 0 || last < first) continue;
                if (rangeAt + range + (last - first) * 2 + 2 > room) return fail("a character map is cut short");
            }
        }
    }
    // Kerning is read the same trusting way; a damaged table only costs the kerning.
    if (kerningUsable) {
        bool usable = true;
        if (auto gpos = tables.find("GPOS"); gpos != tables.end())
            usable = fontcheck::KerningByPositioning(bytes, gpos->second.offset, gpos->second.length);
        else if (auto kern = tables.find("kern"); kern != tables.end())
            usable = fontcheck::KerningPairs(bytes, kern->second.offset, kern->second.length);
        *kerningUsable = usable;
    }
    return true;
}

}  // namespace engine
