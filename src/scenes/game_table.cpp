// "2 Game"'s table: the row, the hand, the dealer, the time axis, the cursor and the score.
#include "scenes/game_parts.h"

namespace Scenes {

void MakeGameTable(engine::Scene& /*scene*/) {}

}  // namespace Scenes
