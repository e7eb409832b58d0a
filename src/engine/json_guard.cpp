#include "engine/json_guard.h"

#include "json_shape/json_shape.h"

#include <algorithm>

namespace engine {

int JsonNestingDepth(std::string_view text, int limit) {
    json_shape::Scan scan(limit);
    scan.Feed(text);
    return scan.Deepest();
}

std::optional<nlohmann::ordered_json> ParseJson(std::string_view text, std::string* error, int maxDepth) {
    if (JsonNestingDepth(text, maxDepth) > maxDepth) {
        if (error) *error = "nested deeper than " + std::to_string(maxDepth) + " levels";
        return std::nullopt;
    }
    try {
        return nlohmann::ordered_json::parse(text);
    } catch (const nlohmann::ordered_json::parse_error& e) {
        if (error) *error = "not valid JSON: " + JsonParseFailure(text, e);
    } catch (const nlohmann::ordered_json::exception& e) {
        // For example a number too large for a double ("1e999").
        if (error) *error = "cannot be read: " + JsonParseFailure(text, e);
    }
    return std::nullopt;
}

namespace {
// Reads `text` again keeping nothing, for the byte at which it fails: the parser's exceptions
// other than a syntax error do not carry it.
class FailureLocator final : public nlohmann::json_sax<nlohmann::ordered_json> {
public:
    size_t byte = 0;
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception&) override {
        byte = position;
        return false;
    }
};

// What the parser says about a syntax error, without the text it read. Its message runs
// "[json.exception.parse_error.101] parse error at line L, column C: syntax error while parsing
// <what> - <why>[; last read: '<the text>'][; expected <token>]", where only the quoted part comes
// from the text; the token expected is one of the parser's own names.
std::string SyntaxError(std::string_view message) {
    const size_t start = message.find(": ");
    if (start == std::string_view::npos) return "syntax error";
    std::string_view reason = message.substr(start + 2);
    const size_t quoted = reason.find("; last read: '");
    if (quoted == std::string_view::npos) return std::string(reason);
    std::string out(reason.substr(0, quoted));
    static constexpr std::string_view kTokens[] = {
        "true literal", "false literal", "null literal", "string literal", "number literal",        "'['", "'{'", "']'",
        "'}'",          "':'",           "','",          "end of input",   "'[', '{', or a literal"};
    for (std::string_view token : kTokens) {
        const std::string expected = "; expected " + std::string(token);
        if (message.size() >= expected.size() && message.substr(message.size() - expected.size()) == expected) {
            out += expected;
            break;
        }
    }
    return out;
}
}  // namespace

std::string JsonParseFailure(std::string_view text, const nlohmann::ordered_json::exception& error) {
    size_t byte = 0;
    std::string reason;
    if (const auto* syntax = dynamic_cast<const nlohmann::ordered_json::parse_error*>(&error)) {
        byte = syntax->byte;
        reason = SyntaxError(syntax->what());
    } else {
        FailureLocator locator;
        (void)nlohmann::ordered_json::sax_parse(text, &locator);
        byte = locator.byte;
        // 406 is the parser's only other failure: a number beyond a double.
        reason = error.id == 406 ? "a number too large to be read" : "a value that cannot be read";
    }
    // The parser counts the byte it stopped on (one past the end at the end of the text) and
    // starts a line's count again after each line feed.
    size_t line = 1, lineStart = 0;
    for (size_t i = 0; i < std::min(byte, text.size()); ++i)
        if (text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    const size_t column = byte >= lineStart ? byte - lineStart : 0;
    return "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + reason;
}

std::string Excerpt(std::string_view text, size_t maxBytes) {
    if (text.size() <= maxBytes) return std::string(text);
    size_t cut = maxBytes;
    // Back up to the start of a UTF-8 character, so the excerpt stays valid text.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return std::string(text.substr(0, cut)) + "…";
}

std::string DescribeJson(const nlohmann::ordered_json& value) {
    auto count = [](size_t n, const char* one, const char* many) {
        return std::to_string(n) + " " + (n == 1 ? one : many);
    };
    if (value.is_array()) return "an array with " + count(value.size(), "item", "items");
    if (value.is_object()) return "an object with " + count(value.size(), "field", "fields");
    if (value.is_string())
        return nlohmann::ordered_json(Excerpt(value.get<std::string>()))
            .dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    return Excerpt(value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

}  // namespace engine
