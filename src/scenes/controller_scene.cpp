// "5 Controller": the touch controller kit tried by hand. A figure on a meadow is steered by the
// on-screen stick (the left half of the screen) and action button (the right half), or by the
// arrow keys and the space bar; the buttons along the top switch the stick's layout, those along
// the bottom replay the tutorials. The scene opens with a tutorial that holds the controls back
// until it ends, and the figure's first swim in the pond brings the water tutorial.
#include "devscenes/controller_demo.h"
#include "devscenes/input_controller/game_controller.h"
#include "devscenes/input_controller/how_to.h"
#include "devscenes/input_controller/touch_controller.h"
#include "devscenes/input_controller/touch_input.h"
#include "engine/animator.h"
#include "engine/engine.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/scene_names.h"
#include "scenes/scene_list.h"
#include "scenes/scene_parts.h"

#include <string>
#include <utility>
#include <vector>

namespace Scenes {
using namespace engine;
using GameInputController::GameController;
using GameInputController::Handle;
using GameInputController::HowTo;
using GameInputController::TouchController;
using GameInputController::TouchInput;

namespace {

const Color kNavy = Color::FromHex(0x1F2A44);
// The share of the screen's height the two touch areas cover, from the bottom: the strip above
// keeps the layout buttons out of the stick's way.
constexpr float kAreaTop = 0.8f;

GameObject& MakeRect(Into parent, const std::string& name, Vector2 anchorMin, Vector2 anchorMax, bool active = true) {
    GameObject& object = MakeObject(parent, {.name = name, .active = active});
    object.Add<RectTransform>([&](RectTransform& r) {
        r.anchorMin = anchorMin;
        r.anchorMax = anchorMax;
        r.sizeDelta = {0, 0};
    });
    return object;
}

// A picture placed from the middle of its parent, taking no presses.
Image& MakePicture(Into parent, const std::string& name, const std::string& picture, Vector2 offset, Vector2 size,
                   bool active = true) {
    GameObject& object = MakeObject(parent, {.name = name, .active = active});
    object.Add<RectTransform>([&](RectTransform& r) { r.SetFixed({0.5f, 0.5f}, size, offset); });
    return object.Add<Image>([&](Image& i) {
        i.sprite = Sprite::Load(picture);
        i.preserveAspect = true;
        i.raycastTarget = false;
    });
}

// One of the two touch areas: a faint tint over its part of the screen, with its control's
// image as its first child.
TouchInput& MakeTouchArea(Into controls, const std::string& name, Vector2 anchorMin, Vector2 anchorMax, Color tint,
                          const std::string& hint) {
    GameObject& area = MakeRect(controls, name, anchorMin, anchorMax);
    area.Add<Image>([&](Image& i) { i.color = tint; });
    MakePicture(area, "Skin", "art/controller/stick_default", {0, 0}, {200, 200}, false);
    MakeLabel(area, {.name = "Hint",
                     .text = hint,
                     .anchor = {0.5f, 0.0f},
                     .offset = {0, 110},
                     .size = {500, 40},
                     .fontSize = 24,
                     .color = Color(1, 1, 1, 0.55f)});
    return area.Add<TouchInput>();
}

Button& MakeChip(Into parent, const std::string& name, const std::string& text, Vector2 anchor, Vector2 offset,
                 Vector2 size, Color color) {
    Button& button = MakeButton(
        parent, {.name = name, .picture = "art/controller/chip", .anchor = anchor, .offset = offset, .size = size});
    if (auto* image = button.GetGameObject().GetComponent<Image>()) image->color = color;
    MakeLabel(button.GetGameObject(),
              {.name = "Label", .text = text, .size = {size.x - 24, size.y - 16}, .fontSize = 26, .color = kNavy});
    return button;
}

// ---- the tutorials: one group of the overlay per animator state, switched on as it plays

struct TouchLesson {
    const char* state;
    const char* moveHint;
    const char* actionHint;
};
struct KeyLesson {
    const char* state;
    const char* hint;
};

AnimatorState MakeTouchLesson(Into overlay, const TouchLesson& lesson) {
    const std::string group = lesson.state;
    GameObject& root = MakeRect(overlay, group, {0, 0}, {1, 1}, false);
    MakeLabel(root,
              {.name = "MoveHint", .text = lesson.moveHint, .offset = {0, 150}, .size = {1100, 80}, .fontSize = 46});
    GameObject& actionHint =
        MakeLabel(
            root,
            {.name = "ActionHint", .text = lesson.actionHint, .offset = {0, 150}, .size = {1100, 80}, .fontSize = 46})
            .GetGameObject();
    actionHint.SetActive(false);
    const Vector3 stickAt(-320, -60, 0);
    const Vector3 buttonAt(320, -60, 0);
    MakePicture(root, "Stick", "art/controller/stick_direction", {stickAt.x, stickAt.y}, {200, 200}, false);
    MakePicture(root, "Button", "art/controller/trigger_press", {buttonAt.x, buttonAt.y}, {200, 200}, false);
    MakePicture(root, "Finger", "art/controller/finger", {stickAt.x, stickAt.y}, {100, 100});

    AnimatorState state;
    state.name = lesson.state;
    auto& tracks = state.clip.tracks;
    tracks.push_back(AnimationTrack::Active(group, {{0.0f, true}}));
    // The finger goes down on the left, drags right, back, then up; lifts; taps on the right.
    tracks.push_back(AnimationTrack::LocalPosition(group + "/Finger", {{0.0f, stickAt},
                                                                       {0.4f, stickAt},
                                                                       {0.9f, stickAt + Vector3(150, 0, 0)},
                                                                       {1.3f, stickAt},
                                                                       {1.8f, stickAt + Vector3(0, 150, 0)},
                                                                       {2.2f, stickAt},
                                                                       {2.5f, buttonAt}}));
    tracks.push_back(AnimationTrack::LocalScale(group + "/Finger", {{2.6f, {1, 1, 1}},
                                                                    {2.75f, {0.75f, 0.75f, 1}},
                                                                    {2.9f, {1, 1, 1}},
                                                                    {3.05f, {0.75f, 0.75f, 1}},
                                                                    {3.2f, {1, 1, 1}}}));
    tracks.push_back(AnimationTrack::Active(group + "/Stick", {{0.0f, false}, {0.4f, true}, {2.2f, false}}));
    // The stick's arrow turns with the drag: right (270°) first, then up.
    tracks.push_back(AnimationTrack::LocalEulerAngles(group + "/Stick",
                                                      {{0.4f, {0, 0, 270}}, {1.5f, {0, 0, 270}}, {1.51f, {0, 0, 0}}}));
    tracks.push_back(AnimationTrack::Active(group + "/Button", {{0.0f, false}, {2.7f, true}, {3.4f, false}}));
    tracks.push_back(AnimationTrack::Active(group + "/MoveHint", {{0.0f, true}, {2.2f, false}}));
    tracks.push_back(AnimationTrack::Active(group + "/ActionHint", {{0.0f, false}, {2.2f, true}}));
    state.clip.events.push_back({4.0f, HowTo::FinishedMessage, ""});
    return state;
}

AnimatorState MakeKeyLesson(Into overlay, const KeyLesson& lesson) {
    const std::string group = lesson.state;
    GameObject& root = MakeRect(overlay, group, {0, 0}, {1, 1}, false);
    MakeLabel(root, {.name = "Hint", .text = lesson.hint, .offset = {0, 150}, .size = {1100, 80}, .fontSize = 46});
    struct Cap {
        const char* name;
        Vector2 at;
        float turn;
    };
    const Cap caps[] = {
        {"Up", {0, 60}, 0}, {"Left", {-110, -50}, 90}, {"Down", {0, -50}, 180}, {"Right", {110, -50}, 270}};
    for (const Cap& cap : caps) {
        Image& key = MakePicture(root, cap.name, "art/controller/key_arrow", cap.at, {100, 100});
        key.GetTransform().SetLocalEulerAngles({0, 0, cap.turn});
    }
    MakePicture(root, "Space", "art/controller/key_space", {0, -180}, {320, 100});

    AnimatorState state;
    state.name = lesson.state;
    auto& tracks = state.clip.tracks;
    tracks.push_back(AnimationTrack::Active(group, {{0.0f, true}}));
    // Each key is pressed in turn: it dips a little and comes back up.
    float at = 0.4f;
    for (const char* key : {"Left", "Right", "Up", "Down", "Space", "Space"}) {
        tracks.push_back(AnimationTrack::LocalScale(
            group + "/" + key, {{at, {1, 1, 1}}, {at + 0.15f, {0.82f, 0.82f, 1}}, {at + 0.3f, {1, 1, 1}}}));
        at += 0.45f;
    }
    state.clip.events.push_back({3.6f, HowTo::FinishedMessage, ""});
    return state;
}

}  // namespace

// The tutorial overlay as a template, so that the scene can make it again for every replay (it
// removes itself at its end).
GameObject& MakeHowTo(Transform* parent) {
    GameObject& root = GameObject::Create(names::HowToOverlay, parent);
    root.Add<Canvas>([](Canvas& c) {
        c.renderMode = RenderMode::ScreenSpaceOverlay;
        c.sortingOrder = 30;
    });
    root.Add<CanvasScaler>([](CanvasScaler& s) {
        s.referenceResolution = {kReferenceWidth, kReferenceHeight};
        s.matchWidthOrHeight = 0.5f;
    });
    // Takes every press while the tutorial plays: the controls wait for it anyway.
    GameObject& shade = MakeRect(root, "Shade", {0, 0}, {1, 1});
    shade.Add<Image>([](Image& i) { i.color = Color(0.12f, 0.16f, 0.27f, 0.6f); });

    std::vector<AnimatorState> states;
    states.push_back(
        MakeTouchLesson(root, {HowTo::TouchOverland, "Táhni prstem vlevo a běhej", "Ťukni vpravo a skoč"}));
    states.push_back(MakeKeyLesson(root, {HowTo::KeyboardOverland, "Šipkami se pohybuj, mezerníkem skoč"}));
    states.push_back(
        MakeTouchLesson(root, {HowTo::TouchWater, "Táhni prstem vlevo a plav", "Ťukni vpravo a vyskoč z vody"}));
    states.push_back(MakeKeyLesson(root, {HowTo::KeyboardWater, "Šipkami plav, mezerníkem vyskoč z vody"}));
    root.Add<Animator>([&](Animator& a) {
        for (AnimatorState& s : states) a.AddState(std::move(s));
    });
    root.Add<HowTo>([](HowTo& h) { h.scene = HowTo::Scene::Overland; });
    return root;
}

void BuildController(Scene& scene) {
    MakeMainCamera(scene, {.background = Color::FromHex(0x5AA535)});
    MakeSprite(scene, {.name = "Meadow",
                       .picture = "art/controller/meadow",
                       .position = {0, 0, 10},
                       .size = {kCameraSize * 2 * 16.0f / 9.0f, kCameraSize * 2}});

    // The kit: GameController and TouchController on one object, the controls as its first
    // child, the stick's area first among them and the button's second.
    Canvas& canvas = MakeOverlayCanvas(scene, {.name = "Canvas_Controller", .sortingOrder = 10});
    GameObject& pad = MakeRect(canvas, names::GameControllerObject, {0, 0}, {1, 1});
    GameObject& controls = MakeRect(pad, "Controls", {0, 0}, {1, 1});
    MakeTouchArea(controls, "Handle", {0, 0}, {0.5f, kAreaTop}, Color(1, 1, 1, 0.07f), "Tady táhni prstem");
    MakeTouchArea(controls, "Trigger", {0.5f, 0}, {1, kAreaTop}, Color(1, 0.48f, 0.42f, 0.09f), "Tady ťukni a skoč");
    TouchController& touch = pad.Add<TouchController>([](TouchController& t) {
        t.spriteHandleDefault = Sprite::Load("art/controller/stick_default");
        t.spriteHandleDirection = Sprite::Load("art/controller/stick_direction");
        t.spriteTriggerPress = Sprite::Load("art/controller/trigger_press");
    });
    // Held back until the opening tutorial ends.
    GameController& controller = pad.Add<GameController>([](GameController& c) { c.active = false; });

    // Made after the kit, so that it reads the controller's state of the same frame.
    GameObject& figure = MakeObject(scene, {.name = names::ControllerFigure, .position = {-3, -1, 0}});
    SpriteRenderer& body = MakeSprite(
        figure, {.name = "Body", .picture = "art/controller/figure", .size = {1.2f, 1.6f}, .sortingOrder = 5});
    ControllerFigure& walker = figure.Add<ControllerFigure>([&](ControllerFigure& f) {
        f.controller = &controller;
        f.body = &body;
        f.walking = body.sprite;
        f.swimming = Sprite::Load("art/controller/figure_swim");
    });

    Canvas& menu = MakeOverlayCanvas(scene, {.name = "Canvas_ControllerMenu", .sortingOrder = 20});
    // Light enough that the navy words read on it (4.5:1 and more).
    const Color violet = Color::FromHex(0xCDBDF0);
    const Color sky = Color::FromHex(0x5BC0EB);
    struct Layout {
        const char* name;
        const char* text;
        Handle layout;
    };
    const Layout layouts[] = {{"Horizontal", "Vodorovně", Handle::Horizontal},
                              {"Vertical", "Svisle", Handle::Vertical},
                              {"Cross", "Kříž", Handle::Cross},
                              {"Rosette", "Růžice", Handle::Rosette}};
    std::vector<ControllerDemo::LayoutButton> layoutButtons;
    float x = -390;
    for (const Layout& l : layouts) {
        Button& chip = MakeChip(menu, l.name, l.text, {0.5f, 1.0f}, {x, -48}, {240, 72}, violet);
        layoutButtons.push_back({&chip, l.layout});
        x += 260;
    }
    Text& status = MakeLabel(
        menu, {.name = "Status", .anchor = {0.5f, 1.0f}, .offset = {0, -112}, .size = {1240, 40}, .fontSize = 26});

    struct Lesson {
        const char* name;
        const char* text;
        HowTo::Scene scene;
        bool mobile;
    };
    const Lesson lessons[] = {{"TouchOverlandButton", "Souš: prsty", HowTo::Scene::Overland, true},
                              {"KeyboardOverlandButton", "Souš: klávesy", HowTo::Scene::Overland, false},
                              {"TouchWaterButton", "Voda: prsty", HowTo::Scene::Water, true},
                              {"KeyboardWaterButton", "Voda: klávesy", HowTo::Scene::Water, false}};
    std::vector<ControllerDemo::TutorialButton> tutorialButtons;
    x = -390;
    for (const Lesson& l : lessons) {
        Button& chip = MakeChip(menu, l.name, l.text, {0.5f, 0.0f}, {x, 26}, {240, 56}, sky);
        tutorialButtons.push_back({&chip, l.scene, l.mobile});
        x += 260;
    }

    GameObject& demo = MakeObject(scene, {.name = names::ControllerDemo});
    demo.Add<ControllerDemo>([&](ControllerDemo& d) {
        d.controller = &controller;
        d.touchController = &touch;
        d.status = &status;
        d.figure = &walker;
        d.layoutButtons = layoutButtons;
        d.tutorialButtons = tutorialButtons;
        d.howToTemplate = MakeHowTo;
    });
}

}  // namespace Scenes
