#pragma once
// The options menu's results. Its hub lives on the options menu's object, not on the root.
#include "halvorn/events/event_hub.h"

#include <cstdint>
#include <iosfwd>
#include <string_view>

namespace engine {
class GameObject;
}

namespace Halvorn::Options::Events {

enum class OptionsStatus : std::int32_t { Ok = 0, Error = 1, Network_Error = 2, Http_Error = 3 };
// The status by its name, as log lines print it.
std::string_view ToString(OptionsStatus status);
std::ostream& operator<<(std::ostream& out, OptionsStatus status);

// How the hub finds the options menu's object: the object of the first options menu component
// among the loaded scenes, or none. The options menu installs it where it is defined
// (`SetOptionsMenuFinder([] { ... FindObjectOfType<Options>() ... })`); until then there is no
// options menu and the hub has no host.
using OptionsMenuFinder = engine::GameObject* (*)();
void SetOptionsMenuFinder(OptionsMenuFinder find);

namespace Shapes {
struct Options {
    enum class Type : std::int32_t {};
    using Status = OptionsStatus;
    struct Response {
        Status eventStatus = Status::Ok;
    };
    static engine::GameObject* FindHost();
    static constexpr Halvorn::Events::MissingHostLog missingHostLog = Halvorn::Events::MissingHostLog::PlatformError;
    static constexpr std::string_view missingHost = "Options prefab is missing!";
};
}  // namespace Shapes

class OptionsEvent final : public Halvorn::Events::EventHub<OptionsEvent, Shapes::Options> {};

}  // namespace Halvorn::Options::Events
