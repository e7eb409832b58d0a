#pragma once
// Result hubs of the service calls. The usage counters: reading one and counting up.
#include "halvorn/network/events/network_event.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Halvorn::Network::Events {

namespace Shapes {
struct Metric_GetCounter : OnRootWarned {
    enum class Type : std::int32_t { GetCounter = 0 };
    struct Response : ResultFields {
        std::optional<std::string> key;
        std::int32_t count = 0;
    };
};
struct Metric_IncrementCounter : OnRootWarned {
    enum class Type : std::int32_t { IncrementCounter = 0 };
    struct Response : ResultFields {};
};
}  // namespace Shapes

class Metric_GetCounterEvent final
    : public Halvorn::Events::EventHub<Metric_GetCounterEvent, Shapes::Metric_GetCounter> {};
class Metric_IncrementCounterEvent final
    : public Halvorn::Events::EventHub<Metric_IncrementCounterEvent, Shapes::Metric_IncrementCounter> {};

}  // namespace Halvorn::Network::Events
