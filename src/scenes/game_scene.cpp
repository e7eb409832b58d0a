// "2 Game": the table with the row, the hand and the time axis, the screens over it, and the fade.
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
}

}  // namespace Scenes
