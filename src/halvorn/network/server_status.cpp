/*
 * Asks the gateway for its time and raises it both as milliseconds and as a date, through the
 * usual path of Exchange, Read and Raise.
 */
#include "halvorn/network/server_status.h"

#include <utility>

namespace Halvorn::Network {

std::string ServerStatus_GetServerStatus::Request(const std::optional<std::string>& token) {
    return Wrap(targetURI, RequestData{token});
}

void ServerStatus::GetServerStatus(std::optional<std::string> token) {
    if (!NetworkServicesEnabled()) return;
    StartRoutine(GetServerStatusRoutine(ServerStatus_GetServerStatus::Request(token)));
}

engine::Routine ServerStatus::GetServerStatusRoutine(std::string json) {
    auto answer = Read<ServerStatus_GetServerStatus>(co_await Exchange(std::move(json)));
    Raise<Events::ServerStatus_GetServerStatusEvent>(answer, [](auto& response, const auto& data) {
        if (!TakeStatus(response, data.status)) return;
        auto dateTime = DateTime::FromUnixMilliseconds(data.now);
        // Raise catches this, discards the Ok status TakeStatus has already set and reports the
        // answer as not understood, so listeners do not get a success without a date.
        if (!dateTime) throw JsonReadError("now is outside the years 1 to 9999");
        response.milliseconds = data.now;
        response.dateTime = dateTime;
    });
}

}  // namespace Halvorn::Network
