#include "halvorn/network/services_settings.h"

#include "engine/json_guard.h"
#include "halvorn/tools/settings_file.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace Halvorn::Network {
namespace {

using json = nlohmann::ordered_json;

bool Fail(std::string* error, const std::string& why) {
    if (error) *error = why;
    return false;
}

// A host is a name or an address with an optional port: nothing that would change the URL's shape.
bool IsHost(const std::string& host) {
    if (host.empty()) return false;
    for (char c : host) {
        const bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                             c == '-' || c == ':' || c == '[' || c == ']';
        if (!allowed) return false;
    }
    return true;
}

bool ReadHost(const json& j, const char* key, std::string& out, std::string* error) {
    if (!j.contains(key)) return Fail(error, std::string(key) + " is missing");
    if (!j[key].is_string()) return Fail(error, std::string(key) + " must be a text");
    out = j[key].get<std::string>();
    if (!IsHost(out)) return Fail(error, std::string(key) + " must be a host name or address, with an optional port");
    return true;
}

bool ReadSeconds(const json& j, const char* key, std::chrono::milliseconds& out, std::string* error) {
    if (!j.contains(key)) return Fail(error, std::string(key) + " is missing");
    if (!j[key].is_number()) return Fail(error, std::string(key) + " must be a number of seconds");
    const double seconds = j[key].get<double>();
    // Zero would mean "wait for ever" to the transport; a day is beyond any sensible exchange.
    if (!std::isfinite(seconds) || seconds <= 0 || seconds > 86400)
        return Fail(error, std::string(key) + " must be more than 0 and at most 86400 seconds");
    out = std::chrono::milliseconds(static_cast<std::int64_t>(std::ceil(seconds * 1000)));
    return true;
}

}  // namespace

std::optional<ServicesSettings> ServicesSettings::FromJson(const std::string& text, std::string* error) {
    std::string why;
    const auto parsed = engine::ParseJson(text, &why);
    if (!parsed) {
        Fail(error, "the text is " + why);
        return std::nullopt;
    }
    const json& j = *parsed;
    if (!j.is_object()) {
        Fail(error, "the settings must be a JSON object");
        return std::nullopt;
    }
    ServicesSettings s;
    if (!ReadHost(j, "productionHost", s.productionHost, error) || !ReadHost(j, "testHost", s.testHost, error) ||
        !ReadSeconds(j, "connectTimeoutSeconds", s.connectTimeout, error) ||
        !ReadSeconds(j, "totalTimeoutSeconds", s.totalTimeout, error))
        return std::nullopt;
    return s;
}

std::optional<ServicesSettings> ServicesSettings::Load(const std::string& path, std::string* error) {
    return Tools::LoadSettings<ServicesSettings>(path, error);
}

std::int32_t ServicesSettings::CounterSignature() { return static_cast<std::int32_t>(DEJINY_COUNTER_SIGNATURE); }

std::string_view ServicesSettings::EngineBlockKey() { return DEJINY_CONFIG_ENGINE_KEY; }

}  // namespace Halvorn::Network
