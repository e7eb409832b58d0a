#pragma once
// What the seventeen service hubs share: the outcome names, the fields every result starts with
// and the host on the application root.
//
// Each hub's `Response` is its own struct in its family's header (Shapes::<Hub>::Response): it
// derives from ResultFields, so the common four come first, and adds the operation's own fields.
#include "halvorn/events/event_hub.h"

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

namespace Halvorn::Network::Events {

enum class ResultStatus : std::int32_t { Ok = 0, Error = 1, NetworkError = 2, HttpError = 3 };
// The status by its name ("Ok", "Error", "NetworkError", "HttpError"): log lines print it and
// pick their colour by it.
std::string_view ToString(ResultStatus status);
std::ostream& operator<<(std::ostream& out, ResultStatus status);

// The outcome of one call, in this order: how it ended, the status text, the transport's error
// text and the HTTP code. The server time's record alone keeps the code before the error, and so
// writes the four out itself.
struct ResultFields {
    ResultStatus eventStatus = ResultStatus::Ok;
    std::optional<std::string> status;
    std::optional<std::string> error;
    std::int64_t code = 0;
};

namespace Shapes {
// A service hub on the application root; `how` says where its "Pomvik prefab is missing!" goes.
template <Halvorn::Events::MissingHostLog how>
struct OnRoot : Halvorn::Events::OnApplicationRoot {
    using Status = ResultStatus;
    static constexpr Halvorn::Events::MissingHostLog missingHostLog = how;
    static constexpr std::string_view missingHost = "Pomvik prefab is missing!";
};
using OnRootTraced = OnRoot<Halvorn::Events::MissingHostLog::TraceWarning>;
using OnRootWarned = OnRoot<Halvorn::Events::MissingHostLog::PlatformWarning>;
}  // namespace Shapes

}  // namespace Halvorn::Network::Events
