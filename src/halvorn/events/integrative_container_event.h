#pragma once
// The hosting web page's answers: whether the contest form was shown.
#include "halvorn/events/event_hub.h"

#include <cstdint>
#include <iosfwd>
#include <string_view>

namespace Halvorn::Events {

enum class IntegrativeContainerStatus : std::int32_t { Ok = 0 };
// The status by its name, as log lines print it.
std::string_view ToString(IntegrativeContainerStatus status);
std::ostream& operator<<(std::ostream& out, IntegrativeContainerStatus status);

namespace Shapes {
struct IntegrativeContainer : OnApplicationRoot {
    enum class Type : std::int32_t { ContestFormClosed = 0 };
    using Status = IntegrativeContainerStatus;
    struct Response {
        Status status = Status::Ok;
        bool shown = false;  // the page showed the contest form
    };
    static constexpr MissingHostLog missingHostLog = MissingHostLog::TraceWarning;
    static constexpr std::string_view missingHost = "Pomvik prefab is missing!";
};
}  // namespace Shapes

class IntegrativeContainerEvent final : public EventHub<IntegrativeContainerEvent, Shapes::IntegrativeContainer> {};

}  // namespace Halvorn::Events
