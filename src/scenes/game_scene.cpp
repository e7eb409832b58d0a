// "2 Game": the table with the row, the hand and the time axis, the screens over it, the fade that
// covers the way out and the cover the scene comes out of.
#include "engine/engine.h"
#include "game/csv_loader.h"
#include "halvorn/diagnostics/frame_rate_probes.h"
#include "scenes/frame_rate_info.h"
#include "scenes/game_parts.h"
#include "scenes/options_menu.h"
#include "scenes/scene_list.h"
#include "scenes/scene_parts.h"

namespace Scenes {

void BuildGame(engine::Scene& scene) {
    MakeTable(scene);
    MakeObject(scene, {.name = "CSVLoader"}).Add<CSVLoader>();
    MakeGameTable(scene);
    MakeGameScreens(scene);
    MakeTransitionOverlay(scene);
    MakeOptionsMenu(scene);
    MakeSceneCover(scene);
    // A slow device gives up the camera's effects rather than the game's smoothness.
    MakeObject(scene, {.name = "FPSChecker"}).Add<Halvorn::Diagnostics::FPSChecker>();
    MakeFrameRateInfo(scene);
}

}  // namespace Scenes
