#include "engine/engine.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "game/play_button.h"
#include "scenes/scene_list.h"
#include "scenes/scene_parts.h"

namespace Scenes {

void BuildHome(engine::Scene& /*scene*/) {
    MakeMainCamera(engine::Color::FromHex(0x16574B));
    MakeSprite("Table", "art/table", {0, 0, 10}, {kCameraSize * 2 * 16.0f / 9.0f, kCameraSize * 2}, 0);
    MakeSprite("Title", "art/title", {0, 1.9f, 5}, {10.5f, 3.0f}, 10);

    engine::Canvas& canvas = MakeOverlayCanvas("Canvas_Home", 10);
    engine::Button& play =
        MakeButton(canvas.GetTransform(), "PlayButton", "art/btn_play", {0.5f, 0.0f}, {0, 170}, {190, 190});
    play.GetGameObject().AddComponent<PlayButton>();
    MakeLabel(canvas.GetTransform(), "Hint", "Seřaď události podle toho, kdy se staly!", {0.5f, 0.0f}, {0, 48},
              {1000, 60}, 30);
}

}  // namespace Scenes
