#pragma once
// How a deck file is cut into lines and fields. The shipped deck's loader and the checker of a
// teacher's deck read with these same rules, so a file reads alike in both.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace RoundModel {

// The lines of a text: a line feed, a carriage return, or both together end a line, as an editor
// counts them. A last line without its end is a line; an empty text has none.
std::vector<std::string_view> DeckLines(std::string_view text);

// One line cut into fields: at every comma, except inside a field that begins with a double quote,
// which runs to the piece that closes it. The outer quotes are taken off, a doubled quote inside
// them is one quote, and backslash-n is a line break. No value when a quoted field is not closed
// before the end of the line.
std::optional<std::vector<std::string>> SplitDeckLine(std::string_view line);

}  // namespace RoundModel
