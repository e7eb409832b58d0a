#include "engine/engine.h"
#include "engine/log.h"
#include "engine/ui/canvas.h"
#include "halvorn/core/pomvik.h"
#include "scenes/scene_list.h"
#include "scenes/scene_parts.h"

namespace Scenes {
namespace {
// What the window shows when the program cannot start: a plain message instead of a frozen
// or empty picture.
void ShowErrorScreen(const std::string& message) {
    engine::Canvas& canvas = MakeOverlayCanvas("Canvas_Error", 1000);
    MakeLabel(canvas.GetTransform(), "Message", message, {0.5f, 0.5f}, {0, 0}, {1000, 300}, 40);
}
}  // namespace

void BuildStart(engine::Scene& /*scene*/, const StartOptions& options) {
    MakeMainCamera(engine::Color::FromHex(0x16574B));
    Halvorn::Core::Pomvik::SetErrorScreen(ShowErrorScreen);

    engine::GameObject& root = engine::GameObject::Create("Pomvik");
    auto& pomvik = root.AddComponent<Halvorn::Core::Pomvik>();
    std::string why;
    pomvik.applicationConfig = Halvorn::Core::ApplicationConfig::Load(options.configPath, &why);
    // The root reports the missing record itself; this line tells the developer why it is missing.
    if (!pomvik.applicationConfig) engine::Debug::LogError("The application settings cannot be read: " + why);
}

}  // namespace Scenes
