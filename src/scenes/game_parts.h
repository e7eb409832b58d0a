#pragma once
// The parts "2 Game" is authored from, each in its own file so that the table and the screens
// over it can be read (and changed) on their own.
#include "engine/math.h"
#include "engine/object.h"
#include "game/team_board.h"

#include <string>

namespace Scenes {

// The row with its end markers and the first card, the hand, the dealer, the time axis, the
// insertion cursor, the score canvas and the card templates they use (game_table.cpp).
void MakeGameTable(engine::Scene& scene);

// The screens over the table: the card detail screen, the play-again screen with the back button,
// the game's sound clips (game_screens.cpp).
void MakeGameScreens(engine::Scene& scene);

// A class game team's chip under `parent` (hidden until shown): the pill tinted with the team's
// colour, its mark at the left, its name and, `withScore`, its score at the right
// (game_table.cpp). `anchor` is the pivot too.
TeamBoard::Chip MakeTeamChip(engine::Into parent, const std::string& name, engine::Vector2 anchor,
                             engine::Vector2 offset, engine::Vector2 size, int fontSize, bool withScore);

}  // namespace Scenes
