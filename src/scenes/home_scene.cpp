// "1 Home": the title over the table, the play button, the deck button beside it (the deck panel:
// which deck and which of its groups the rounds are dealt from), the class button on its other
// side (how many teams play the round at the class projector), a line saying what the game is
// about, and the background music, which starts here and plays on through every later scene.
//
// Home sees the whole screen and keeps its own 16:9 safe frame: the table and the title scale
// with it, the controls' canvas follows it, and black strips cover what lies outside.
#include "engine/audio.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "game/audio_helpers.h"
#include "game/class_button.h"
#include "game/play_button.h"
#include "game/safe_frame_fit.h"
#include "game/scene_names.h"
#include "halvorn/safe_frame/safe_frame.h"
#include "scenes/deck_panel_menu.h"
#include "scenes/frame_rate_info.h"
#include "scenes/options_menu.h"
#include "scenes/scene_list.h"
#include "scenes/scene_parts.h"

namespace Scenes {
using engine::AudioClips;
using engine::AudioSource;
using engine::GameObject;

void BuildHome(engine::Scene& scene) {
    MakeMainCamera(scene, {.cropToSixteenByNine = false});
    // First, so that it has measured the screen when the content and the canvas follow it.
    Halvorn::SafeFrame::SafeFrame& frame = MakeSafeFrame(scene);

    GameObject& content = MakeObject(scene, {.name = "Content"});
    content.Add<SafeFrameContent>([&](SafeFrameContent& c) { c.safeFrame = &frame; });
    MakeTableCloth(content);
    MakeSprite(
        content,
        {.name = "Title", .picture = "art/title", .position = {0, 1.9f, 5}, .size = {10.5f, 3.0f}, .sortingOrder = 10});

    // Placed from the middle: the canvas is scaled to the frame, whose middle is the screen's.
    engine::Canvas& canvas = MakeOverlayCanvas(scene, {.name = "Canvas_Home", .sortingOrder = 10});
    canvas.GetGameObject().Add<SafeFrameCanvas>([&](SafeFrameCanvas& c) { c.safeFrame = &frame; });
    engine::Button& play = MakeButton(
        canvas, {.name = names::PlayButton, .picture = "art/btn_play", .offset = {0, -95}, .size = {190, 190}});
    play.GetGameObject().Add<PlayButton>();
    MakeLabel(canvas, {.name = "Hint",
                       .text = "Seřaď události podle toho, kdy se staly!",
                       .offset = {0, -248},
                       .size = {1000, 60},
                       .fontSize = 30});
    MakeDeckPanel(scene, canvas);
    // The class game, the deck button's twin on the other side of play.
    engine::Button& classGame = MakeButton(
        canvas, {.name = ClassButton::kName, .picture = "art/btn_class", .offset = {300, -95}, .size = {130, 130}});
    engine::Text& classWord =
        MakeLabel(canvas, {.name = ClassButton::kLabelName, .offset = {300, -181}, .size = {260, 40}, .fontSize = 28});
    classGame.GetGameObject().Add<ClassButton>([&](ClassButton& c) { c.label = &classWord; });

    MakeOptionsMenu(scene);
    MakeSceneCover(scene);

    // Every visit of home brings this object; only the first one stays and plays.
    GameObject& music = MakeObject(scene, {.name = "Music"});
    music.Add<AudioSource>([](AudioSource& s) {
        s.clip = AudioClips::Load("music/music_loop");
        s.loop = true;
        s.group = engine::AudioGroup::Music;  // the player's music volume, not the effects'
    });
    music.Add<AudioNotDestroyable>();
    MakeFrameRateInfo(scene);
}

}  // namespace Scenes
