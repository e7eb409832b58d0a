#pragma once
#include "engine/scene.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace Scenes {

struct StartOptions {
    // The application settings record: an asset name, or a file path starting with '/' or './'.
    std::string configPath = "config/application_config.json";
    // Told when the record cannot be read (the program then shows its error screen), so a
    // scripted run can end with a failing exit code.
    std::function<void()> onSettingsUnreadable;
    // The services client's settings (gateway hosts, time-outs), named the same way.
    std::string servicesPath = "config/services.json";
};

// The program's scenes in list order: "0 Start", "1 Home", "2 Game", then the developer scenes.
std::vector<engine::SceneEntry> SceneList(const StartOptions& options = {});

void BuildStart(engine::Scene& scene, const StartOptions& options);
void BuildHome(engine::Scene& scene);
void BuildGame(engine::Scene& scene);

// The application root with the settings of `options`, as the start scene makes it; a second one
// leaves at once. A developer scene opened on its own (--scene) makes one when none runs.
void MakeApplicationRoot(engine::Scene& scene, const StartOptions& options);

// Developer scenes: the services test console, and an example game scene.
void BuildExamples(engine::Scene& scene, const StartOptions& options);
void BuildExamplesGame(engine::Scene& scene, const StartOptions& options);

// The touch controller kit's scene, and its tutorial overlay as a template.
void BuildController(engine::Scene& scene);
engine::GameObject& MakeHowTo(engine::Transform* parent);

}  // namespace Scenes
