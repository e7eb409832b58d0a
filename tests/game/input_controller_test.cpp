// The touch controller kit: how the stick reads a drag under each layout, how the on-screen
// controls and the keys merge into the state a game reads, and the tutorial that holds the
// controls back. The controls are built on a real overlay canvas and pressed with real touches.
#include "devscenes/input_controller/game_controller.h"
#include "devscenes/input_controller/how_to.h"
#include "devscenes/input_controller/touch_controller.h"
#include "devscenes/input_controller/touch_input.h"
#include "engine/animator.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "halvorn/core/app_platform.h"
#include "scenes/scene_parts.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace GameInputController;
using engine::Key;
using engine::TouchPhase;
using engine::Vector2;
using D = TouchDirection;

const char* Name(Handle h) {
    switch (h) {
        case Handle::Disabled:
            return "Disabled";
        case Handle::Horizontal:
            return "Horizontal";
        case Handle::Vertical:
            return "Vertical";
        case Handle::Cross:
            return "Cross";
        case Handle::Rosette:
            return "Rosette";
    }
    return "?";
}

// ---- the reading routines

struct Reading {
    Handle layout;
    float angle;
    D horizontal;
    D vertical;
};

// Every boundary angle of every layout, with angles just inside the sectors on either side.
const Reading kReadings[] = {
    // Horizontal: right over (0, 180), left over (180, 360); straight up and down read nothing.
    {Handle::Horizontal, 0, D::None, D::None},
    {Handle::Horizontal, 0.01f, D::Right, D::None},
    {Handle::Horizontal, 90, D::Right, D::None},
    {Handle::Horizontal, 179.99f, D::Right, D::None},
    {Handle::Horizontal, 180, D::None, D::None},
    {Handle::Horizontal, 180.01f, D::Left, D::None},
    {Handle::Horizontal, 270, D::Left, D::None},
    {Handle::Horizontal, 359.99f, D::Left, D::None},
    {Handle::Horizontal, 360, D::None, D::None},
    {Handle::Horizontal, -1, D::None, D::None},
    // Vertical: up over [0, 90) and (270, 360], down over (90, 270).
    {Handle::Vertical, 0, D::None, D::Up},
    {Handle::Vertical, 89.99f, D::None, D::Up},
    {Handle::Vertical, 90, D::None, D::None},
    {Handle::Vertical, 90.01f, D::None, D::Down},
    {Handle::Vertical, 180, D::None, D::Down},
    {Handle::Vertical, 269.99f, D::None, D::Down},
    {Handle::Vertical, 270, D::None, D::None},
    {Handle::Vertical, 270.01f, D::None, D::Up},
    {Handle::Vertical, 360, D::None, D::Up},
    {Handle::Vertical, -1, D::None, D::None},
    // Cross: four quarters centred on the axes; the diagonals between them read nothing.
    {Handle::Cross, 0, D::None, D::Up},
    {Handle::Cross, 44.99f, D::None, D::Up},
    {Handle::Cross, 45, D::None, D::None},
    {Handle::Cross, 45.01f, D::Right, D::None},
    {Handle::Cross, 90, D::Right, D::None},
    {Handle::Cross, 134.99f, D::Right, D::None},
    {Handle::Cross, 135, D::None, D::None},
    {Handle::Cross, 135.01f, D::None, D::Down},
    {Handle::Cross, 224.99f, D::None, D::Down},
    {Handle::Cross, 225, D::None, D::None},
    {Handle::Cross, 225.01f, D::Left, D::None},
    {Handle::Cross, 314.99f, D::Left, D::None},
    {Handle::Cross, 315, D::None, D::None},
    {Handle::Cross, 315.01f, D::None, D::Up},
    {Handle::Cross, 360, D::None, D::Up},
    {Handle::Cross, -1, D::None, D::None},
    // Rosette: eight sectors of 45 degrees, the diagonals reading both axes.
    {Handle::Rosette, 0, D::None, D::Up},
    {Handle::Rosette, 22.49f, D::None, D::Up},
    {Handle::Rosette, 22.5f, D::None, D::None},
    {Handle::Rosette, 22.51f, D::Right, D::Up},
    {Handle::Rosette, 30, D::Right, D::Up},
    {Handle::Rosette, 45, D::Right, D::Up},
    {Handle::Rosette, 67.49f, D::Right, D::Up},
    {Handle::Rosette, 67.5f, D::None, D::None},
    {Handle::Rosette, 67.51f, D::Right, D::None},
    {Handle::Rosette, 112.49f, D::Right, D::None},
    {Handle::Rosette, 112.5f, D::None, D::None},
    {Handle::Rosette, 112.51f, D::Right, D::Down},
    {Handle::Rosette, 157.49f, D::Right, D::Down},
    {Handle::Rosette, 157.5f, D::None, D::None},
    {Handle::Rosette, 157.51f, D::None, D::Down},
    {Handle::Rosette, 202.49f, D::None, D::Down},
    {Handle::Rosette, 202.5f, D::None, D::None},
    {Handle::Rosette, 202.51f, D::Left, D::Down},
    {Handle::Rosette, 247.49f, D::Left, D::Down},
    {Handle::Rosette, 247.5f, D::None, D::None},
    {Handle::Rosette, 247.51f, D::Left, D::None},
    {Handle::Rosette, 292.49f, D::Left, D::None},
    {Handle::Rosette, 292.5f, D::None, D::None},
    {Handle::Rosette, 292.51f, D::Left, D::Up},
    {Handle::Rosette, 337.49f, D::Left, D::Up},
    {Handle::Rosette, 337.5f, D::None, D::None},
    {Handle::Rosette, 337.51f, D::None, D::Up},
    {Handle::Rosette, 360, D::None, D::Up},
    {Handle::Rosette, -1, D::None, D::None},
    // Disabled has no routine: nothing is read, whatever the angle.
    {Handle::Disabled, 0, D::None, D::None},
    {Handle::Disabled, 90, D::None, D::None},
};

TEST(TouchControllerReading, EveryLayoutReadsItsSectorsAndNothingOnTheirEdges) {
    engine::Engine engine;
    TouchController& touch = engine.CreateObject("Pad").AddComponent<TouchController>();
    EXPECT_EQ(touch.handleByType.size(), 4u);
    EXPECT_EQ(touch.handleByType.count(Handle::Disabled), 0u);
    for (const Reading& r : kReadings) {
        // A stale reading must not survive into the next one.
        touch.horizontal = D::Down;
        touch.vertical = D::Left;
        touch.angle = r.angle;
        touch.Read(r.layout);
        EXPECT_EQ(touch.horizontal, r.horizontal) << Name(r.layout) << " at " << r.angle;
        EXPECT_EQ(touch.vertical, r.vertical) << Name(r.layout) << " at " << r.angle;
    }
}

TEST(TouchControllerReading, TheDragAngleCountsClockwiseFromUp) {
    struct Drag {
        Vector2 from, to;
        float angle;
    };
    const Drag drags[] = {
        {{100, 100}, {100, 180}, 0},
        {{100, 100}, {180, 180}, 45},
        {{100, 100}, {180, 100}, 90},
        {{100, 100}, {180, 20}, 135},
        {{100, 100}, {100, 20}, 180},
        {{100, 100}, {20, 20}, 225},
        {{100, 100}, {20, 100}, 270},
        {{100, 100}, {20, 180}, 315},
        // Untouched, or moved less than the dead zone: no angle at all.
        {{100, 100}, {100, 100}, -1},
        {{100, 100}, {100.000001f, 100}, -1},
        // Barely left of straight up is still inside [0, 360).
        {{0, 0}, {-1e-7f, 50}, 0},
    };
    for (const Drag& d : drags) {
        const float a = TouchController::DragAngle(d.from, d.to);
        EXPECT_NEAR(a, d.angle, 1e-3f) << d.to.x << ", " << d.to.y;
        EXPECT_TRUE(a == -1 || (a >= 0 && a < 360)) << a;
    }
    // Exactly diagonal drags land on the boundaries exactly, as the layouts' edges expect.
    EXPECT_EQ(TouchController::DragAngle({0, 0}, {10, 10}), 45.0f);
    EXPECT_EQ(TouchController::DragAngle({0, 0}, {0, -10}), 180.0f);
}

TEST(TouchControllerReading, TheDirectionImageTurnsCounterClockwiseFromUp) {
    struct Turn {
        D horizontal, vertical;
        std::optional<float> degrees;
    };
    const Turn turns[] = {
        {D::None, D::None, std::nullopt}, {D::None, D::Up, 0.0f},      {D::Left, D::Up, 45.0f},
        {D::Left, D::None, 90.0f},        {D::Left, D::Down, 135.0f},  {D::None, D::Down, 180.0f},
        {D::Right, D::Down, 225.0f},      {D::Right, D::None, 270.0f}, {D::Right, D::Up, 315.0f},
    };
    for (const Turn& t : turns)
        EXPECT_EQ(TouchController::StickRotation(t.horizontal, t.vertical), t.degrees)
            << int(t.horizontal) << " " << int(t.vertical);
}

// ---- the kit on a real canvas

// Three sprites told apart by their width in pixels.
engine::Sprite Marked(float width) { return engine::Sprite(engine::kWhiteTexture, {0, 0, width, 1}); }
constexpr float kDefaultMark = 1, kDirectionMark = 2, kPressMark = 3;

// 1280 × 720, one overlay canvas at scale 1: the stick's area is the left half of the screen, the
// button's the right half.
class Kit : public ::testing::Test {
protected:
    engine::Engine engine;
    engine::CaptureSink log;
    TouchController* touch = nullptr;
    GameController* pad = nullptr;

    static constexpr Vector2 kStick{320, 360};
    static constexpr Vector2 kButton{960, 360};

    void Build(std::function<void(TouchController&)> setUpTouch = {},
               std::function<void(GameController&)> setUpPad = {}) {
        engine.SetScreenSize(1280, 720);
        engine.SetSceneList({{"Kit", [=, this](engine::Scene& scene) {
                                  engine::Canvas& canvas = Scenes::MakeOverlayCanvas(scene, {.name = "Canvas"});
                                  engine::GameObject& object = Rect(canvas, "Pad", {0, 0}, {1, 1});
                                  engine::GameObject& controls = Rect(object, "Controls", {0, 0}, {1, 1});
                                  Area(controls, "Handle", {0, 0}, {0.5f, 1});
                                  Area(controls, "Trigger", {0.5f, 0}, {1, 1});
                                  object.Add<TouchController>([&](TouchController& t) {
                                      t.spriteHandleDefault = Marked(kDefaultMark);
                                      t.spriteHandleDirection = Marked(kDirectionMark);
                                      t.spriteTriggerPress = Marked(kPressMark);
                                      if (setUpTouch) setUpTouch(t);
                                  });
                                  object.Add<GameController>([&](GameController& g) {
                                      if (setUpPad) setUpPad(g);
                                  });
                              }}});
        engine.LoadScene("Kit");
        Step();
        touch = engine.FindObjectOfType<TouchController>();
        pad = engine.FindObjectOfType<GameController>();
        ASSERT_NE(touch, nullptr);
        ASSERT_NE(pad, nullptr);
    }
    static engine::GameObject& Rect(engine::Into parent, const std::string& name, Vector2 min, Vector2 max) {
        engine::GameObject& o = Scenes::MakeObject(parent, {.name = name});
        o.Add<engine::RectTransform>([&](engine::RectTransform& r) {
            r.anchorMin = min;
            r.anchorMax = max;
            r.sizeDelta = {0, 0};
        });
        return o;
    }
    static void Area(engine::Into controls, const std::string& name, Vector2 min, Vector2 max) {
        engine::GameObject& area = Rect(controls, name, min, max);
        area.Add<engine::Image>([](engine::Image& i) { i.color = engine::Color(1, 1, 1, 0.1f); });
        engine::GameObject& skin = Scenes::MakeObject(area, {.name = name + "Skin"});
        skin.Add<engine::RectTransform>();
        skin.Add<engine::Image>([](engine::Image& i) { i.raycastTarget = false; });
        area.Add<TouchInput>();
    }

    void Step() { engine.Step(1.0 / 60.0); }
    void Finger(int id, TouchPhase phase, Vector2 at) {
        engine.Input().TouchEvent(id, phase, at);
        Step();
    }
    void KeyDown(Key key) {
        engine.Input().Key(key, true);
        Step();
    }
    void KeyUp(Key key) {
        engine.Input().Key(key, false);
        Step();
    }
    engine::Image& Skin(const std::string& area) {
        return *engine.FindObject(area)->GetTransform().GetChild(0)->GetGameObject().GetComponent<engine::Image>();
    }
    bool Shown(const std::string& area) { return Skin(area).GetGameObject().ActiveInHierarchy(); }
    float ShownMark(const std::string& area) { return Skin(area).sprite ? Skin(area).sprite->pixelRect.width : 0; }
    float ShownTurn(const std::string& area) { return Skin(area).GetTransform().LocalEulerAngles().z; }
};

TEST_F(Kit, TheControlsAreSetUpOnTheFirstFrameAndHiddenUntilTouched) {
    Build([](TouchController& t) {
        t.size = {120, 80};
        t.color = {255, 0, 51, 102};
    });
    EXPECT_EQ(pad->version, "1.0.1");
    EXPECT_TRUE(pad->active);
    EXPECT_FALSE(pad->spaceAndUp);
    EXPECT_EQ(pad->touchController.Get(), touch);
    EXPECT_EQ(touch->inputHandle->GetGameObject().Name(), "Handle");
    EXPECT_EQ(touch->inputTrigger->GetGameObject().Name(), "Trigger");
    for (const char* area : {"Handle", "Trigger"}) {
        EXPECT_FALSE(Shown(area)) << area;
        EXPECT_EQ(Skin(area).GetGameObject().GetComponent<engine::RectTransform>()->sizeDelta, Vector2(120, 80));
        EXPECT_EQ(Skin(area).color, engine::Color(1, 0, 0.2f, 0.4f)) << area;
    }
}

TEST_F(Kit, AStillTouchShowsTheDefaultStickAndADragTurnsTheDirectionImage) {
    Build([](TouchController& t) { t.handle = Handle::Rosette; });
    Finger(0, TouchPhase::Began, kStick);
    EXPECT_TRUE(touch->inputHandle->active);
    EXPECT_EQ(touch->angle, -1);
    EXPECT_EQ(pad->horizontal, GameController::Direction::None);
    EXPECT_EQ(pad->vertical, GameController::Direction::None);
    ASSERT_TRUE(Shown("Handle"));
    EXPECT_EQ(ShownMark("Handle"), kDefaultMark);
    EXPECT_NEAR(ShownTurn("Handle"), 0, 1e-3f);
    EXPECT_EQ(Vector2(Skin("Handle").GetTransform().Position()), kStick);

    // 30 degrees right of up: up and right at once, the image turned to point up-right.
    const Vector2 at = kStick + Vector2(100 * std::sin(glm::radians(30.0f)), 100 * std::cos(glm::radians(30.0f)));
    Finger(0, TouchPhase::Moved, at);
    EXPECT_NEAR(touch->angle, 30, 1e-3f);
    EXPECT_EQ(pad->horizontal, GameController::Direction::Right);
    EXPECT_EQ(pad->vertical, GameController::Direction::Up);
    EXPECT_EQ(ShownMark("Handle"), kDirectionMark);
    const engine::Vector3 pointsTo = Skin("Handle").GetTransform().Rotation() * engine::Vector3(0, 1, 0);
    EXPECT_NEAR(pointsTo.x, 0.7071f, 1e-3f);
    EXPECT_NEAR(pointsTo.y, 0.7071f, 1e-3f);
    EXPECT_NEAR(std::fmod(ShownTurn("Handle") + 360, 360.0f), 315, 1e-2f);
    // The image stays at the touch-down point, however far the finger goes.
    EXPECT_EQ(Vector2(Skin("Handle").GetTransform().Position()), kStick);

    Finger(0, TouchPhase::Ended, at);
    EXPECT_FALSE(touch->inputHandle->active);
    EXPECT_FALSE(Shown("Handle"));
    EXPECT_EQ(pad->horizontal, GameController::Direction::None);
    EXPECT_EQ(touch->inputHandle->origin, kStick);
    EXPECT_EQ(touch->inputHandle->position, at);
}

TEST_F(Kit, AStraightDragRightReadsRightUnderEveryLayoutButVertical) {
    for (Handle layout : {Handle::Horizontal, Handle::Vertical, Handle::Cross, Handle::Rosette}) {
        SCOPED_TRACE(Name(layout));
        if (!touch) Build();
        touch->handle = layout;
        Finger(0, TouchPhase::Began, kStick);
        Finger(0, TouchPhase::Moved, kStick + Vector2(90, 0));
        const auto expected =
            layout == Handle::Vertical ? GameController::Direction::None : GameController::Direction::Right;
        EXPECT_EQ(pad->horizontal, expected);
        EXPECT_EQ(pad->vertical, GameController::Direction::None);
        // Vertical reads nothing from it, so its stick shows the default image.
        EXPECT_EQ(ShownMark("Handle"), layout == Handle::Vertical ? kDefaultMark : kDirectionMark);
        Finger(0, TouchPhase::Ended, kStick + Vector2(90, 0));
    }
}

TEST_F(Kit, KeysAndTouchesMergeLeftOverRightAndUpOverDown) {
    Build();
    // The stick held to the right, the left arrow held too: left wins.
    Finger(0, TouchPhase::Began, kStick);
    Finger(0, TouchPhase::Moved, kStick + Vector2(90, 0));
    EXPECT_EQ(pad->horizontal, GameController::Direction::Right);
    KeyDown(Key::LeftArrow);
    EXPECT_EQ(pad->horizontal, GameController::Direction::Left);
    KeyUp(Key::LeftArrow);
    EXPECT_EQ(pad->horizontal, GameController::Direction::Right);
    // The stick held down, the up arrow held: up wins; the down arrow with a stick up: up.
    Finger(0, TouchPhase::Moved, kStick + Vector2(0, -90));
    EXPECT_EQ(pad->vertical, GameController::Direction::Down);
    KeyDown(Key::UpArrow);
    EXPECT_EQ(pad->vertical, GameController::Direction::Up);
    KeyUp(Key::UpArrow);
    Finger(0, TouchPhase::Moved, kStick + Vector2(0, 90));
    KeyDown(Key::DownArrow);
    EXPECT_EQ(pad->vertical, GameController::Direction::Up);
    Finger(0, TouchPhase::Ended, kStick + Vector2(0, 90));
    EXPECT_EQ(pad->vertical, GameController::Direction::Down);
    KeyUp(Key::DownArrow);
    // Both arrow keys alone: left over right, up over down.
    engine.Input().Key(Key::RightArrow, true);
    engine.Input().Key(Key::LeftArrow, true);
    engine.Input().Key(Key::DownArrow, true);
    engine.Input().Key(Key::UpArrow, true);
    Step();
    EXPECT_EQ(pad->horizontal, GameController::Direction::Left);
    EXPECT_EQ(pad->vertical, GameController::Direction::Up);
    engine.Input().Key(Key::LeftArrow, false);
    engine.Input().Key(Key::UpArrow, false);
    Step();
    EXPECT_EQ(pad->horizontal, GameController::Direction::Right);
    EXPECT_EQ(pad->vertical, GameController::Direction::Down);
}

TEST_F(Kit, TheSpaceBarActsForOneFrameWhileTheButtonAndTheUpArrowActWhileHeld) {
    Build();
    std::vector<GameController::Action> seen;
    auto frames = [&](int n) {
        seen.clear();
        for (int i = 0; i < n; ++i) {
            Step();
            seen.push_back(pad->action);
        }
    };
    using A = GameController::Action;
    engine.Input().Key(Key::Space, true);
    frames(3);
    EXPECT_EQ(seen, (std::vector<A>{A::Press, A::Release, A::Release}));
    engine.Input().Key(Key::Space, false);
    Step();

    // Without spaceAndUp the up arrow only steers.
    engine.Input().Key(Key::UpArrow, true);
    frames(2);
    EXPECT_EQ(seen, (std::vector<A>{A::Release, A::Release}));
    pad->spaceAndUp = true;
    frames(3);
    EXPECT_EQ(seen, (std::vector<A>{A::Press, A::Press, A::Press}));
    EXPECT_EQ(pad->vertical, GameController::Direction::Up);
    engine.Input().Key(Key::UpArrow, false);
    frames(1);
    EXPECT_EQ(seen, std::vector<A>{A::Release});

    engine.Input().TouchEvent(3, TouchPhase::Began, kButton);
    frames(3);
    EXPECT_EQ(seen, (std::vector<A>{A::Press, A::Press, A::Press}));
    EXPECT_EQ(touch->action, TouchAction::Press);
    EXPECT_EQ(ShownMark("Trigger"), kPressMark);
    EXPECT_EQ(Vector2(Skin("Trigger").GetTransform().Position()), kButton);
    engine.Input().TouchEvent(3, TouchPhase::Ended, kButton);
    frames(1);
    EXPECT_EQ(seen, std::vector<A>{A::Release});
    EXPECT_FALSE(Shown("Trigger"));
}

TEST_F(Kit, StickAndButtonAreHeldByTwoFingersAndAThirdOnAHeldAreaChangesNothing) {
    Build();
    Finger(4, TouchPhase::Began, kStick);
    Finger(7, TouchPhase::Began, kButton);
    Finger(4, TouchPhase::Moved, kStick + Vector2(0, -90));
    EXPECT_EQ(pad->vertical, GameController::Direction::Down);
    EXPECT_EQ(pad->action, GameController::Action::Press);
    // A third finger landing on the held stick neither moves its centre nor takes it over.
    Finger(9, TouchPhase::Began, kStick + Vector2(-200, -200));
    Finger(9, TouchPhase::Moved, kStick + Vector2(-300, -200));
    EXPECT_EQ(touch->inputHandle->origin, kStick);
    EXPECT_EQ(pad->vertical, GameController::Direction::Down);
    EXPECT_EQ(pad->horizontal, GameController::Direction::None);
    Finger(9, TouchPhase::Ended, kStick + Vector2(-300, -200));
    EXPECT_TRUE(touch->inputHandle->active);
    // The first finger lets go of the stick; the button is still held by the second.
    Finger(4, TouchPhase::Ended, kStick + Vector2(0, -90));
    EXPECT_FALSE(touch->inputHandle->active);
    EXPECT_EQ(pad->vertical, GameController::Direction::None);
    EXPECT_EQ(pad->action, GameController::Action::Press);
    Finger(7, TouchPhase::Ended, kButton);
    EXPECT_EQ(pad->action, GameController::Action::Release);
}

TEST_F(Kit, AnInactiveControllerReadsNothing) {
    Build({}, [](GameController& g) { g.active = false; });
    engine.Input().Key(Key::LeftArrow, true);
    engine.Input().Key(Key::Space, true);
    engine.Input().TouchEvent(0, TouchPhase::Began, kButton);
    Step();
    EXPECT_EQ(pad->horizontal, GameController::Direction::None);
    EXPECT_EQ(pad->action, GameController::Action::Release);
    // The touch controls still follow the finger; only the merge is held back.
    EXPECT_EQ(touch->action, TouchAction::Press);
    pad->active = true;
    Step();
    EXPECT_EQ(pad->horizontal, GameController::Direction::Left);
    EXPECT_EQ(pad->action, GameController::Action::Press);
}

TEST_F(Kit, ADisabledStickOrButtonIsSwitchedOffAndTheKeysAloneSteer) {
    struct Case {
        Handle handle;
        Trigger trigger;
    };
    for (const Case c : {Case{Handle::Disabled, Trigger::Enabled}, Case{Handle::Cross, Trigger::Disabled}}) {
        SCOPED_TRACE(Name(c.handle));
        Build([&](TouchController& t) {
            t.handle = c.handle;
            t.trigger = c.trigger;
        });
        EXPECT_EQ(touch->inputHandle->GetGameObject().ActiveSelf(), c.handle != Handle::Disabled);
        EXPECT_EQ(touch->inputTrigger->GetGameObject().ActiveSelf(), c.trigger != Trigger::Disabled);
        // Touches on both areas, dragged left, with the right arrow and the space bar.
        engine.Input().TouchEvent(0, TouchPhase::Began, kStick);
        engine.Input().TouchEvent(1, TouchPhase::Began, kButton);
        Step();
        engine.Input().TouchEvent(0, TouchPhase::Moved, kStick - Vector2(90, 0));
        Step();
        const bool stick = c.handle != Handle::Disabled, button = c.trigger != Trigger::Disabled;
        EXPECT_EQ(pad->horizontal, stick ? GameController::Direction::Left : GameController::Direction::None);
        EXPECT_EQ(pad->action, button ? GameController::Action::Press : GameController::Action::Release);
        engine.Input().Key(Key::RightArrow, true);
        engine.Input().Key(Key::Space, true);
        Step();
        EXPECT_EQ(pad->horizontal, stick ? GameController::Direction::Left : GameController::Direction::Right);
        EXPECT_EQ(pad->action, GameController::Action::Press);
        engine.Input().Key(Key::RightArrow, false);
        engine.Input().Key(Key::Space, false);
        engine.Input().TouchEvent(0, TouchPhase::Ended, kStick);
        engine.Input().TouchEvent(1, TouchPhase::Ended, kButton);
        Step();
    }
}

TEST_F(Kit, InAWebBuildTheOnScreenControlsAreSwitchedOff) {
    Halvorn::Core::AppPlatformTestSeam web(Halvorn::Core::AppPlatform::Flavour::WebGL);
    Build();
    EXPECT_FALSE(engine.FindObject("Canvas")->GetTransform().GetChild(0)->GetChild(0)->GetGameObject().ActiveSelf());
    Finger(0, TouchPhase::Began, kButton);
    EXPECT_FALSE(touch->inputTrigger->active);
    EXPECT_EQ(pad->action, GameController::Action::Release);
    KeyDown(Key::Space);
    EXPECT_EQ(pad->action, GameController::Action::Press);
}

// ---- the tutorial

class Tutorial : public ::testing::Test {
protected:
    engine::Engine engine;
    engine::CaptureSink log;
    GameController* pad = nullptr;

    void Build(HowTo::Scene scene, bool withAnimation = true) {
        engine.SetSceneList({{"Lesson", [=](engine::Scene& s) {
                                  engine::GameObject& kit = Scenes::MakeObject(s, {.name = "Pad"});
                                  kit.Add<GameController>([](GameController& g) { g.active = false; });
                                  engine::GameObject& overlay = Scenes::MakeObject(s, {.name = "HowTo"});
                                  if (withAnimation) {
                                      overlay.Add<engine::Animator>([](engine::Animator& a) {
                                          for (const char* name : {HowTo::TouchOverland, HowTo::KeyboardOverland,
                                                                   HowTo::TouchWater, HowTo::KeyboardWater}) {
                                              engine::AnimatorState state;
                                              state.name = name;
                                              state.clip.events.push_back({0.5f, HowTo::FinishedMessage, ""});
                                              a.AddState(std::move(state));
                                          }
                                      });
                                  }
                                  overlay.Add<HowTo>([=](HowTo& h) { h.scene = scene; });
                              }}});
        engine.LoadScene("Lesson");
        engine.Step(1.0 / 60.0);
        pad = engine.FindObjectOfType<GameController>();
    }
    HowTo* Overlay() { return engine.FindObjectOfType<HowTo>(); }
};

TEST_F(Tutorial, EachTutorialAndVariantPlaysItsStateAndReleasesTheControllerAtItsEnd) {
    struct Case {
        HowTo::Scene scene;
        bool mobile;
        const char* state;
    };
    for (const Case c :
         {Case{HowTo::Scene::Overland, true, "TouchOverland"}, Case{HowTo::Scene::Overland, false, "KeyboardOverland"},
          Case{HowTo::Scene::Water, true, "TouchWater"}, Case{HowTo::Scene::Water, false, "KeyboardWater"}}) {
        SCOPED_TRACE(c.state);
        Build(c.scene);
        Overlay()->PlayScene(c.mobile);
        EXPECT_TRUE(Overlay()->GetComponent<engine::Animator>()->IsInState(c.state));
        engine.Step(0.25);
        EXPECT_FALSE(pad->active);
        ASSERT_NE(Overlay(), nullptr);
        for (int i = 0; i < 20 && Overlay(); ++i) engine.Step(1.0 / 60.0);
        EXPECT_TRUE(pad->active);
        EXPECT_EQ(engine.FindObject("HowTo"), nullptr);
    }
}

TEST_F(Tutorial, ADisabledTutorialReleasesAtOnceAndRemovesTheOverlay) {
    Build(HowTo::Scene::Disabled);
    engine::GameObject& overlay = Overlay()->GetGameObject();
    Overlay()->PlayScene(true);
    EXPECT_TRUE(pad->active);
    EXPECT_TRUE(overlay.IsDestroyed());
    engine.Step(1.0 / 60.0);
    EXPECT_EQ(engine.FindObject("HowTo"), nullptr);
}

TEST_F(Tutorial, ATutorialWithoutItsAnimationDoesNotLockTheControlsForGood) {
    Build(HowTo::Scene::Water, false);
    Overlay()->PlayScene(false);
    EXPECT_TRUE(pad->active);
    EXPECT_TRUE(log.ContainsPart("HowTo has no animation \"KeyboardWater\""));
}

}  // namespace
