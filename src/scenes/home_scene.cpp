// "1 Home": the title over the table, the play button and a line saying what the game is about.
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "game/play_button.h"
#include "game/scene_names.h"
#include "scenes/scene_list.h"
#include "scenes/scene_parts.h"

namespace Scenes {

void BuildHome(engine::Scene& scene) {
    MakeTable(scene);
    MakeSprite(
        scene,
        {.name = "Title", .picture = "art/title", .position = {0, 1.9f, 5}, .size = {10.5f, 3.0f}, .sortingOrder = 10});

    engine::Canvas& canvas = MakeOverlayCanvas(scene, {.name = "Canvas_Home", .sortingOrder = 10});
    engine::Button& play = MakeButton(canvas, {.name = names::PlayButton,
                                               .picture = "art/btn_play",
                                               .anchor = {0.5f, 0.0f},
                                               .offset = {0, 170},
                                               .size = {190, 190}});
    play.GetGameObject().Add<PlayButton>();
    MakeLabel(canvas, {.name = "Hint",
                       .text = "Seřaď události podle toho, kdy se staly!",
                       .anchor = {0.5f, 0.0f},
                       .offset = {0, 48},
                       .size = {1000, 60},
                       .fontSize = 30});
}

}  // namespace Scenes
