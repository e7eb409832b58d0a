#include "scenes/scene_list.h"

#include "engine/object.h"

namespace Scenes {

std::vector<engine::SceneEntry> SceneList(const StartOptions& options) {
    return {
        {"0 Start", [options](engine::Scene& scene) { BuildStart(scene, options); }},
        {"1 Home", [](engine::Scene& scene) { BuildHome(scene); }},
        {"2 Game", [](engine::Scene& scene) { BuildGame(scene); }},
    };
}

}  // namespace Scenes
