/*
 * Formats a saved state as one line of text, showing an absent name or state as empty.
 */
#include "halvorn/network/slot_data.h"

namespace Halvorn::Network {

std::string StateData::ToString() const {
    return "State name: " + name.value_or("") + ", state: " + state.value_or("");
}

}  // namespace Halvorn::Network
