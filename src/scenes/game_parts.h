#pragma once
// The parts "2 Game" is authored from, each in its own file so that the table and the screens
// over it can be read (and changed) on their own.
#include "engine/object.h"

namespace Scenes {

// The row with its end markers and the first card, the hand, the dealer, the time axis, the
// insertion cursor, the score canvas and the card templates they use (game_table.cpp).
void MakeGameTable(engine::Scene& scene);

// The screens over the table: the card detail screen, the play-again screen with the back button,
// the game's sound clips (game_screens.cpp).
void MakeGameScreens(engine::Scene& scene);

}  // namespace Scenes
