// The controller scene, played as a developer plays it: the opening tutorial holds the controls
// back, then the figure is steered with two thumbs on the stick and the button, or with the keys,
// and the buttons along the top switch the stick's layout.
#include "devscenes/controller_demo.h"
#include "devscenes/input_controller/game_controller.h"
#include "devscenes/input_controller/how_to.h"
#include "devscenes/input_controller/touch_controller.h"
#include "engine/animator.h"
#include "engine/input.h"
#include "engine/pointer_dispatch.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "game/scene_names.h"
#include "halvorn/core/app_platform.h"
#include "scenes/harness.h"
#include "support/png.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::Vector2;
using GameInputController::GameController;
using GameInputController::Handle;
using GameInputController::HowTo;
using GameInputController::TouchController;
using testing_support::GameApp;
using Direction = GameController::Direction;

// The stick's area is the left half of the screen below the top strip, the button's the right.
constexpr Vector2 kStick{320, 300};
constexpr Vector2 kButton{960, 300};

class ControllerScene : public ::testing::Test {
protected:
    explicit ControllerScene(GameApp::Picture picture = GameApp::Picture::None) : app({}, picture) {}

    void Start() {
        app.Start(names::ControllerScene);
        ASSERT_EQ(app.ActiveScene(), names::ControllerScene);
        pad = app.Find(names::GameControllerObject)->GetComponent<GameController>();
        touch = app.Find(names::GameControllerObject)->GetComponent<TouchController>();
        figure = app.Find(names::ControllerFigure)->GetComponent<ControllerFigure>();
    }
    // Ends the opening tutorial as its animation's end does.
    void SkipTutorial() {
        app.Frames(1);
        ASSERT_NE(app.Engine().FindObjectOfType<HowTo>(), nullptr);
        app.Engine().FindObjectOfType<HowTo>()->HowToFinished();
        app.Frames(1);
        ASSERT_TRUE(pad->active);
    }
    float FigureX() const { return figure->GetTransform().Position().x; }
    float FigureY() const { return figure->GetTransform().Position().y; }

    GameApp app;
    GameController* pad = nullptr;
    TouchController* touch = nullptr;
    ControllerFigure* figure = nullptr;
};

TEST_F(ControllerScene, TheOpeningTutorialHoldsTheControlsBackUntilItsAnimationEnds) {
    Start();
    app.Frames(1);
    // On the desktop the keyboard tutorial plays first.
    auto* howTo = app.Engine().FindObjectOfType<HowTo>();
    ASSERT_NE(howTo, nullptr);
    EXPECT_TRUE(howTo->GetComponent<engine::Animator>()->IsInState(HowTo::KeyboardOverland));
    const float x = FigureX();
    app.Engine().Input().Key(engine::Key::RightArrow, true);
    app.Step(1.0);
    EXPECT_FALSE(pad->active);
    EXPECT_EQ(pad->horizontal, Direction::None);
    EXPECT_EQ(FigureX(), x);
    app.Step(2.7);
    EXPECT_EQ(app.Find(names::HowToOverlay), nullptr);
    EXPECT_TRUE(pad->active);
    EXPECT_EQ(pad->horizontal, Direction::Right);
    EXPECT_GT(FigureX(), x);
}

TEST_F(ControllerScene, TwoFingersAtOnceSteerWithTheStickAndHopWithTheButton) {
    Start();
    SkipTutorial();
    const float x = FigureX(), y = FigureY();
    app.TouchDown(1, kStick);
    app.TouchMove(1, kStick + Vector2(0, 40));
    app.TouchMove(1, kStick + Vector2(0, 90));
    EXPECT_EQ(pad->vertical, Direction::Up);
    // The second finger goes down on the button while the first holds the stick up.
    app.TouchDown(2, kButton);
    EXPECT_EQ(pad->action, GameController::Action::Press);
    EXPECT_EQ(pad->vertical, Direction::Up);
    app.Frames(6);
    EXPECT_TRUE(figure->Hopping());
    EXPECT_GT(figure->body->GetTransform().LocalPosition().y, 0.1f);
    EXPECT_TRUE(touch->inputHandle->active);
    EXPECT_TRUE(touch->inputTrigger->active);
    EXPECT_GT(FigureY(), y);
    EXPECT_EQ(FigureX(), x);
    // Lifting the first finger lets go of the stick only.
    app.TouchUp(1, kStick + Vector2(0, 90));
    EXPECT_EQ(pad->vertical, Direction::None);
    EXPECT_EQ(pad->action, GameController::Action::Press);
    app.TouchMove(2, kButton + Vector2(30, 0));
    EXPECT_EQ(pad->action, GameController::Action::Press);
    app.TouchUp(2, kButton + Vector2(30, 0));
    EXPECT_EQ(pad->action, GameController::Action::Release);
    EXPECT_FALSE(touch->inputTrigger->active);

    // Other fingers press only while the controls are about: the game's scenes play with one.
    EXPECT_TRUE(app.Engine().Pointer().MultiTouch());
    app.Engine().LoadScene(names::HomeScene);
    app.Frames(1);
    EXPECT_FALSE(app.Engine().Pointer().MultiTouch());
}

TEST_F(ControllerScene, TheLayoutButtonsLetEveryReadingBeTriedOnTheSameDrag) {
    Start();
    SkipTutorial();
    struct Case {
        const char* button;
        Handle layout;
        Direction horizontal, vertical;
    };
    // A drag up and to the right at 45 degrees, under each layout in turn.
    for (const Case c : {Case{"Horizontal", Handle::Horizontal, Direction::Right, Direction::None},
                         Case{"Vertical", Handle::Vertical, Direction::None, Direction::Up},
                         Case{"Cross", Handle::Cross, Direction::None, Direction::None},
                         Case{"Rosette", Handle::Rosette, Direction::Right, Direction::Up}}) {
        SCOPED_TRACE(c.button);
        app.Click(c.button);
        EXPECT_EQ(touch->handle, c.layout);
        app.TouchDown(1, kStick);
        app.TouchMove(1, kStick + Vector2(60, 60));
        EXPECT_EQ(touch->angle, 45.0f);
        EXPECT_EQ(pad->horizontal, c.horizontal);
        EXPECT_EQ(pad->vertical, c.vertical);
        app.TouchUp(1, kStick + Vector2(60, 60));
    }
}

TEST_F(ControllerScene, EveryTutorialCanBeReplayedAndLocksTheControlsWhileItPlays) {
    Start();
    SkipTutorial();
    struct Case {
        const char* button;
        const char* state;
    };
    for (const Case c :
         {Case{"TouchOverlandButton", HowTo::TouchOverland}, Case{"KeyboardOverlandButton", HowTo::KeyboardOverland},
          Case{"TouchWaterButton", HowTo::TouchWater}, Case{"KeyboardWaterButton", HowTo::KeyboardWater}}) {
        SCOPED_TRACE(c.button);
        app.Click(c.button);
        auto* howTo = app.Engine().FindObjectOfType<HowTo>();
        ASSERT_NE(howTo, nullptr);
        EXPECT_TRUE(howTo->GetComponent<engine::Animator>()->IsInState(c.state));
        EXPECT_FALSE(pad->active);
        // The overlay takes presses: another tutorial button does nothing while one plays.
        app.Click("KeyboardWaterButton");
        EXPECT_EQ(app.Engine().FindObjectsOfType<HowTo>().size(), 1u);
        howTo->HowToFinished();
        app.Frames(1);
        EXPECT_TRUE(pad->active);
    }
}

TEST_F(ControllerScene, TheFirstSwimInThePondBringsTheWaterTutorialOnce) {
    Start();
    SkipTutorial();
    app.Engine().Input().Key(engine::Key::RightArrow, true);
    for (int i = 0; i < 240 && !figure->InWater(); ++i) app.Frames(1);
    ASSERT_TRUE(figure->InWater());
    app.Frames(1);
    auto* howTo = app.Engine().FindObjectOfType<HowTo>();
    ASSERT_NE(howTo, nullptr);
    EXPECT_TRUE(howTo->GetComponent<engine::Animator>()->IsInState(HowTo::KeyboardWater));
    EXPECT_FALSE(pad->active);
    EXPECT_NE(figure->body->sprite->texture, figure->walking->texture);
    howTo->HowToFinished();
    app.Frames(1);
    // Out of the water and back in: no second lesson.
    app.Engine().Input().Key(engine::Key::RightArrow, false);
    app.Engine().Input().Key(engine::Key::LeftArrow, true);
    app.Step(0.5);
    ASSERT_FALSE(figure->InWater());
    EXPECT_EQ(figure->body->sprite->texture, figure->walking->texture);
    app.Engine().Input().Key(engine::Key::LeftArrow, false);
    app.Engine().Input().Key(engine::Key::RightArrow, true);
    app.Step(0.5);
    ASSERT_TRUE(figure->InWater());
    EXPECT_EQ(app.Engine().FindObjectOfType<HowTo>(), nullptr);
    EXPECT_TRUE(pad->active);
}

TEST(ControllerSceneWeb, InAWebBuildOnlyTheKeysSteerAndNoTouchTutorialIsOffered) {
    Halvorn::Core::AppPlatformTestSeam web(Halvorn::Core::AppPlatform::Flavour::WebGL);
    GameApp app;
    app.Start(names::ControllerScene);
    engine::GameObject* object = app.Find(names::GameControllerObject);
    ASSERT_NE(object, nullptr);
    EXPECT_FALSE(object->GetTransform().GetChild(0)->GetGameObject().ActiveSelf());
    EXPECT_EQ(app.Find("TouchOverlandButton"), nullptr);
    EXPECT_EQ(app.Find("TouchWaterButton"), nullptr);
    EXPECT_NE(app.Find("KeyboardWaterButton"), nullptr);
    app.Frames(1);
    app.Engine().FindObjectOfType<HowTo>()->HowToFinished();
    auto* pad = object->GetComponent<GameController>();
    app.TouchDown(1, kStick);
    app.TouchMove(1, kStick + Vector2(-90, 0));
    EXPECT_EQ(pad->horizontal, Direction::None);
    app.TouchUp(1, kStick + Vector2(-90, 0));
    app.Engine().Input().Key(engine::Key::LeftArrow, true);
    app.Frames(1);
    EXPECT_EQ(pad->horizontal, Direction::Left);
}

class ControllerScenePicture : public ControllerScene {
protected:
    ControllerScenePicture() : ControllerScene(GameApp::Picture::Software) {}
};

TEST_F(ControllerScenePicture, TheStickShowsWhereTheFingerWentDownTurnedToTheDrag) {
    Start();
    SkipTutorial();
    app.Click("Rosette");
    // 30 degrees right of up: up and right together, the stick's arrow turned to up-right.
    app.TouchDown(1, kStick);
    app.TouchMove(1, kStick + Vector2(50, 86.6f));
    app.Frames(2);
    ASSERT_EQ(pad->horizontal, Direction::Right);
    ASSERT_EQ(pad->vertical, Direction::Up);
    const testing_support::TempDir folder;
    const std::string png = folder.File("controller.png");
    std::string error;
    ASSERT_TRUE(app.SaveScreenshot(png, &error)) << error;
    const auto picture = testing_support::ReadPng(png, &error);
    ASSERT_TRUE(picture) << error;
    // From the top: the stick's yellow knob is pushed towards up-right of the touch-down point
    // (320, 420 from the top), and not towards up-left; the ring's navy rim lies 92 pixels out.
    using testing_support::Rgba;
    const Rgba knob{255, 201, 60};
    const Vector2 pushed = Vector2(320, 720 - 300) + Vector2(20, -20);
    const Vector2 opposite = Vector2(320, 720 - 300) + Vector2(-20, -20);
    EXPECT_TRUE(picture->At(int(pushed.x), int(pushed.y)).Near(knob, 30)) << picture->At(int(pushed.x), int(pushed.y));
    EXPECT_FALSE(picture->At(int(opposite.x), int(opposite.y)).Near(knob, 30))
        << picture->At(int(opposite.x), int(opposite.y));
}

}  // namespace
