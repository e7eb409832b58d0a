#pragma once
// Result hubs of the service calls. The application settings the gateway keeps for this application.
#include "halvorn/network/events/network_event.h"

#include <cstdint>
#include <string>

namespace Halvorn::Network::Events {

namespace Shapes {
struct AppConfig_GetAppConfig : OnRootTraced {
    enum class Type : std::int32_t { GetAppConfig = 0 };
    struct Response {
        Status eventStatus = Status::Ok;
        std::string status;
        std::string error;
        std::int64_t code = 0;
    };
};
}  // namespace Shapes

class AppConfig_GetAppConfigEvent final
    : public Halvorn::Events::EventHub<AppConfig_GetAppConfigEvent, Shapes::AppConfig_GetAppConfig> {};

}  // namespace Halvorn::Network::Events
