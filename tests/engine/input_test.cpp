#include "engine/engine.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// What a component sees of the input during Update.
class InputReader : public Component {
public:
    bool down = false, held = false, up = false, keyDown = false, key = false, keyUp = false;
    int touches = 0;
    Touch first;
    Vector2 mouse{0, 0};
    void Update() override {
        down = engine::Input::GetMouseButtonDown(0);
        held = engine::Input::GetMouseButton(0);
        up = engine::Input::GetMouseButtonUp(0);
        keyDown = engine::Input::GetKeyDown(Key::Escape);
        key = engine::Input::GetKey(Key::Escape);
        keyUp = engine::Input::GetKeyUp(Key::Escape);
        touches = engine::Input::TouchCount();
        first = engine::Input::GetTouch(0);
        mouse = engine::Input::MousePosition();
    }
};

}  // namespace

TEST(Input, ThisFrameFlagsLastOneFrameAndHeldStateLastsUntilRelease) {
    Engine engine;
    auto& r = engine.CreateObject("R").AddComponent<InputReader>();
    InputState& in = engine.Input();
    struct Frame {
        bool press, release;
        bool down, held, up;
    };
    // Events are fed between frames and read during the next one.
    const Frame frames[] = {
        {true, false, true, true, false},    {false, false, false, true, false}, {false, true, false, false, true},
        {false, false, false, false, false}, {true, true, true, false, true},  // a click inside one frame shows both
                                                                               // edges
    };
    int n = 0;
    for (const Frame& f : frames) {
        if (f.press) {
            in.MouseButton(0, true);
            in.Key(Key::Escape, true);
        }
        if (f.release) {
            in.MouseButton(0, false);
            in.Key(Key::Escape, false);
        }
        engine.Step(0.1);
        ++n;
        EXPECT_EQ(r.down, f.down) << "frame " << n;
        EXPECT_EQ(r.held, f.held) << "frame " << n;
        EXPECT_EQ(r.up, f.up) << "frame " << n;
        EXPECT_EQ(r.keyDown, f.down) << "frame " << n;
        EXPECT_EQ(r.key, f.held) << "frame " << n;
        EXPECT_EQ(r.keyUp, f.up) << "frame " << n;
    }
    in.MouseButton(7, true);  // out of range: ignored
    EXPECT_FALSE(in.GetMouseButton(7));
}

TEST(Input, TouchPhasesAndTheFirstFingerDrivingTheMouse) {
    Engine engine;
    auto& r = engine.CreateObject("R").AddComponent<InputReader>();
    InputState& in = engine.Input();

    in.TouchEvent(3, TouchPhase::Began, {10, 20});
    in.TouchEvent(3, TouchPhase::Moved, {12, 25});  // still Began in the frame it started
    in.TouchEvent(4, TouchPhase::Began, {300, 300});
    engine.Step(0.1);
    EXPECT_EQ(r.touches, 2);
    EXPECT_TRUE(r.down);
    EXPECT_EQ(r.mouse, Vector2(12, 25));  // the second finger does not move the mouse
    EXPECT_EQ(r.first.phase, TouchPhase::Began);
    EXPECT_EQ(r.first.deltaPosition, Vector2(2, 5));
    ASSERT_TRUE(in.FindTouch(4).has_value());
    EXPECT_EQ(in.FindTouch(4)->position, Vector2(300, 300));
    EXPECT_FALSE(in.FindTouch(9).has_value());

    engine.Step(0.1);
    EXPECT_EQ(r.first.phase, TouchPhase::Stationary);
    EXPECT_EQ(r.first.deltaPosition, Vector2(0, 0));
    EXPECT_TRUE(r.held);

    in.TouchEvent(3, TouchPhase::Moved, {20, 30});
    in.TouchEvent(9, TouchPhase::Moved, {0, 0});  // unknown finger: ignored
    engine.Step(0.1);
    EXPECT_EQ(r.first.phase, TouchPhase::Moved);
    EXPECT_EQ(r.touches, 2);

    in.TouchEvent(3, TouchPhase::Ended, {20, 30});
    engine.Step(0.1);
    EXPECT_TRUE(r.up);
    EXPECT_EQ(r.first.phase, TouchPhase::Ended);
    engine.Step(0.1);
    EXPECT_EQ(r.touches, 1);  // an ended touch is gone the frame after
    EXPECT_EQ(r.first.fingerId, 4);
    EXPECT_EQ(r.first.phase, TouchPhase::Stationary);
    EXPECT_FALSE(in.FindTouch(3).has_value());
    EXPECT_EQ(in.GetTouch(5).fingerId, 0);  // out of range reads as an empty touch
}

TEST(Input, TypedTextLastsOneFrame) {
    Engine engine;
    InputState& in = engine.Input();
    in.TextInput("ž");
    in.TextInput("a");
    EXPECT_EQ(in.TypedText(), "ža");
    in.Key(Key::A, true);
    EXPECT_TRUE(in.AnyKeyDown());
    engine.Step(0.1);
    EXPECT_EQ(in.TypedText(), "");
    EXPECT_FALSE(in.AnyKeyDown());
    EXPECT_TRUE(in.GetKey(Key::A));
}
