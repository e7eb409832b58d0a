#pragma once
// Reading JSON that comes from outside (settings files, the hosting page, service answers).
//
// The parser itself copes with any depth, but everything that walks a value afterwards (dumping
// it, comparing it, copying it) recurses, so a text of a few hundred kilobytes of '[' would end
// the program on a stack overflow. Such texts are refused before they are parsed. Every JSON
// failure (bad syntax, a number beyond double, the nesting) comes back as one error text, never as
// an exception.
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Deeper than any record of ours, far below what the stack can take.
inline constexpr int kJsonMaxDepth = 64;

// The deepest nesting of arrays and objects in `text`, counting only brackets outside strings;
// stops counting (and answers more than `limit`) as soon as `limit` is passed.
int JsonNestingDepth(std::string_view text, int limit = kJsonMaxDepth);

// Parses `text`; no value and `error` set (when given) on any failure.
std::optional<nlohmann::ordered_json> ParseJson(std::string_view text, std::string* error = nullptr,
                                                int maxDepth = kJsonMaxDepth);

// Where and why `text` did not parse, for an error line, from the exception parsing it threw:
// "line 3, column 21: syntax error while parsing object - invalid literal; expected '}'". The
// parser's own message quotes what it read ("last read: '...'", "number overflow parsing '...'"),
// and a settings file or an answer may hold a key or a password just there, so nothing of the
// text itself is repeated. Line and column count bytes from 1, as the parser does.
std::string JsonParseFailure(std::string_view text, const nlohmann::ordered_json::exception& error);

// A short piece of `text` for an error line: at most `maxBytes` bytes, cut on a character
// boundary, with "…" when something was cut.
std::string Excerpt(std::string_view text, size_t maxBytes = 60);

// A short description of a JSON value for an error line: scalars as written (cut to an
// excerpt), arrays and objects by their kind and size, without walking them.
std::string DescribeJson(const nlohmann::ordered_json& value);

}  // namespace engine
