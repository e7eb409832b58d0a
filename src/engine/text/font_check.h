#pragma once
// Checks of the parts of a TrueType file that the font reader walks without checking (see the
// .cpp's head). Offsets and lengths are those of the table in the file, already known to lie
// inside it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine::fontcheck {

// The pair-adjustment lookups of a glyph positioning table, as the reader walks them for kerning.
bool KerningByPositioning(const std::vector<uint8_t>& bytes, size_t offset, size_t length);
// An old-style kerning table's pairs.
bool KerningPairs(const std::vector<uint8_t>& bytes, size_t offset, size_t length);
// Every glyph outline, given the glyph offsets of the location table (one more than the glyph
// count): simple outlines fit their space, composite ones name existing glyphs without cycles.
bool Outlines(const std::vector<uint8_t>& bytes, size_t glyfOffset, size_t glyfLength,
              const std::vector<uint32_t>& starts, std::string* why);

}  // namespace engine::fontcheck
