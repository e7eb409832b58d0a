#pragma once
#include <string>
#include <string_view>

namespace engine {

// The replacement character stands in for bytes that are not valid UTF-8, so a broken text
// still shows where it broke instead of losing the rest of the line.
constexpr char32_t kReplacementCharacter = U'\uFFFD';

// Decodes UTF-8; overlong forms, surrogates, stray continuation bytes and truncated sequences
// each become one replacement character.
std::u32string DecodeUtf8(std::string_view utf8);
// Appends the code points of `utf8` to `out`.
void AppendUtf8(std::string_view utf8, std::u32string& out);
std::string EncodeUtf8(std::u32string_view text);

}  // namespace engine
