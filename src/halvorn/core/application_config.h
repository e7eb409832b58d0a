#pragma once
#include "halvorn/animations/jingle.h"
#include "halvorn/network/rest_api.h"
#include "halvorn/tools/settings_file.h"

#include <optional>
#include <string>

namespace Halvorn::Core {

// The application settings record, authored as JSON beside the scenes (fields in this order).
struct ApplicationConfig {
    bool verbose = false;
    Network::RestAPI::NetworkServices networkServises = Network::RestAPI::NetworkServices::Disabled;
    Network::RestAPI::TargetServer serverMobileAndEditor = Network::RestAPI::TargetServer::Production;
    std::string UUID;
    int switchTokenKey = 0;
    Animations::Jingle::JinglePlayback playback = Animations::Jingle::JinglePlayback::Enabled;
    bool playInEditor = false;

    // Reads a record from JSON text. Enumerations may be written by name or by number. On a
    // fault, no value and `error` says what is wrong (the field and why).
    static std::optional<ApplicationConfig> FromJson(const std::string& text, std::string* error);
    std::string ToJson() const;
    // Reads the record from an asset (relative to the asset folder) or, when `path` starts
    // with '/' or './', from that file.
    static std::optional<ApplicationConfig> Load(const std::string& path, std::string* error);
    static constexpr size_t kMaxFileBytes = Tools::kMaxSettingsFileBytes;
};

}  // namespace Halvorn::Core
