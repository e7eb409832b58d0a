/*
 * Asks the gateway for its time and raises the result as an event. GetServerStatus builds the
 * request text and starts the routine, which waits for the exchange and then raises one event,
 * whether the exchange failed, the gateway refused, the time was unusable or all went well.
 */
#include "halvorn/network/server_status.h"

#include <utility>

namespace Halvorn::Network {
using Events::ResultStatus;

std::string ServerStatus_GetServerStatus::Request(const std::optional<std::string>& token) {
    return Wrap(targetURI, RequestData{token});
}

void ServerStatus::GetServerStatus(std::optional<std::string> token) {
    if (!NetworkServicesEnabled()) return;
    StartRoutine(GetServerStatusRoutine(ServerStatus_GetServerStatus::Request(token)));
}

engine::Routine ServerStatus::GetServerStatusRoutine(std::string json) {
    using Hub = Events::ServerStatus_GetServerStatusEvent;
    auto answer = Read<ServerStatus_GetServerStatus>(co_await Exchange(std::move(json)));
    auto failed = Failure<Hub::Response>(answer.http, answer.outcome);
    if (failed) {
        Hub::InvokeEvent(Hub::Type::GetServerStatus, std::move(*failed));
        co_return;
    }
    Hub::Response response;
    Common(response, answer.http);
    response.status = answer.data.status;
    // Tested before the time is looked at, so a refusal carries the gateway's own status and is
    // not reported as an unreadable time.
    if (answer.data.status == "ERROR") {
        response.eventStatus = ResultStatus::Error;
        Hub::InvokeEvent(Hub::Type::GetServerStatus, std::move(response));
        co_return;
    }
    auto dateTime = DateTime::FromUnixMilliseconds(answer.data.now);
    if (!dateTime) {
        LogNotUnderstood(ServerStatus_GetServerStatus::targetURI, "now is outside the years 1 to 9999");
        // NotUnderstood makes Failure return a value, so the dereference below needs no test.
        auto notUnderstood = Failure<Hub::Response>(answer.http, ExchangeOutcome::NotUnderstood);
        Hub::InvokeEvent(Hub::Type::GetServerStatus, std::move(*notUnderstood));
        co_return;
    }
    response.eventStatus = ResultStatus::Ok;
    response.milliseconds = answer.data.now;
    response.dateTime = dateTime;
    Hub::InvokeEvent(Hub::Type::GetServerStatus, std::move(response));
}

}  // namespace Halvorn::Network
