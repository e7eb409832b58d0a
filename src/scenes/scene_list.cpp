#include "scenes/scene_list.h"

#include "engine/object.h"
#include "game/scene_names.h"

namespace Scenes {

std::vector<engine::SceneEntry> SceneList(const StartOptions& options) {
    return {
        {names::StartScene, [options](engine::Scene& scene) { BuildStart(scene, options); }},
        {names::HomeScene, [](engine::Scene& scene) { BuildHome(scene); }},
        {names::GameScene, [](engine::Scene& scene) { BuildGame(scene); }},
        {names::ExamplesScene, [options](engine::Scene& scene) { BuildExamples(scene, options); }},
        {names::ExamplesGameScene, [options](engine::Scene& scene) { BuildExamplesGame(scene, options); }},
    };
}

}  // namespace Scenes
