#include "engine/json_guard.h"

#include "json_shape/json_shape.h"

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
        // The parser's message quotes the offending token whole; a line needs only its start.
        if (error) *error = "not valid JSON: " + Excerpt(e.what(), 160);
    } catch (const nlohmann::ordered_json::exception& e) {
        // For example a number too large for a double ("1e999").
        if (error) *error = "cannot be read: " + Excerpt(e.what(), 160);
    }
    return std::nullopt;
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
