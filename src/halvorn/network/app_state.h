/*
 * Declares the records, envelopes and service class for listing, saving, loading and removing
 * saved states. Each envelope joins a request record to a response record and adds the operation's
 * targetURI and a Request that wraps a filled record as JSON text. The public methods of AppState
 * return void: they build that text and start a private routine, and the outcome comes through the
 * operation's event hub, so a caller has to listen there to learn it.
 */
#pragma once
// The saved-states service: named state texts in numbered slots, kept by the gateway for the
// user a token stands for. A save sends each state as it is given; a load gets it back in Base64.
#include "halvorn/network/envelope.h"
#include "halvorn/network/events/app_state_events.h"
#include "halvorn/network/service_base.h"
#include "halvorn/network/slot_data.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <tuple>
#include <vector>

namespace Halvorn::Network {

namespace Records {
// The JSON mapping goes by Fields, so a member added to a record needs an entry there too.
struct AppState_TokenOnly {
    std::optional<std::string> token;
    static constexpr auto Fields() { return std::make_tuple(JsonField{"token", &AppState_TokenOnly::token}); }
};
// Answers both a save and a removal, which report nothing but their outcome. Decided compares this
// status with "ERROR".
struct AppState_StatusOnly {
    std::optional<std::string> status;
    static constexpr auto Fields() { return std::make_tuple(JsonField{"status", &AppState_StatusOnly::status}); }
};
struct AppState_GetAppStatesResponse {
    std::optional<std::string> status;
    std::vector<SlotMetadata> slots;
    static constexpr auto Fields() {
        using R = AppState_GetAppStatesResponse;
        return std::make_tuple(JsonField{"status", &R::status}, JsonField{"slots", &R::slots});
    }
};
// Request fills this record by position, so the member order is part of its contract. The list has
// the key "data" and lies inside the envelope's own data list: the first state of a save is at
// bodies[0].data[0].data[0].
struct AppState_SaveAppStateRequest {
    std::optional<std::string> token;
    std::int32_t slotNumber = 0;
    std::optional<std::string> metaData;
    std::vector<StateData> data;
    static constexpr auto Fields() {
        using R = AppState_SaveAppStateRequest;
        return std::make_tuple(JsonField{"token", &R::token}, JsonField{"slotNumber", &R::slotNumber},
                               JsonField{"metaData", &R::metaData}, JsonField{"data", &R::data});
    }
};
// Filled by position too, with slotNumber between two members of one type. Put a new member at the
// end, or change Request along with it.
struct AppState_LoadAppStateRequest {
    std::optional<std::string> token;
    std::int32_t slotNumber = 0;
    std::optional<std::string> resourceName;
    static constexpr auto Fields() {
        using R = AppState_LoadAppStateRequest;
        return std::make_tuple(JsonField{"token", &R::token}, JsonField{"slotNumber", &R::slotNumber},
                               JsonField{"resourceName", &R::resourceName});
    }
};
// The state stays encoded in this record; LoadAppStateRoutine decodes it on the way to the event.
struct AppState_LoadAppStateResponse {
    std::optional<std::string> status;
    std::optional<std::string> state;  // Base64 of the state's UTF-8 bytes
    static constexpr auto Fields() {
        using R = AppState_LoadAppStateResponse;
        return std::make_tuple(JsonField{"status", &R::status}, JsonField{"state", &R::state});
    }
};
// Has no resourceName, unlike a load: a removal is addressed by its slot alone.
struct AppState_RemoveAppStateRequest {
    std::optional<std::string> token;
    std::int32_t slotNumber = 0;
    static constexpr auto Fields() {
        using R = AppState_RemoveAppStateRequest;
        return std::make_tuple(JsonField{"token", &R::token}, JsonField{"slotNumber", &R::slotNumber});
    }
};
}  // namespace Records

// Inherits Wrap and Response from Envelope, along with the RequestData and ResponseData names that
// Request and the routine work with.
struct AppState_GetAppStates : Envelope<Records::AppState_TokenOnly, Records::AppState_GetAppStatesResponse> {
    static constexpr const char* targetURI = "getAppStates";
    static std::string Request(const std::optional<std::string>& token);
};

// stateData is taken by value and moved on into the record, so a caller that has finished with its
// list can give it up without a copy.
struct AppState_SaveAppState : Envelope<Records::AppState_SaveAppStateRequest, Records::AppState_StatusOnly> {
    static constexpr const char* targetURI = "saveAppState";
    static std::string Request(std::int32_t slotNumber, const std::optional<std::string>& metaData,
                               std::vector<StateData> stateData, const std::optional<std::string>& token);
};

// targetURI serves twice: in the request's body, and as the operation's name in the log when the
// state is not Base64.
struct AppState_LoadAppState : Envelope<Records::AppState_LoadAppStateRequest, Records::AppState_LoadAppStateResponse> {
    static constexpr const char* targetURI = "loadAppState";
    static std::string Request(std::int32_t slotNumber, const std::optional<std::string>& resourceName,
                               const std::optional<std::string>& token);
};

struct AppState_RemoveAppState : Envelope<Records::AppState_RemoveAppStateRequest, Records::AppState_StatusOnly> {
    static constexpr const char* targetURI = "removeAppState";
    static std::string Request(std::int32_t slotNumber, const std::optional<std::string>& token);
};

// The three SaveAppState overloads meet in the one that takes a vector, so a check added there
// covers them all.
class AppState final : public ServiceBase {
public:
    void GetAppStates(std::optional<std::string> token);
    // One state, sent as a list of that one.
    void SaveAppState(std::int32_t slotNumber, std::optional<std::string> metaData, const StateData& stateData,
                      std::optional<std::string> token);
    // A list, sent as it is.
    void SaveAppState(std::int32_t slotNumber, std::optional<std::string> metaData, std::vector<StateData> stateData,
                      std::optional<std::string> token);
    // An array, copied into a list in its order.
    void SaveAppState(std::int32_t slotNumber, std::optional<std::string> metaData,
                      std::span<const StateData> stateData, std::optional<std::string> token);
    // The event carries the state already decoded, so a listener must not decode it again.
    void LoadAppState(std::int32_t slotNumber, std::optional<std::string> resourceName,
                      std::optional<std::string> token);
    void RemoveAppState(std::int32_t slotNumber, std::optional<std::string> token);

protected:
    std::string Service() const override { return "AppState"; }

private:
    // The routines do not ask whether services are enabled; the public methods do that before
    // starting them, and a new caller would have to as well.
    engine::Routine GetAppStatesRoutine(std::string json);
    engine::Routine SaveAppStateRoutine(std::string json);
    engine::Routine LoadAppStateRoutine(std::string json);
    engine::Routine RemoveAppStateRoutine(std::string json);
};

}  // namespace Halvorn::Network
