#pragma once
// The cards of "2 Game": the templates the dealer makes cards from, the first card on the table
// and the row's invisible end markers, all on one layout of a playing card.
//
// A card: the Card, a polygon trigger area, an audio source, a sprite renderer and an animator
// with the turn to the back ("RotateCard") and the turn that shows a wrong card
// ("RotateWronglyPlacedCard"); child 0 the body with the front and the back side, each a world
// canvas; child 1 the dot with its line to the time axis; child 2 the info button on a small
// world canvas of its own, whose raycaster is on so that it takes its presses.
#include "engine/engine.h"
#include "engine/math.h"
#include "engine/object.h"

#include <string>

class Card;

namespace Scenes {

// World size of a card: the artwork's 300 × 420 proportions.
constexpr float kCardWidth = 2.2f;
constexpr float kCardHeight = kCardWidth * 420.0f / 300.0f;
// Where a dragged card may go, in world units; beyond the sides the row scrolls by itself.
inline const engine::Vector2 kDragLimitsX{-7.3f, 7.3f};
inline const engine::Vector2 kDragLimitsY{-3.7f, 3.5f};
// The colour of a card's dot and of its dot on the time axis.
inline const engine::Color kDotColor = engine::Color::FromHex(0xFFC93C);

struct CardOptions {
    std::string name = "Card";
    engine::Vector3 position{0, 0, 0};  // local to the parent; where a new card comes from
    int cardState = 0;                  // Card::CardState as authored
    int sortingOrder = 3;
    bool trigger = false;  // a trigger area from the start (a card already in the row)
    bool active = true;
    // The animator's state played as soon as the animator is enabled (the first card's entrance).
    std::string entranceState{};
};
// One card with every part; `parent` null puts it at the root of the scene being built.
Card& MakeCard(engine::Transform* parent, const CardOptions& options);

// The row's end markers: cards in the row that show nothing and take a dragged card before the
// first or after the last real card.
Card& MakeRowMarker(engine::Transform& container, const std::string& name, float x);

// The dealer's templates: the starting hand and later hand cards come up from below the screen,
// cards dealt into the row come down from above it.
engine::Template HandCardTemplate();
engine::Template TableCardTemplate();

}  // namespace Scenes
