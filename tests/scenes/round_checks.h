#pragma once
// What must hold in every frame of a round, read from the outside: the row's years and its
// cards, the order of the placed cards, where every deck number is, the score.
#include "engine/engine.h"

#include <string>
#include <vector>

namespace testing_support {

// The faults of this frame, each said in a line; none when all holds or no round is on.
std::vector<std::string> RoundFaults(engine::Engine& engine);

}  // namespace testing_support
