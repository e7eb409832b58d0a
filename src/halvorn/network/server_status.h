/*
 * Declares the clock request: two records name the JSON fields sent and read, an envelope type
 * joins them to their target, and the service class turns a call into a routine that answers
 * through the event hub.
 */
#pragma once
// The server time service: the gateway's clock, as milliseconds since the epoch and as the
// device's local date and time.
#include "halvorn/network/envelope.h"
#include "halvorn/network/events/server_status_events.h"
#include "halvorn/network/service_base.h"

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>

namespace Halvorn::Network {

namespace Records {
struct ServerStatus_RequestData {
    std::optional<std::string> token;
    static constexpr auto Fields() { return std::make_tuple(JsonField{"token", &ServerStatus_RequestData::token}); }
};
struct ServerStatus_ResponseData {
    std::optional<std::string> status;
    // Needs 64 bits: a signed 32-bit count of milliseconds runs out after 24 days.
    std::int64_t now = 0;
    static constexpr auto Fields() {
        using R = ServerStatus_ResponseData;
        return std::make_tuple(JsonField{"status", &R::status}, JsonField{"now", &R::now});
    }
};
}  // namespace Records

struct ServerStatus_GetServerStatus : Envelope<Records::ServerStatus_RequestData, Records::ServerStatus_ResponseData> {
    static constexpr const char* targetURI = "getServerStatus";
    static std::string Request(const std::optional<std::string>& token);
};

class ServerStatus final : public ServiceBase {
public:
    void GetServerStatus(std::optional<std::string> token);

protected:
    std::string Service() const override { return "ServerStatus"; }

private:
    // Takes the text by value, so the coroutine still owns it after GetServerStatus has returned.
    engine::Routine GetServerStatusRoutine(std::string json);
};

}  // namespace Halvorn::Network
