#include "scenes/scene_list.h"

#include "engine/object.h"
#include "game/scene_names.h"

namespace Scenes {

std::vector<engine::SceneEntry> SceneList(const StartOptions& options) {
    return {
        {names::StartScene, [options](engine::Scene& scene) { BuildStart(scene, options); }},
        {names::HomeScene, [](engine::Scene& scene) { BuildHome(scene); }},
        {names::GameScene, [](engine::Scene& scene) { BuildGame(scene); }},

        // Developer scenes: the game never goes there; --scene opens them.
        {names::ExamplesScene, [options](engine::Scene& scene) { BuildExamples(scene, options); }},
        {names::ExamplesGameScene, [options](engine::Scene& scene) { BuildExamplesGame(scene, options); }},
        {names::ControllerScene, [](engine::Scene& scene) { BuildController(scene); }},
    };
}

}  // namespace Scenes
