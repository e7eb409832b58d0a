#pragma once
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Halvorn::Network {

// The services client's own settings (not the application settings record): where the two
// gateways are and how long an exchange may take. Authored in assets/config/services.json; every
// field must be there, so that each value is written in one place only.
struct ServicesSettings {
    // "host" or "host:port", without scheme or path.
    std::string productionHost;
    std::string testHost;
    // Resolving and connecting, then the whole exchange; past either, the call is a network error.
    std::chrono::milliseconds connectTimeout{0};
    std::chrono::milliseconds totalTimeout{0};

    static constexpr std::string_view kAsset = "config/services.json";

    // On a fault, no value and `error` says which field is wrong and why.
    static std::optional<ServicesSettings> FromJson(const std::string& text, std::string* error);
    // An asset path relative to the asset folder, or a file when it starts with '/', './' or '../'.
    static std::optional<ServicesSettings> Load(const std::string& path, std::string* error);

    // Settings of the build shared with the gateway (cmake/online_settings.cmake).
    // The counter signature constant of the increment signature.
    static std::int32_t CounterSignature();
    // The key under which the configuration record carries the hosting engine's block.
    static std::string_view EngineBlockKey();
};

}  // namespace Halvorn::Network
