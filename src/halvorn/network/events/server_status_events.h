/*
 * Declares the hub for the gateway's status and time, with a response that spells out the common
 * outcome fields itself.
 */
#pragma once
// Result hubs of the service calls. Whether the gateway is up.
#include "halvorn/network/date_time.h"
#include "halvorn/network/events/network_event.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Halvorn::Network::Events {

namespace Shapes {
struct ServerStatus_GetServerStatus : OnRootWarned {
    enum class Type : std::int32_t { GetServerStatus = 0 };
    // Not derived from ResultFields: code stands before error here, so filling by position differs
    // from the other hubs, and code taking a ResultFields reference does not accept it.
    struct Response {
        Status eventStatus = Status::Ok;
        std::optional<std::string> status;
        std::int64_t code = 0;
        std::optional<std::string> error;
        std::int64_t milliseconds = 0;
        std::optional<DateTime> dateTime;
    };
};
}  // namespace Shapes

class ServerStatus_GetServerStatusEvent final
    : public Halvorn::Events::EventHub<ServerStatus_GetServerStatusEvent, Shapes::ServerStatus_GetServerStatus> {};

}  // namespace Halvorn::Network::Events
