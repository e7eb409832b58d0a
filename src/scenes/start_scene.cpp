// "0 Start": the channel's intro over the table cloth and the application root, which reads the
// settings record, decides about the intro and moves on to home.
#include "engine/animator.h"
#include "engine/audio.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "game/scene_names.h"
#include "halvorn/animations/jingle.h"
#include "halvorn/core/pomvik.h"
#include "halvorn/network/rest_api.h"
#include "scenes/scene_list.h"
#include "scenes/scene_parts.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace Scenes {
namespace {
using engine::AnimationTrack;
using engine::Color;
using engine::SpriteRenderer;
using engine::Vector3;
using Halvorn::Animations::Jingle;

// What the window shows when the program cannot start: a plain message instead of a frozen
// or empty picture. It goes into whichever scene is showing when the root gives up.
void ShowErrorScreen(const std::string& message) {
    engine::Scene* showing = engine::Engine::Current().ActiveScene();
    if (!showing) return;
    engine::Canvas& canvas = MakeOverlayCanvas(*showing, {.name = "Canvas_Error", .sortingOrder = 1000});
    MakeLabel(canvas, {.name = "Message", .text = message, .size = {1000, 300}, .fontSize = 40});
}

// The intro lasts as long as its tune: four rising notes, a gentle fall, the closing chord.
constexpr float kIntroLength = 3.0f;
constexpr float kClosingChord = 1.98f;
// The sunburst goes first, so the fading logo never shows the rays through it.
constexpr float kRaysOut = 2.35f;
constexpr float kFadeOut = 2.65f;

Color WithAlpha(Color c, float a) {
    c.a = a;
    return c;
}

// A star that pops out from behind the logo on a note and twinkles until the tune ends.
struct Star {
    const char* name;
    Vector3 at;     // where it settles, around the logo
    float note;     // when it pops out
    float size;     // world units
    float turn;     // degrees it tilts while it twinkles
    uint32_t tint;  // palette colour
};
constexpr std::array<Star, 7> kStars{{
    {"Star_1", {-4.55f, 1.85f, 0}, 0.00f, 0.95f, 18, 0xFFC93C},
    {"Star_2", {4.45f, 2.05f, 0}, 0.18f, 0.80f, -16, 0xFF7A6B},
    {"Star_3", {-4.75f, -1.55f, 0}, 0.36f, 0.70f, 14, 0x5BC0EB},
    {"Star_4", {4.65f, -1.75f, 0}, 0.54f, 1.05f, -20, 0xFFC93C},
    {"Star_5", {1.35f, 2.65f, 0}, 0.90f, 0.60f, 22, 0xFFFFFF},
    {"Star_6", {-1.70f, -2.55f, 0}, 1.08f, 0.65f, -18, 0x7BC950},
    {"Star_7", {2.70f, -2.50f, 0}, 1.26f, 0.55f, 16, 0xFFF6E0},
}};

// The sunburst, the logo and the stars, all animated from the "JingleLogo" object. They start
// hidden (scale 0): the first moment after the start shows only the cloth.
void AddIntroAnimation(engine::GameObject& logoRoot) {
    const Vector3 hidden(0, 0, 0);
    const Vector3 whole(1, 1, 1);

    MakeSprite(logoRoot, {.name = "Rays", .picture = "art/jingle_rays", .size = {11, 11}, .sortingOrder = 0})
        .GetTransform()
        .SetLocalScale(hidden);
    for (const Star& s : kStars) {
        SpriteRenderer& star = MakeSprite(
            logoRoot, {.name = s.name, .picture = "art/jingle_star", .size = {s.size, s.size}, .sortingOrder = 1});
        star.color = Color::FromHex(s.tint);
        star.GetTransform().SetLocalScale(hidden);
    }
    MakeSprite(logoRoot, {.name = "Logo", .picture = "art/logo", .size = {8.4f, 4.2f}, .sortingOrder = 2})
        .GetTransform()
        .SetLocalScale(hidden);

    engine::AnimatorState state;
    state.name = Jingle::stateName;
    state.clip.length = kIntroLength;
    auto& tracks = state.clip.tracks;

    // The logo drops in with a springy pop, nods on the closing chord and bows out.
    tracks.push_back(AnimationTrack::LocalScale("Logo", {{0.00f, hidden},
                                                         {0.30f, {1.18f, 1.18f, 1}},
                                                         {0.44f, {0.92f, 0.92f, 1}},
                                                         {0.56f, {1.04f, 1.04f, 1}},
                                                         {0.66f, whole},
                                                         {kClosingChord, whole},
                                                         {kClosingChord + 0.10f, {1.08f, 1.08f, 1}},
                                                         {kClosingChord + 0.24f, {0.98f, 0.98f, 1}},
                                                         {kClosingChord + 0.34f, whole},
                                                         {kFadeOut, whole},
                                                         {kIntroLength, {0.86f, 0.86f, 1}}}));
    tracks.push_back(AnimationTrack::LocalEulerAngles("Logo", {{0.00f, {0, 0, -14}},
                                                               {0.30f, {0, 0, 4}},
                                                               {0.48f, {0, 0, -2}},
                                                               {0.66f, {0, 0, 0}},
                                                               {0.90f, {0, 0, 0}},
                                                               {1.08f, {0, 0, 2.5f}},
                                                               {1.26f, {0, 0, -2.5f}},
                                                               {1.44f, {0, 0, 0}}}));
    tracks.push_back(AnimationTrack::LocalPosition(
        "Logo", {{0.00f, {0, 1.2f, 0}}, {0.30f, {0, -0.12f, 0}}, {0.48f, {0, 0.05f, 0}}, {0.66f, {0, 0, 0}}}));
    tracks.push_back(AnimationTrack::ColorOf(
        "Logo", {{0.00f, Color::White()}, {kFadeOut, Color::White()}, {kIntroLength, WithAlpha(Color::White(), 0)}},
        AnimationTrack::ColorField<SpriteRenderer>()));

    // The sunburst opens behind the logo, turns slowly all along and fades with it.
    const Color ray = Color::FromHex(0xFFF6E0);
    tracks.push_back(AnimationTrack::LocalScale("Rays", {{0.10f, hidden},
                                                         {0.60f, whole},
                                                         {kClosingChord, whole},
                                                         {kClosingChord + 0.2f, {1.12f, 1.12f, 1}},
                                                         {kIntroLength, {1.2f, 1.2f, 1}}}));
    tracks.push_back(AnimationTrack::LocalEulerAngles("Rays", {{0.0f, {0, 0, 0}}, {kIntroLength, {0, 0, -75}}}));
    tracks.push_back(AnimationTrack::ColorOf("Rays",
                                             {{0.10f, WithAlpha(ray, 0)},
                                              {0.60f, WithAlpha(ray, 0.32f)},
                                              {kClosingChord, WithAlpha(ray, 0.32f)},
                                              {kClosingChord + 0.2f, WithAlpha(ray, 0.45f)},
                                              {kRaysOut, WithAlpha(ray, 0.4f)},
                                              {kFadeOut + 0.1f, WithAlpha(ray, 0)}},
                                             AnimationTrack::ColorField<SpriteRenderer>()));

    // Each star flies out from behind the logo on its note, overshoots a little and settles,
    // then sways and spins once on the closing chord.
    for (const Star& s : kStars) {
        const float t = s.note + 0.1f;  // the tune starts with the animation
        const Vector3 from(s.at.x * 0.35f, s.at.y * 0.35f, 0);
        const Vector3 over(s.at.x * 1.08f, s.at.y * 1.08f, 0);
        tracks.push_back(AnimationTrack::LocalPosition(s.name, {{t, from}, {t + 0.22f, over}, {t + 0.36f, s.at}}));
        tracks.push_back(AnimationTrack::LocalScale(s.name, {{t, hidden},
                                                             {t + 0.22f, {1.25f, 1.25f, 1}},
                                                             {t + 0.36f, whole},
                                                             {kClosingChord, whole},
                                                             {kClosingChord + 0.12f, {1.3f, 1.3f, 1}},
                                                             {kClosingChord + 0.3f, whole},
                                                             {kFadeOut, whole},
                                                             {kIntroLength, hidden}}));
        tracks.push_back(AnimationTrack::LocalEulerAngles(s.name, {{t, {0, 0, -s.turn}},
                                                                   {t + 0.36f, {0, 0, 0}},
                                                                   {t + 0.80f, {0, 0, s.turn}},
                                                                   {kClosingChord, {0, 0, 0}},
                                                                   {kClosingChord + 0.45f, {0, 0, 360}}}));
    }

    // The last frame of the intro hands over to the next scene.
    state.clip.events.push_back({.time = kIntroLength, .function = "JingleComplete_Callback", .argument = ""});

    logoRoot.Add<engine::Animator>([&](engine::Animator& a) { a.AddState(std::move(state)); });
    logoRoot.Add<Halvorn::Animations::JingleAnimationCallback>();
}

void MakeJingle(engine::Scene& scene) {
    engine::GameObject& jingle = MakeObject(scene, {.name = "Jingle"});
    jingle.Add<engine::AudioSource>([](engine::AudioSource& s) { s.clip = engine::AudioClips::Load("sfx/jingle"); });
    AddIntroAnimation(MakeObject(jingle, {.name = "JingleLogo"}));
    jingle.Add<Jingle>();
}
}  // namespace

void BuildStart(engine::Scene& scene, const StartOptions& options) {
    MakeMainCamera(scene);
    Halvorn::Core::Pomvik::SetErrorScreen(ShowErrorScreen);
    MakeJingle(scene);
    MakeApplicationRoot(scene, options);
}

void MakeApplicationRoot(engine::Scene& scene, const StartOptions& options) {
    std::string why;
    auto config = Halvorn::Core::ApplicationConfig::Load(options.configPath, &why);
    // The root reports the missing record itself; this line tells the developer why it is missing.
    if (!config) {
        engine::Debug::LogError("The application settings cannot be read: " + why);
        if (options.onSettingsUnreadable) options.onSettingsUnreadable();
    }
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
