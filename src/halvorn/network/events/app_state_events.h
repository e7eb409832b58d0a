/*
 * Declares one hub for each saved-state operation, pairing an event class with a shape that gives
 * its response and its host. All four report a missing host by PlatformWarning. Saving and
 * removing tell only the outcome; listing and loading add their data.
 */
#pragma once
// Result hubs of the service calls. The saved application states: listing, loading, saving and removing them.
#include "halvorn/network/events/network_event.h"
#include "halvorn/network/slot_data.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Halvorn::Network::Events {

namespace Shapes {
struct AppState_GetAppStates : OnRootWarned {
    enum class Type : std::int32_t { GetAppState = 0 };
    struct Response : ResultFields {
        // Empty both when nothing is saved and when the call failed, so eventStatus has to be
        // looked at first.
        std::vector<SlotMetadata> slots;
    };
};
struct AppState_LoadAppState : OnRootWarned {
    enum class Type : std::int32_t { LoadAppState = 0 };
    struct Response : ResultFields {
        // Already decoded from Base64, so it can hold arbitrary bytes, zero bytes included; use
        // its size rather than a terminator.
        std::optional<std::string> state;
    };
};
struct AppState_SaveAppState : OnRootWarned {
    enum class Type : std::int32_t { SaveAppState = 0 };
    struct Response : ResultFields {};
};
struct AppState_RemoveAppState : OnRootWarned {
    enum class Type : std::int32_t { RemoveAppState = 0 };
    struct Response : ResultFields {};
};
}  // namespace Shapes

class AppState_GetAppStatesEvent final
    : public Halvorn::Events::EventHub<AppState_GetAppStatesEvent, Shapes::AppState_GetAppStates> {};
class AppState_LoadAppStateEvent final
    : public Halvorn::Events::EventHub<AppState_LoadAppStateEvent, Shapes::AppState_LoadAppState> {};
class AppState_SaveAppStateEvent final
    : public Halvorn::Events::EventHub<AppState_SaveAppStateEvent, Shapes::AppState_SaveAppState> {};
class AppState_RemoveAppStateEvent final
    : public Halvorn::Events::EventHub<AppState_RemoveAppStateEvent, Shapes::AppState_RemoveAppState> {};

}  // namespace Halvorn::Network::Events
