#pragma once
#include "engine/math.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A stretch of text in one style.
struct TextRun {
    std::u32string text;
    bool bold = false;
    std::optional<Color> color;  // none: the label's own colour
    bool operator==(const TextRun&) const = default;
};

// Splits a label's UTF-8 text into styled runs. Understood: <b>...</b> (bold face) and
// <color=#RRGGBB>...</color> / <color=#RRGGBBAA>...</color> (quotes around the value allowed),
// nested to any depth. A tag that is unknown, malformed, or closes nothing is text and shown as
// written; a tag left open runs to the end of the text. Without `richText` the whole text is one
// plain run.
std::vector<TextRun> ParseRichText(std::string_view utf8, bool richText = true);

// "#RRGGBB" or "#RRGGBBAA" (either case); no value for anything else.
std::optional<Color> ParseHexColor(std::string_view text);

}  // namespace engine
