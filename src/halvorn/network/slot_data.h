#pragma once
// The saved-state service's two small records, shared by its requests, answers and hubs.
#include "halvorn/network/json_record.h"

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <utility>

namespace Halvorn::Network {

// One named state, saved as it is given.
struct StateData {
    StateData() = default;
    StateData(std::optional<std::string> name, std::optional<std::string> state)
        : name(std::move(name)), state(std::move(state)) {}

    // "State name: {0}, state: {1}"
    std::string ToString() const;

    std::optional<std::string> name;
    std::optional<std::string> state;

    static constexpr auto Fields() {
        return std::make_tuple(JsonField{"name", &StateData::name}, JsonField{"state", &StateData::state});
    }
    bool operator==(const StateData&) const = default;
};

// One slot as the gateway lists it; "metadata" in lower case, where a save sends "metaData".
struct SlotMetadata {
    std::int32_t slotNumber = 0;
    std::optional<std::string> metadata;

    static constexpr auto Fields() {
        return std::make_tuple(JsonField{"slotNumber", &SlotMetadata::slotNumber},
                               JsonField{"metadata", &SlotMetadata::metadata});
    }
    bool operator==(const SlotMetadata&) const = default;
};

}  // namespace Halvorn::Network
