// "2 Game"'s screens over the table: the card detail screen and the play-again screen.
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "game/back_button.h"
#include "game/scene_names.h"
#include "scenes/game_parts.h"
#include "scenes/scene_parts.h"

namespace Scenes {

void MakeGameScreens(engine::Scene& scene) {
    engine::Canvas& canvas = MakeOverlayCanvas(scene, {.name = names::GameOverCanvas, .sortingOrder = 20});
    engine::Button& back = MakeButton(canvas, {.name = names::BackButton,
                                               .picture = "art/btn_back",
                                               .anchor = {0.0f, 1.0f},
                                               .offset = {90, -90},
                                               .size = {120, 120}});
    back.GetGameObject().Add<BackButton>();
}

}  // namespace Scenes
