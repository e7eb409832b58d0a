// The intro jingle as the player meets it: which gestures skip it on which platform, what a skip
// during the short delay before the start does, and that however it ends the next scene is
// asked for once. The scenes here are small ones of the test's own, with the real root.
#include "halvorn/animations/jingle.h"
#include "halvorn/core/app_platform.h"
#include "halvorn/core/pomvik.h"

#include "engine/animator.h"
#include "engine/audio.h"
#include "engine/engine.h"
#include "engine/log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Halvorn::Animations::Jingle;
using Halvorn::Animations::JingleAnimationCallback;
using Halvorn::Core::AppPlatform;
using Halvorn::Core::AppPlatformTestSeam;
using Halvorn::Core::Pomvik;

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr float kClipLength = 1.0f;

struct IntroShape {
    bool withAnimator = true;
    bool lasting = false;  // the jingle's object survives the scene load, to see what it does after
};

class JingleTest : public ::testing::Test {
protected:
    void Begin(IntroShape shape = {}) {
        engine.SetSceneList({
            {"0 Start", [this, shape](engine::Scene& scene) { BuildStart(scene, shape); }},
            {"1 Next", [this](engine::Scene&) { ++nextBuilt; }},
            {"2 Later", [this](engine::Scene&) { ++laterBuilt; }},
        });
        engine.LoadScene(0);
        engine.Step(0);
    }

    void BuildStart(engine::Scene& scene, IntroShape shape) {
        engine::GameObject& object = engine.CreateObject(scene, "Jingle");
        object.Add<engine::AudioSource>(
            [](engine::AudioSource& s) { s.clip = engine::AudioClips::Load("sfx/jingle"); });
        // The animated object sits two levels down: the callback looks for the nearest jingle above.
        engine::GameObject& holder = engine.CreateObject("Logo", &object.GetTransform());
        engine::GameObject& animated = engine.CreateObject("Owl", &holder.GetTransform());
        if (shape.withAnimator) {
            animated.Add<engine::Animator>([](engine::Animator& a) {
                engine::AnimatorState state;
                state.name = "Jingle";
                state.clip.tracks.push_back(
                    engine::AnimationTrack::LocalScale("", {{0.0f, {0, 0, 0}}, {kClipLength, {1, 1, 1}}}));
                state.clip.events.push_back(
                    {.time = kClipLength, .function = "JingleComplete_Callback", .argument = ""});
                a.AddState(std::move(state));
            });
        }
        animated.Add<JingleAnimationCallback>();
        jingle = &object.Add<Jingle>();
        if (shape.lasting) engine.DontDestroyOnLoad(object);
        engine.CreateObject(scene, "Pomvik").Add<Pomvik>([](Pomvik& root) { root.applicationConfig.emplace(); });
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine.Step(kFrame);
    }
    void Seconds(double s) { Frames(int(s * 60.0 + 0.5)); }

    // One frame each: the input changes, then the frame runs.
    void Mouse(bool pressed) {
        engine.Input().MouseButton(0, pressed);
        Frames(1);
    }
    void Space(bool pressed) {
        engine.Input().Key(engine::Key::Space, pressed);
        Frames(1);
    }
    void Finger(int id, engine::TouchPhase phase) {
        engine.Input().TouchEvent(id, phase, {100.0f + 50.0f * float(id), 100});
        Frames(1);
    }

    enum class Gesture { MouseButton, SpaceKey };
    void Press(Gesture g, bool pressed) { g == Gesture::MouseButton ? Mouse(pressed) : Space(pressed); }
    void PressHoldRelease(Gesture gesture) {
        Seconds(0.3);
        ExpectPlaying("before the gesture");
        Press(gesture, true);
        Seconds(0.3);
        ExpectPlaying("pressed and held");
        Press(gesture, false);
        ExpectEndedNow("released");
        ExpectNextSceneOnce();
    }

    const engine::SilentAudioBackend& Heard() {
        return dynamic_cast<const engine::SilentAudioBackend&>(engine.Audio().Backend());
    }
    std::string Active() const { return engine.ActiveScene() ? engine.ActiveScene()->Name() : ""; }
    engine::Animator* Anim() const { return engine.FindObjectOfType<engine::Animator>(); }
    engine::AudioSource* Sound() const { return engine.FindObjectOfType<engine::AudioSource>(); }

    // The jingle is playing: its animation runs and its tune sounds, and nothing has moved on.
    void ExpectPlaying(const std::string& when) {
        ASSERT_EQ(Active(), "0 Start") << when;
        engine::Animator* animator = Anim();
        engine::AudioSource* sound = Sound();
        ASSERT_TRUE(animator && sound) << when;
        EXPECT_TRUE(animator->IsPlaying()) << when;
        EXPECT_TRUE(animator->IsInState("Jingle")) << when;
        EXPECT_TRUE(sound->IsPlaying()) << when;
        EXPECT_FALSE(engine.HasPendingLoad()) << when;
    }
    // The jingle ended in the frame just run: sound and animation stopped, the next scene asked for.
    void ExpectEndedNow(const std::string& when) {
        engine::Animator* animator = Anim();
        engine::AudioSource* sound = Sound();
        ASSERT_TRUE(animator && sound) << when << ": the jingle is gone already";
        EXPECT_FALSE(animator->IsPlaying()) << when;
        EXPECT_FALSE(sound->IsPlaying()) << when;
        EXPECT_TRUE(engine.HasPendingLoad()) << when;
        Frames(1);
        EXPECT_EQ(Active(), "1 Next") << when;
    }
    // However long one waits afterwards, the next scene came once and nothing came after it.
    void ExpectNextSceneOnce() {
        Seconds(kClipLength + 1.0);
        EXPECT_EQ(nextBuilt, 1);
        EXPECT_EQ(laterBuilt, 0);
        EXPECT_EQ(Active(), "1 Next");
    }

    engine::CaptureSink log;
    engine::Engine engine;
    Jingle* jingle = nullptr;
    int nextBuilt = 0;
    int laterBuilt = 0;
};

TEST_F(JingleTest, StartsAMomentAfterPlayAndEndsByItsOwnEndEventAsASkipDoes) {
    Begin();
    ASSERT_EQ(jingle->animator.Get(), Anim()) << "the animator below the jingle is found";
    ASSERT_EQ(jingle->audioSource.Get(), Sound());
    // The root played it at once; the start waits a moment.
    Frames(3);
    EXPECT_FALSE(Anim()->IsPlaying());
    EXPECT_EQ(Heard().StartCount(), 0u);
    Seconds(0.1);
    ExpectPlaying("after the delay");
    EXPECT_EQ(Heard().StartCount(), 1u);

    // The clip runs to its end; its last event reaches the callback two levels down by name.
    Seconds(kClipLength - 0.1);
    ExpectPlaying("just before the end");
    while (!engine.HasPendingLoad() && Active() == "0 Start" && engine.Time().time < 3.0) Frames(1);
    ASSERT_NE(Anim(), nullptr);
    EXPECT_TRUE(Anim()->IsInState("Jingle"));
    ExpectEndedNow("at the end event");
    ExpectNextSceneOnce();
    EXPECT_FALSE(log.ContainsPart("has no receiver"));
}

// On the desktop a press, held as long as one likes, does not skip; the release does.
TEST_F(JingleTest, OnTheDesktopAMouseReleaseSkipsAndAPressDoesNot) {
    Begin();
    PressHoldRelease(Gesture::MouseButton);
}

TEST_F(JingleTest, OnTheDesktopASpaceReleaseSkipsAndAPressDoesNot) {
    Begin();
    PressHoldRelease(Gesture::SpaceKey);
}

TEST_F(JingleTest, ASkipDuringTheDelayCancelsTheStartAndMovesOnAtOnce) {
    const AppPlatformTestSeam phone(AppPlatform::Flavour::Mobile);
    Begin(IntroShape{.lasting = true});
    Finger(0, engine::TouchPhase::Began);
    Finger(0, engine::TouchPhase::Ended);
    ASSERT_LT(engine.Time().time, 0.1) << "the touch ended before the start";
    EXPECT_TRUE(engine.HasPendingLoad()) << "the next scene is asked for at once";
    EXPECT_FALSE(engine.IsScheduled(*jingle, "PlayAfterDelay"));
    // The jingle's object lasts here, so a start that was not cancelled would still show.
    Seconds(0.5);
    EXPECT_EQ(Active(), "1 Next");
    ASSERT_NE(Anim(), nullptr);
    EXPECT_EQ(Anim()->CurrentStateName(), "") << "the animation never began";
    EXPECT_EQ(Heard().StartCount(), 0u) << "the tune never began";
    ExpectNextSceneOnce();
}

TEST_F(JingleTest, OnAPhoneOnlyTheFirstFingerEndingSkips) {
    const AppPlatformTestSeam phone(AppPlatform::Flavour::Mobile);
    Begin();
    Seconds(0.3);
    ExpectPlaying("before any touch");

    Finger(0, engine::TouchPhase::Began);
    Finger(1, engine::TouchPhase::Began);
    Finger(0, engine::TouchPhase::Moved);
    Finger(1, engine::TouchPhase::Ended);
    ExpectPlaying("a second finger lifted while the first stays down");
    // The desktop's gestures mean nothing on a phone.
    Space(true);
    Space(false);
    ExpectPlaying("Space released");

    Finger(0, engine::TouchPhase::Ended);
    ExpectEndedNow("the first finger lifted");
    ExpectNextSceneOnce();
}

TEST_F(JingleTest, AfterTheEndNoGestureAndNoSecondPlayDoAnything) {
    Begin(IntroShape{.lasting = true});
    Seconds(0.5);
    Mouse(true);
    Mouse(false);
    ExpectEndedNow("released");
    const uint64_t starts = Heard().StartCount();

    // The jingle's object is still there, but it no longer listens or plays.
    for (int round = 0; round < 3; ++round) {
        Mouse(true);
        Mouse(false);
        Space(true);
        Space(false);
    }
    jingle->Play();
    jingle->JingleComplete_Callback();
    Seconds(kClipLength + 0.5);
    EXPECT_EQ(Heard().StartCount(), starts);
    ASSERT_NE(Anim(), nullptr);
    EXPECT_FALSE(Anim()->IsPlaying());
    ExpectNextSceneOnce();
}

TEST_F(JingleTest, BeforePlayAReleaseAlreadyEndsIt) {
    // A web build's root waits for the page's start message; the player may not.
    const AppPlatformTestSeam web(AppPlatform::Flavour::WebGL);
    Begin();
    Seconds(0.5);
    EXPECT_EQ(Heard().StartCount(), 0u);
    EXPECT_FALSE(Anim()->IsPlaying());
    Mouse(true);
    Mouse(false);
    ExpectEndedNow("released before the page's message");
    // The page's message comes late: the start scene is gone and nothing plays.
    engine.QueueMessage("Pomvik", "ApplicationStart", "{}");
    ExpectNextSceneOnce();
    EXPECT_EQ(Heard().StartCount(), 0u);
}

TEST_F(JingleTest, AJingleWithoutAnimatorSaysSoAndStillMovesOn) {
    Begin(IntroShape{.withAnimator = false});
    EXPECT_TRUE(log.ContainsPart("has no animator"));
    Seconds(0.2);
    EXPECT_EQ(Active(), "1 Next") << "the program does not wait for a click that may never come";
    ExpectNextSceneOnce();
}

}  // namespace
