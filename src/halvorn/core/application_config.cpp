#include "halvorn/core/application_config.h"

#include "engine/json_guard.h"
#include "halvorn/tools/settings_file.h"

#include <climits>
#include <nlohmann/json.hpp>

namespace Halvorn::Core {
namespace {
using json = nlohmann::ordered_json;

template <class E>
bool ReadEnum(const json& j, const char* field, std::initializer_list<std::pair<const char*, E>> names, E& out,
              std::string* error) {
    if (!j.contains(field)) return true;  // absent: the default stands
    const json& v = j[field];
    if (v.is_number_integer()) {
        const auto n = v.get<long long>();
        for (auto& [name, value] : names)
            if (static_cast<long long>(value) == n) {
                out = value;
                return true;
            }
    } else if (v.is_string()) {
        for (auto& [name, value] : names)
            if (v.get<std::string>() == name) {
                out = value;
                return true;
            }
    }
    if (error)
        *error = std::string("field '") + field + "' has the value " + engine::DescribeJson(v) +
                 ", which is not one of its choices";
    return false;
}

bool Fail(std::string* error, std::string text) {
    if (error) *error = std::move(text);
    return false;
}
}  // namespace

std::optional<ApplicationConfig> ApplicationConfig::FromJson(const std::string& text, std::string* error) {
    std::string why;
    std::optional<json> parsed = engine::ParseJson(text, &why);
    if (!parsed) {
        Fail(error, why);
        return std::nullopt;
    }
    const json& j = *parsed;
    if (!j.is_object()) {
        Fail(error, "the record is not a JSON object");
        return std::nullopt;
    }
    ApplicationConfig c;
    using NS = Network::RestAPI::NetworkServices;
    using TS = Network::RestAPI::TargetServer;
    using JP = Animations::Jingle::JinglePlayback;
    auto readBool = [&](const char* field, bool& out) {
        if (!j.contains(field)) return true;
        if (!j[field].is_boolean()) return Fail(error, std::string("field '") + field + "' must be true or false");
        out = j[field].get<bool>();
        return true;
    };
    if (!readBool("verbose", c.verbose)) return std::nullopt;
    if (!ReadEnum<NS>(j, "networkServises", {{"Disabled", NS::Disabled}, {"Enabled", NS::Enabled}}, c.networkServises,
                      error))
        return std::nullopt;
    if (!ReadEnum<TS>(j, "serverMobileAndEditor", {{"Production", TS::Production}, {"Test", TS::Test}},
                      c.serverMobileAndEditor, error))
        return std::nullopt;
    if (j.contains("UUID")) {
        if (!j["UUID"].is_string()) {
            Fail(error, "field 'UUID' must be a text");
            return std::nullopt;
        }
        c.UUID = j["UUID"].get<std::string>();
    }
    if (j.contains("switchTokenKey")) {
        const json& key = j["switchTokenKey"];
        if (!key.is_number_integer()) {
            Fail(error, "field 'switchTokenKey' must be a whole number");
            return std::nullopt;
        }
        // A number beyond int would otherwise wrap silently into some other key.
        const bool fits = key.is_number_unsigned() ? key.get<unsigned long long>() <= INT_MAX
                                                   : key.get<long long>() >= INT_MIN && key.get<long long>() <= INT_MAX;
        if (!fits) {
            // The key is a secret: not quoted, not even a near miss of it.
            Fail(error, "field 'switchTokenKey' does not fit in 32 bits");
            return std::nullopt;
        }
        c.switchTokenKey = key.get<int>();
    }
    if (!ReadEnum<JP>(j, "playback", {{"Enabled", JP::Enabled}, {"Disabled", JP::Disabled}}, c.playback, error))
        return std::nullopt;
    if (!readBool("playInEditor", c.playInEditor)) return std::nullopt;
    return c;
}

std::string ApplicationConfig::ToJson() const {
    json j;
    j["verbose"] = verbose;
    j["networkServises"] = networkServises == Network::RestAPI::NetworkServices::Enabled ? "Enabled" : "Disabled";
    j["serverMobileAndEditor"] = serverMobileAndEditor == Network::RestAPI::TargetServer::Test ? "Test" : "Production";
    j["UUID"] = UUID;
    j["switchTokenKey"] = switchTokenKey;
    j["playback"] = playback == Animations::Jingle::JinglePlayback::Disabled ? "Disabled" : "Enabled";
    j["playInEditor"] = playInEditor;
    return j.dump(2);
}

std::optional<ApplicationConfig> ApplicationConfig::Load(const std::string& path, std::string* error) {
    return Tools::LoadSettings<ApplicationConfig>(path, error);
}

}  // namespace Halvorn::Core
