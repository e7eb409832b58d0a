#pragma once
// Result hubs of the service calls. Whether the gateway is up.
#include "halvorn/network/events/network_event.h"

#include <cstdint>
#include <string>

namespace Halvorn::Network::Events {

namespace Shapes {
struct ServerStatus_GetServerStatus : OnRootWarned {
    enum class Type : std::int32_t { GetServerStatus = 0 };
    struct Response {
        Status eventStatus = Status::Ok;
        std::string status;
        std::int64_t code = 0;
        std::string error;
    };
};
}  // namespace Shapes

class ServerStatus_GetServerStatusEvent final
    : public Halvorn::Events::EventHub<ServerStatus_GetServerStatusEvent, Shapes::ServerStatus_GetServerStatus> {};

}  // namespace Halvorn::Network::Events
