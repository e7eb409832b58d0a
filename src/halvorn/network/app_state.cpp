/*
 * Lists, saves, loads and removes application states kept in numbered slots on the gateway. Each
 * public call checks that network services are on, turns its arguments into request text and
 * starts the matching routine. The routine awaits the exchange, reads the answer by its
 * operation's record and raises that operation's event, so results reach the caller only through
 * events. The three ways to save meet in the overload that takes a vector.
 */
#include "halvorn/network/app_state.h"

#include "halvorn/tools/trace.h"

#include <utility>

namespace Halvorn::Network {

std::string AppState_GetAppStates::Request(const std::optional<std::string>& token) {
    return Wrap(targetURI, RequestData{token});
}

// The record is filled by position, and its order is not that of the parameters: the token comes
// first here but last in the signature. Swapping the two optional texts, token and metaData, would
// still compile.
std::string AppState_SaveAppState::Request(std::int32_t slotNumber, const std::optional<std::string>& metaData,
                                           std::vector<StateData> stateData, const std::optional<std::string>& token) {
    return Wrap(targetURI, RequestData{token, slotNumber, metaData, std::move(stateData)});
}

std::string AppState_LoadAppState::Request(std::int32_t slotNumber, const std::optional<std::string>& resourceName,
                                           const std::optional<std::string>& token) {
    return Wrap(targetURI, RequestData{token, slotNumber, resourceName});
}

std::string AppState_RemoveAppState::Request(std::int32_t slotNumber, const std::optional<std::string>& token) {
    return Wrap(targetURI, RequestData{token, slotNumber});
}

// Returns before the answer is there; with services off it returns without starting anything, and
// no event follows.
void AppState::GetAppStates(std::optional<std::string> token) {
    if (!NetworkServicesEnabled()) return;
    StartRoutine(GetAppStatesRoutine(AppState_GetAppStates::Request(token)));
}

void AppState::SaveAppState(std::int32_t slotNumber, std::optional<std::string> metaData, const StateData& stateData,
                            std::optional<std::string> token) {
    // One state travels as a list of one. The vector type is spelled out to pick the vector
    // overload, which also does the check for network services.
    SaveAppState(slotNumber, std::move(metaData), std::vector<StateData>{stateData}, std::move(token));
}

void AppState::SaveAppState(std::int32_t slotNumber, std::optional<std::string> metaData,
                            std::vector<StateData> stateData, std::optional<std::string> token) {
    if (!NetworkServicesEnabled()) return;
    // The states are moved into the request text before the routine starts, so the routine holds
    // only the finished JSON and nothing of the caller's.
    StartRoutine(
        SaveAppStateRoutine(AppState_SaveAppState::Request(slotNumber, metaData, std::move(stateData), token)));
}

void AppState::SaveAppState(std::int32_t slotNumber, std::optional<std::string> metaData,
                            std::span<const StateData> stateData, std::optional<std::string> token) {
    // The span only borrows its elements, so they are copied into a vector of their own; an empty
    // span gives an empty list, which is still sent.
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

engine::Routine AppState::GetAppStatesRoutine(std::string json) {
    auto answer = Read<AppState_GetAppStates>(co_await Exchange(std::move(json)));
    // The data is taken as non-const here, unlike in the other routines, so that the slot list can
    // be moved out instead of copied. If the status is turned down, slots stays empty.
    Raise<Events::AppState_GetAppStatesEvent>(answer, [](auto& response, auto& data) {
        if (TakeStatus(response, data.status)) response.slots = std::move(data.slots);
    });
}

engine::Routine AppState::SaveAppStateRoutine(std::string json) {
    auto answer = Read<AppState_SaveAppState>(co_await Exchange(std::move(json)));
    // TakeStatus's result is not needed, as the response has no fields beyond the common ones.
    Raise<Events::AppState_SaveAppStateEvent>(
        answer, [](auto& response, const auto& data) { TakeStatus(response, data.status); });
}

engine::Routine AppState::LoadAppStateRoutine(std::string json) {
    auto answer = Read<AppState_LoadAppState>(co_await Exchange(std::move(json)));
    Raise<Events::AppState_LoadAppStateEvent>(answer, [](auto& response, const auto& data) {
        if (!TakeStatus(response, data.status)) return;
        // The state arrives as Base64 text and is handed on decoded: "QUJD" becomes "ABC". A
        // decoding fault is rethrown as JsonReadError, the type that the envelope's readers throw
        // for a malformed answer.
        try {
            response.state = Tools::Coder::DecodeBase64(data.state);
        } catch (const Tools::FormatError&) {
            throw JsonReadError("state is not Base64");
        }
    });
}

engine::Routine AppState::RemoveAppStateRoutine(std::string json) {
    auto answer = Read<AppState_RemoveAppState>(co_await Exchange(std::move(json)));
    Raise<Events::AppState_RemoveAppStateEvent>(
        answer, [](auto& response, const auto& data) { TakeStatus(response, data.status); });
}

}  // namespace Halvorn::Network
