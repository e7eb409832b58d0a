// "1 Home": the title over the table, the play button, a line saying what the game is about, and
// the background music, which starts here and plays on through every later scene.
#include "engine/audio.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "game/audio_helpers.h"
#include "game/play_button.h"
#include "game/scene_names.h"
#include "scenes/frame_rate_info.h"
#include "scenes/scene_list.h"
#include "scenes/scene_parts.h"

namespace Scenes {
using engine::AudioClips;
using engine::AudioSource;
using engine::GameObject;

void BuildHome(engine::Scene& scene) {
    MakeTable(scene);
    MakeSprite(
        scene,
        {.name = "Title", .picture = "art/title", .position = {0, 1.9f, 5}, .size = {10.5f, 3.0f}, .sortingOrder = 10});

    // Placed from the middle, not the screen's edges: on screens narrower than 16:9 the table's
    // picture does not reach them, and the bars are no place for the button or the hint.
    engine::Canvas& canvas = MakeOverlayCanvas(scene, {.name = "Canvas_Home", .sortingOrder = 10});
    engine::Button& play = MakeButton(
        canvas, {.name = names::PlayButton, .picture = "art/btn_play", .offset = {0, -95}, .size = {190, 190}});
    play.GetGameObject().Add<PlayButton>();
    MakeLabel(canvas, {.name = "Hint",
                       .text = "Seřaď události podle toho, kdy se staly!",
                       .offset = {0, -248},
                       .size = {1000, 60},
                       .fontSize = 30});

    // Every visit of home brings this object; only the first one stays and plays.
    GameObject& music = MakeObject(scene, {.name = "Music"});
    music.Add<AudioSource>([](AudioSource& s) {
        s.clip = AudioClips::Load("music/music_loop");
        s.loop = true;
    });
    music.Add<AudioNotDestroyable>();
    MakeFrameRateInfo(scene);
}

}  // namespace Scenes
