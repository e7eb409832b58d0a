/*
 * Turns each saved-state operation into a gateway call and the answer into an event. A public
 * method first asks whether network services are enabled, then builds the whole JSON text with its
 * operation's Request and hands that text to a private routine. The routine awaits Exchange and
 * reads the answer into the operation's records. Whichever path it ends on, it raises one event on
 * the operation's hub: the response made by Failure, or one filled by Decided and Common.
 */
#include "halvorn/network/app_state.h"

#include "halvorn/tools/trace.h"

#include <utility>

namespace Halvorn::Network {
using Events::ResultStatus;

std::string AppState_GetAppStates::Request(const std::optional<std::string>& token) {
    return Wrap(targetURI, RequestData{token});
}

std::string AppState_SaveAppState::Request(std::int32_t slotNumber, const std::optional<std::string>& metaData,
                                           std::vector<StateData> stateData, const std::optional<std::string>& token) {
    // The braces fill the record by position, so this order must match the members of
    // AppState_SaveAppStateRequest. token and metaData have the same type: swapped, they would
    // still compile and each would go out under the other's key.
    return Wrap(targetURI, RequestData{token, slotNumber, metaData, std::move(stateData)});
}

std::string AppState_LoadAppState::Request(std::int32_t slotNumber, const std::optional<std::string>& resourceName,
                                           const std::optional<std::string>& token) {
    // token and resourceName share a type as well, so only their position keeps them apart.
    return Wrap(targetURI, RequestData{token, slotNumber, resourceName});
}

std::string AppState_RemoveAppState::Request(std::int32_t slotNumber, const std::optional<std::string>& token) {
    return Wrap(targetURI, RequestData{token, slotNumber});
}

void AppState::GetAppStates(std::optional<std::string> token) {
    // With services off the call ends here: no text is built and no routine starts, so the
    // routine's event is not raised either.
    if (!NetworkServicesEnabled()) return;
    StartRoutine(GetAppStatesRoutine(AppState_GetAppStates::Request(token)));
}

void AppState::SaveAppState(std::int32_t slotNumber, std::optional<std::string> metaData, const StateData& stateData,
                            std::optional<std::string> token) {
    // Naming the vector type selects the overload below, which holds the enabled check and starts
    // the routine.
    SaveAppState(slotNumber, std::move(metaData), std::vector<StateData>{stateData}, std::move(token));
}

void AppState::SaveAppState(std::int32_t slotNumber, std::optional<std::string> metaData,
                            std::vector<StateData> stateData, std::optional<std::string> token) {
    if (!NetworkServicesEnabled()) return;
    // Request has turned the states into text before the routine starts, so the routine depends on
    // nothing the caller owns.
    StartRoutine(
        SaveAppStateRoutine(AppState_SaveAppState::Request(slotNumber, metaData, std::move(stateData), token)));
}

void AppState::SaveAppState(std::int32_t slotNumber, std::optional<std::string> metaData,
                            std::span<const StateData> stateData, std::optional<std::string> token) {
    // The span owns nothing, so the states are copied during the call and the caller's array need
    // only last until it returns.
    SaveAppState(slotNumber, std::move(metaData), std::vector<StateData>(stateData.begin(), stateData.end()),
                 std::move(token));
}

void AppState::LoadAppState(std::int32_t slotNumber, std::optional<std::string> resourceName,
                            std::optional<std::string> token) {
    if (!NetworkServicesEnabled()) return;
    StartRoutine(LoadAppStateRoutine(AppState_LoadAppState::Request(slotNumber, resourceName, token)));
}

void AppState::RemoveAppState(std::int32_t slotNumber, std::optional<std::string> token) {
    if (!NetworkServicesEnabled()) return;
    StartRoutine(RemoveAppStateRoutine(AppState_RemoveAppState::Request(slotNumber, token)));
}

// The outcome every saved-state operation shares: "ERROR" alone fails, any other status succeeds.
namespace {
// The comparison is exact: "ERROR" gives Error, while "OK", "error" and a status without value all
// give Ok. The status text is copied in both cases, so a listener can still read it.
template <class Response, class Data>
Response Decided(const Data& data) {
    Response response;
    response.status = data.status;
    response.eventStatus = data.status == "ERROR" ? ResultStatus::Error : ResultStatus::Ok;
    return response;
}
}  // namespace

// json is taken by value so that the coroutine's own frame holds the text across the co_await; a
// reference could outlive the string made by the public method.
engine::Routine AppState::GetAppStatesRoutine(std::string json) {
    using Hub = Events::AppState_GetAppStatesEvent;
    auto answer = Read<AppState_GetAppStates>(co_await Exchange(std::move(json)));
    if (auto failed = Failure<Hub::Response>(answer.http, answer.outcome)) {
        Hub::InvokeEvent(Hub::Type::GetAppState, std::move(*failed));
        co_return;
    }
    auto response = Decided<Hub::Response>(answer.data);
    Common(response, answer.http);
    // After "ERROR" the event's slots stay empty, whatever the answer listed.
    if (response.eventStatus == ResultStatus::Ok) response.slots = std::move(answer.data.slots);
    Hub::InvokeEvent(Hub::Type::GetAppState, std::move(response));
}

engine::Routine AppState::SaveAppStateRoutine(std::string json) {
    using Hub = Events::AppState_SaveAppStateEvent;
    auto answer = Read<AppState_SaveAppState>(co_await Exchange(std::move(json)));
    if (auto failed = Failure<Hub::Response>(answer.http, answer.outcome)) {
        Hub::InvokeEvent(Hub::Type::SaveAppState, std::move(*failed));
        co_return;
    }
    auto response = Decided<Hub::Response>(answer.data);
    Common(response, answer.http);
    Hub::InvokeEvent(Hub::Type::SaveAppState, std::move(response));
}

engine::Routine AppState::LoadAppStateRoutine(std::string json) {
    using Hub = Events::AppState_LoadAppStateEvent;
    auto answer = Read<AppState_LoadAppState>(co_await Exchange(std::move(json)));
    if (auto failed = Failure<Hub::Response>(answer.http, answer.outcome)) {
        Hub::InvokeEvent(Hub::Type::LoadAppState, std::move(*failed));
        co_return;
    }
    auto response = Decided<Hub::Response>(answer.data);
    Common(response, answer.http);
    // The state is decoded only for a successful answer; after "ERROR" the event's state has no
    // value.
    if (response.eventStatus == ResultStatus::Ok) {
        try {
            response.state = Tools::Coder::DecodeBase64(answer.data.state);
        } catch (const Tools::FormatError&) {
            LogNotUnderstood(AppState_LoadAppState::targetURI, "state is not Base64");
            // This takes the place of the response already marked Ok. Failure has to return a
            // value for NotUnderstood, since the next line dereferences it, and the co_return
            // keeps the Ok event from being raised as well.
            auto notUnderstood = Failure<Hub::Response>(answer.http, ExchangeOutcome::NotUnderstood);
            Hub::InvokeEvent(Hub::Type::LoadAppState, std::move(*notUnderstood));
            co_return;
        }
    }
    Hub::InvokeEvent(Hub::Type::LoadAppState, std::move(response));
}

engine::Routine AppState::RemoveAppStateRoutine(std::string json) {
    using Hub = Events::AppState_RemoveAppStateEvent;
    auto answer = Read<AppState_RemoveAppState>(co_await Exchange(std::move(json)));
    if (auto failed = Failure<Hub::Response>(answer.http, answer.outcome)) {
        Hub::InvokeEvent(Hub::Type::RemoveAppState, std::move(*failed));
        co_return;
    }
    auto response = Decided<Hub::Response>(answer.data);
    Common(response, answer.http);
    Hub::InvokeEvent(Hub::Type::RemoveAppState, std::move(response));
}

}  // namespace Halvorn::Network
