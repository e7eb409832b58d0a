#include "engine/resources.h"
#include "engine/text/font.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {
using engine::Font;

uint32_t Be32(const std::vector<uint8_t>& b, size_t at) {
    return uint32_t(b[at]) << 24 | uint32_t(b[at + 1]) << 16 | uint32_t(b[at + 2]) << 8 | b[at + 3];
}
uint16_t Be16(const std::vector<uint8_t>& b, size_t at) { return uint16_t(b[at] << 8 | b[at + 1]); }
void Put16(std::vector<uint8_t>& b, size_t at, uint16_t v) {
    b[at] = uint8_t(v >> 8);
    b[at + 1] = uint8_t(v);
}
void Put32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    Put16(b, at, uint16_t(v >> 16));
    Put16(b, at + 2, uint16_t(v));
}

// The shipped face, with its table directory at hand for the damage below.
struct ShippedFace {
    std::vector<uint8_t> bytes = *engine::Resources::ReadBytes("fonts/Andika-Regular.ttf");
    std::map<std::string, size_t> entry;  // table name -> its directory entry
    ShippedFace() {
        for (size_t k = 0; k < Be16(bytes, 4); ++k)
            entry[std::string(reinterpret_cast<const char*>(&bytes[12 + k * 16]), 4)] = 12 + k * 16;
    }
    size_t Offset(const std::string& table) const { return Be32(bytes, entry.at(table) + 8); }
    size_t Length(const std::string& table) const { return Be32(bytes, entry.at(table) + 12); }
    // Where glyph `g`'s outline starts in the file (long or short location offsets).
    size_t GlyphStart(size_t g) const {
        const bool longOffsets = Be16(bytes, Offset("head") + 50) != 0;
        const size_t at = longOffsets ? Be32(bytes, Offset("loca") + g * 4) : Be16(bytes, Offset("loca") + g * 2) * 2u;
        return Offset("glyf") + at;
    }
    size_t GlyphLength(size_t g) const { return GlyphStart(g + 1) - GlyphStart(g); }
};

TEST(FontCheck, TheShippedFacesPassWithTheirKerning) {
    for (const char* name : {"fonts/Andika-Regular.ttf", "fonts/Andika-Bold.ttf"}) {
        std::string why;
        bool kerning = false;
        EXPECT_TRUE(Font::CheckTrueType(*engine::Resources::ReadBytes(name), &why, &kerning)) << name << ": " << why;
        EXPECT_TRUE(kerning) << name;
    }
}

TEST(FontCheck, DamagedFilesAreRefusedBeforeTheReaderSeesThem) {
    const ShippedFace face;
    struct Case {
        const char* what;
        std::function<void(std::vector<uint8_t>&)> damage;
        const char* reason;
    };
    const Case cases[] = {
        {"a head table far outside", [&](auto& b) { Put32(b, face.entry.at("head") + 8, 0x40000000); },
         "table head lies outside the file"},
        {"cut to 2,000 bytes", [](auto& b) { b.resize(2000); }, "lies outside the file"},
        {"cut to the header", [](auto& b) { b.resize(8); }, "shorter than a font header"},
        {"a directory of 65,535 tables", [](auto& b) { Put16(b, 4, 0xFFFF); }, "table directory runs past"},
        {"no character map", [&](auto& b) { b[face.entry.at("cmap")] = 'x'; }, "no cmap table"},
        {"a short head", [&](auto& b) { Put32(b, face.entry.at("head") + 12, 20); }, "table head is too short"},
        {"a glyph offset past the outlines",
         [&](auto& b) { Put32(b, face.entry.at("glyf") + 12, uint32_t(face.Length("glyf") / 2)); },
         "a glyph lies outside table glyf"},
        {"a character map outside its table",
         [&](auto& b) { Put32(b, face.Offset("cmap") + 8, uint32_t(face.Length("cmap"))); },
         "a character map lies outside table cmap"},
        {"more horizontal metrics than glyphs", [&](auto& b) { Put16(b, face.Offset("hhea") + 34, 0xFFFF); },
         "do not match the glyph count"},
        // Every metric is divided by it.
        {"an em of no units", [&](auto& b) { Put16(b, face.Offset("head") + 18, 0); }, "an em of 0 units"},
        {"an em of 8 units", [&](auto& b) { Put16(b, face.Offset("head") + 18, 8); }, "an em of 8 units"},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes = face.bytes;
        c.damage(bytes);
        std::string why;
        EXPECT_FALSE(Font::CheckTrueType(bytes, &why)) << c.what;
        EXPECT_NE(why.find(c.reason), std::string::npos) << c.what << ": " << why;
    }
}

TEST(FontCheck, OutlinesThatWouldSendTheReaderAstrayAreRefused) {
    const ShippedFace face;
    // A glyph with room for one part, remade into a part of itself, and one whose point count
    // runs past its space.
    size_t roomy = 1;
    while (face.GlyphLength(roomy) < 32) ++roomy;
    std::vector<uint8_t> cycle = face.bytes;
    const size_t at = face.GlyphStart(roomy);
    Put16(cycle, at, 0xFFFF);                // a composite glyph
    Put16(cycle, at + 10, 0x0002);           // placed by x and y, one part only
    Put16(cycle, at + 12, uint16_t(roomy));  // ...which is the glyph itself
    std::string why;
    EXPECT_FALSE(Font::CheckTrueType(cycle, &why));
    EXPECT_NE(why.find("made of itself"), std::string::npos) << why;

    std::vector<uint8_t> overrun = face.bytes;
    Put16(overrun, at, 1);            // one contour...
    Put16(overrun, at + 10, 0xFFFE);  // ...of 65,535 points
    Put16(overrun, at + 12, 0);       // no instructions
    EXPECT_FALSE(Font::CheckTrueType(overrun, &why));
    EXPECT_NE(why.find("cut short"), std::string::npos) << why;
}

// The rasteriser takes its window from the box a glyph declares and stops the program on an edge
// that lies wholly above the window's first row. A glyph whose points leave its declared box is
// drawn whole instead, exactly as the sound glyph is.
TEST(FontCheck, AGlyphWhoseOutlineLeavesItsDeclaredBoxIsDrawnWhole) {
    const ShippedFace face;
    auto sound = Font::FromBytes("sound", face.bytes);
    ASSERT_NE(sound, nullptr);
    struct Case {
        const char* what;
        int16_t yMin, yMax;  // the declared box's, in font units; x stays
    };
    const Case cases[] = {
        {"the box below the baseline, the outline above it", -100, 0},  // the window starts at row 0
        {"the box a sliver above the baseline", 1, 2},
        {"the box upside down", 1460, 0},
    };
    for (const Case& c : cases) {
        for (const char32_t letter : {U'A', U'g'}) {
            const int glyph = sound->GlyphIndex(letter);
            std::vector<uint8_t> bytes = face.bytes;
            Put16(bytes, face.GlyphStart(size_t(glyph)) + 4, uint16_t(c.yMin));
            Put16(bytes, face.GlyphStart(size_t(glyph)) + 8, uint16_t(c.yMax));
            auto damaged = Font::FromBytes("damaged", bytes);
            ASSERT_NE(damaged, nullptr) << c.what;
            for (const int size : {12, 24, 61}) {
                // The window holds the outline and the declared box: blank rows where the box
                // reaches past the outline, the sound glyph's image where the outline is.
                const Font::PixelBox want = sound->GlyphBox(glyph, size), got = damaged->GlyphBox(glyph, size);
                ASSERT_TRUE(got.x0 <= want.x0 && got.y0 <= want.y0 && got.x1 >= want.x1 && got.y1 >= want.y1)
                    << c.what << ", size " << size;
                std::vector<uint8_t> wanted(size_t(want.Width() * want.Height()));
                std::vector<uint8_t> drawn(size_t(got.Width() * got.Height()));
                sound->Rasterise(glyph, size, wanted.data(), want.Width(), want.Height(), want.Width());
                damaged->Rasterise(glyph, size, drawn.data(), got.Width(), got.Height(), got.Width());
                int differing = 0;
                for (int y = got.y0; y < got.y1; ++y)
                    for (int x = got.x0; x < got.x1; ++x) {
                        const bool inside = x >= want.x0 && x < want.x1 && y >= want.y0 && y < want.y1;
                        const int expected = inside ? wanted[size_t((y - want.y0) * want.Width() + (x - want.x0))] : 0;
                        differing += drawn[size_t((y - got.y0) * got.Width() + (x - got.x0))] != expected;
                    }
                EXPECT_EQ(differing, 0) << c.what << ", size " << size;
            }
        }
    }
}

TEST(FontCheck, ADamagedKerningTableCostsOnlyTheKerning) {
    const ShippedFace face;
    std::vector<uint8_t> bytes = face.bytes;
    Put16(bytes, face.Offset("GPOS") + 8, 0xFFF0);  // the lookup list far past the table
    std::string why;
    bool kerning = true;
    EXPECT_TRUE(Font::CheckTrueType(bytes, &why, &kerning)) << why;
    EXPECT_FALSE(kerning);
}

}  // namespace
