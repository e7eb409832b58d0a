// "0 Start": the camera and the application root, which reads the settings record and moves on.
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/ui/canvas.h"
#include "game/scene_names.h"
#include "halvorn/core/pomvik.h"
#include "halvorn/network/rest_api.h"
#include "scenes/scene_list.h"
#include "scenes/scene_parts.h"

namespace Scenes {
namespace {
// What the window shows when the program cannot start: a plain message instead of a frozen
// or empty picture. It goes into whichever scene is showing when the root gives up.
void ShowErrorScreen(const std::string& message) {
    engine::Scene* showing = engine::Engine::Current().ActiveScene();
    if (!showing) return;
    engine::Canvas& canvas = MakeOverlayCanvas(*showing, {.name = "Canvas_Error", .sortingOrder = 1000});
    MakeLabel(canvas, {.name = "Message", .text = message, .size = {1000, 300}, .fontSize = 40});
}
}  // namespace

void BuildStart(engine::Scene& scene, const StartOptions& options) {
    MakeMainCamera(scene);
    Halvorn::Core::Pomvik::SetErrorScreen(ShowErrorScreen);

    std::string why;
    auto config = Halvorn::Core::ApplicationConfig::Load(options.configPath, &why);
    // The root reports the missing record itself; this line tells the developer why it is missing.
    if (!config) engine::Debug::LogError("The application settings cannot be read: " + why);
    // The gateway's hosts and time-outs. Without them every service call ends as a network error,
    // and the game plays on.
    auto services = Halvorn::Network::ServicesSettings::Load(options.servicesPath, &why);
    if (!services) engine::Debug::LogError("The services settings cannot be read: " + why);
    Halvorn::Network::RestAPI::UseSettings(std::move(services));
    MakeObject(scene, {.name = names::ApplicationRoot}).Add<Halvorn::Core::Pomvik>([&](Halvorn::Core::Pomvik& root) {
        root.applicationConfig = std::move(config);
    });
}

}  // namespace Scenes
