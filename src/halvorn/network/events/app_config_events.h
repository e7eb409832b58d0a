/*
 * Declares the hub that carries the configuration call's result to listeners, its shape giving the
 * response and the host on the application root. A missing host is reported by TraceWarning.
 */
#pragma once
// Result hubs of the service calls. The application settings the gateway keeps for this application.
#include "halvorn/network/events/network_event.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Halvorn::Network::Events {

namespace Shapes {
struct AppConfig_GetAppConfig : OnRootTraced {
    enum class Type : std::int32_t { GetAppConfig = 0 };
    struct Response : ResultFields {
        // The whole HTTP body as received, not a rebuilt record.
        std::optional<std::string> config;
        std::optional<std::string> urnServiceUrl;
        std::optional<std::string> appUrnPath;
        std::optional<std::string> token;
        std::int32_t sessionTicket = 0;
        std::optional<std::string> applicationName;
        std::optional<std::string> applicationVersion;
        std::optional<std::string> deploymentType;
        bool saveStateEnabled = false;
        bool saveScoreEnabled = false;
        std::int32_t saveStateMaxSlots = 0;
        // Empty text when a successful answer names no player; without value when the answer's
        // status was turned down, since the routine then fills nothing here.
        std::optional<std::string> playerName;
        std::optional<std::string> playerGender;
        bool playerLogged = false;
        std::int32_t playerId = 0;
    };
};
}  // namespace Shapes

class AppConfig_GetAppConfigEvent final
    : public Halvorn::Events::EventHub<AppConfig_GetAppConfigEvent, Shapes::AppConfig_GetAppConfig> {};

}  // namespace Halvorn::Network::Events
