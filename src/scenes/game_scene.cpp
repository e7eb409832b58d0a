// "2 Game": the table with the row, the hand and the time axis, the screens over it, the fade that
// covers the way out and the cover the scene comes out of.
#include "engine/engine.h"
#include "game/csv_loader.h"
#include "scenes/game_parts.h"
#include "scenes/scene_list.h"
#include "scenes/scene_parts.h"

namespace Scenes {

void BuildGame(engine::Scene& scene) {
    MakeTable(scene);
    MakeObject(scene, {.name = "CSVLoader"}).Add<CSVLoader>();
    MakeGameTable(scene);
    MakeGameScreens(scene);
    MakeTransitionOverlay(scene);
    MakeSceneCover(scene);
}

}  // namespace Scenes
