#pragma once
// How the reduced-motion comfort choice changes the table's movement: glides and the closing
// camera move run faster, the closing camera move becomes a cut, and a wrong card turns red
// without the shake of the head. Only the time things take changes, never where they end up.
#include "halvorn/options/comfort.h"

namespace motion {

// The factor on a glide's progress per second.
inline constexpr float kCalmGlidePace = 3.0f;
// The wrong card's turn without its shake: the same length and colours.
inline constexpr const char* kWrongTurnCalmState = "RotateWronglyPlacedCardCalm";

inline bool Reduced() { return Halvorn::Options::ComfortSettings::Current().reducedMotion; }
inline float GlidePace() { return Reduced() ? kCalmGlidePace : 1.0f; }

}  // namespace motion
