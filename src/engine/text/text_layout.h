#pragma once
#include "engine/math.h"
#include "engine/text/rich_text.h"

#include <optional>
#include <vector>

namespace engine {

class Font;

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// Where an anchor puts a line in its box across: 0 left, 0.5 centre, 1 right.
float HorizontalFactor(TextAnchor anchor);
// Where an anchor puts the block in its box down: 0 top, 0.5 middle, 1 bottom.
float VerticalFactor(TextAnchor anchor);

struct TextSettings {
    Vector2 size{100, 100};  // the box the text is laid out in
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;          // break lines at spaces (or inside a word longer than the width)
    float lineSpacing = 1.0f;  // times the face's natural line height
    // Shrink-to-fit: the largest whole size in [minFontSize, maxFontSize] at which the text fits
    // the box (the smallest when none does); fontSize is then ignored.
    bool bestFit = false;
    int minFontSize = 10;
    int maxFontSize = 40;
};

// One glyph, placed: its pen position on the baseline, in the box's space (origin at the box's
// lower-left corner, y up).
struct PlacedGlyph {
    const Font* font = nullptr;
    int glyph = 0;
    char32_t codepoint = 0;
    Vector2 pen{0, 0};
    std::optional<Color> color;  // from a colour tag; none: the label's colour
};

struct TextLine {
    size_t firstGlyph = 0;
    size_t glyphCount = 0;
    float width = 0;     // advance width without trailing spaces
    float baseline = 0;  // y of the baseline in the box
};

struct TextLayout {
    int fontSize = 0;                 // the size used (differs from the asked size under best fit)
    std::vector<PlacedGlyph> glyphs;  // blanks included, so callers can map glyphs back to text
    std::vector<TextLine> lines;
    Rect bounds;       // the lines' advance boxes from the top of the first to the bottom of the last
    bool fits = true;  // the text stays inside the box
};

// Lays out styled runs. `regular` is required (nothing is laid out without it); bold runs use
// `bold` when it is there and fall back to `regular`.
TextLayout LayoutText(const std::vector<TextRun>& runs, const TextSettings& settings, const Font* regular,
                      const Font* bold);

}  // namespace engine
