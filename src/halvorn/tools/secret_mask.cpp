#include "halvorn/tools/secret_mask.h"

#include "engine/json_guard.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

namespace Halvorn::Tools {

namespace {
// A page or an answer may nest its secrets anywhere, so every depth is searched.
void MaskIn(nlohmann::ordered_json& j) {
    static constexpr std::string_view kSecrets[] = {"token", "sessionTicket", "password", "switchUserToken"};
    if (j.is_object()) {
        for (auto& [key, value] : j.items()) {
            bool secret = false;
            for (std::string_view name : kSecrets) secret = secret || key == name;
            if (secret && !value.is_null()) {
                value = std::string(kSecretMask);
            } else {
                MaskIn(value);
            }
        }
    } else if (j.is_array()) {
        for (auto& element : j) MaskIn(element);
    }
}
}  // namespace

std::string Masked(const std::optional<std::string>& secret) {
    if (!secret) return "(none)";
    if (secret->empty()) return "(empty)";
    return std::string(kSecretMask);
}

std::string Masked(std::int32_t /*secret*/) { return std::string(kSecretMask); }

std::string MaskSecretsInJson(std::string_view json) {
    // The parser's words would quote the text, secrets and all; the depth guard keeps a hostile
    // text from overflowing the stack.
    auto parsed = engine::ParseJson(json);
    if (!parsed) throw std::invalid_argument("the text is not JSON");
    auto& j = *parsed;
    if (!j.is_object()) throw std::invalid_argument("the text is not a JSON object");
    MaskIn(j);
    return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::string OneLine(std::string_view text) {
    std::string line;
    line.reserve(text.size());
    for (char c : text) line += (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) ? '?' : c;
    return line;
}

}  // namespace Halvorn::Tools
