#include "engine/tween.h"

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/ui/graphic.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

using namespace engine;

namespace {

// Owns tweens and does nothing else; what the tweens write lands outside it.
class Owner : public Component {};

// Starts a tween from its Update, in a frame chosen by the test.
class Starter : public Component {
public:
    std::function<void()> onUpdate;
    void Update() override {
        if (onUpdate) std::exchange(onUpdate, nullptr)();
    }
};

class TweenTest : public ::testing::Test {
protected:
    Engine engine;
    TweenSystem& tweens = engine.Tweens();
    GameObject& object = engine.CreateObject("Fader");
    Owner& owner = object.AddComponent<Owner>();

    void Frames(int n, double seconds = 0.25) {
        for (int i = 0; i < n; ++i) engine.Step(seconds);
    }
    // A float tween from 0 to 1 whose every step lands in `out`.
    TweenHandle Unit(Object& by, float* out, TweenOptions options) {
        return tweens.Start(by, 0.0f, 1.0f, std::move(options), [out](float v) { *out = v; });
    }
};

// Values along the way are checked to within a ten-thousandth of the way (kNear for 0..1 ranges).
constexpr float kNear = 1e-4f;

}  // namespace

// ---- values along the way -------------------------------------------------------------

TEST_F(TweenTest, CurvesPassThroughTheirKnownValues) {
    struct Row {
        Ease ease;
        float quarter, half, threeQuarters;  // fraction of the way at 1/4, 1/2 and 3/4 of the time
    };
    const float s45 = std::sqrt(2.0f) / 2;  // sin and cos of 45 degrees
    const Row rows[] = {
        {Ease::Linear, 0.25f, 0.5f, 0.75f},
        {Ease::QuadIn, 0.0625f, 0.25f, 0.5625f},
        {Ease::QuadOut, 0.4375f, 0.75f, 0.9375f},
        {Ease::QuadInOut, 0.125f, 0.5f, 0.875f},
        {Ease::CubicIn, 0.015625f, 0.125f, 0.421875f},
        {Ease::CubicOut, 0.578125f, 0.875f, 0.984375f},
        {Ease::CubicInOut, 0.0625f, 0.5f, 0.9375f},
        {Ease::SineIn, 1 - std::cos(0.3926991f), 1 - s45, 1 - std::cos(1.1780972f)},
        {Ease::SineOut, std::sin(0.3926991f), s45, std::sin(1.1780972f)},
        {Ease::SineInOut, (1 - s45) / 2, 0.5f, (1 + s45) / 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(int(row.ease));
        float value = -1;
        // From 2 to 6 over 2 s: the value is 2 + 4 * fraction.
        tweens.Start(owner, 2.0f, 6.0f, {.duration = 2.0f, .ease = row.ease}, [&](float v) { value = v; });
        EXPECT_FLOAT_EQ(value, 2.0f) << "the start value shows at once";
        Frames(2);
        EXPECT_NEAR(value, 2 + 4 * row.quarter, 4 * kNear);
        Frames(2);
        EXPECT_NEAR(value, 2 + 4 * row.half, 4 * kNear);
        Frames(2);
        EXPECT_NEAR(value, 2 + 4 * row.threeQuarters, 4 * kNear);
        Frames(2);
        EXPECT_EQ(value, 6.0f) << "the end is the exact end value";
        EXPECT_EQ(tweens.RunningCount(), 0u);
    }
}

TEST_F(TweenTest, ColourTweenMovesEveryChannelAlongTheCurveIntoAnImage) {
    GameObject& panel = engine.CreateObject("Panel");
    Image& image = panel.AddComponent<Image>();
    image.color = Color(1.0f, 0.0f, 0.5f, 0.0f);
    const Color black(0, 0, 0, 1);
    tweens.To(image, &Image::color, black, {.duration = 1.0f, .ease = Ease::QuadIn});
    EXPECT_EQ(image.color, Color(1.0f, 0.0f, 0.5f, 0.0f));
    Frames(2);  // half the time, a quarter of the way
    EXPECT_NEAR(image.color.r, 0.75f, kNear);
    EXPECT_NEAR(image.color.g, 0.0f, kNear);
    EXPECT_NEAR(image.color.b, 0.375f, kNear);
    EXPECT_NEAR(image.color.a, 0.25f, kNear);
    Frames(2);
    EXPECT_EQ(image.color, black);
}

TEST_F(TweenTest, VectorTweensMoveEachComponent) {
    Vector2 flat{0, 0};
    Vector3 deep{0, 0, 0};
    tweens.Start<Vector2>(owner, {0, 10}, {4, -10}, {.duration = 1.0f}, [&](Vector2 v) { flat = v; });
    tweens.Start<Vector3>(owner, {1, 2, 3}, {3, 2, -5}, {.duration = 1.0f, .ease = Ease::QuadOut},
                          [&](Vector3 v) { deep = v; });
    Frames(1);
    EXPECT_NEAR(flat.x, 1.0f, 4 * kNear);
    EXPECT_NEAR(flat.y, 5.0f, 20 * kNear);
    // Quad-out at a quarter of the time: 7/16 of the way.
    EXPECT_NEAR(deep.x, 1 + 2 * 0.4375f, 2 * kNear);
    EXPECT_EQ(deep.y, 2.0f);
    EXPECT_NEAR(deep.z, 3 - 8 * 0.4375f, 8 * kNear);
    Frames(3);
    EXPECT_EQ(flat, Vector2(4, -10));
    EXPECT_EQ(deep, Vector3(3, 2, -5));
}

TEST_F(TweenTest, TransformPositionThroughASetter) {
    Transform& t = object.GetTransform();
    tweens.Start<Vector3>(owner, {0, 0, 0}, {8, 0, 0}, {.duration = 1.0f}, [&t](Vector3 p) { t.SetLocalPosition(p); });
    Frames(2);
    EXPECT_NEAR(t.LocalPosition().x, 4.0f, 8 * kNear);
}

// ---- ending -----------------------------------------------------------------------------

TEST_F(TweenTest, CompletionIsCalledOnceAfterTheEndValueIsWritten) {
    float value = 0;
    std::vector<float> seenAtCompletion;
    TweenHandle h = Unit(owner, &value, {.duration = 1.0f, .onComplete = [&] { seenAtCompletion.push_back(value); }});
    EXPECT_TRUE(h);
    Frames(3);
    EXPECT_TRUE(tweens.IsRunning(h));
    EXPECT_TRUE(seenAtCompletion.empty());
    Frames(1);
    EXPECT_EQ(seenAtCompletion, std::vector<float>{1.0f});
    EXPECT_FALSE(tweens.IsRunning(h));
    value = -5;  // nobody writes it any more
    Frames(4);
    EXPECT_EQ(seenAtCompletion.size(), 1u);
    EXPECT_EQ(value, -5);
    EXPECT_FALSE(tweens.Kill(h));
    EXPECT_FALSE(tweens.Complete(h));
}

TEST_F(TweenTest, KillStopsWhereItIsWithoutTheCompletion) {
    float value = 0;
    int completions = 0;
    TweenHandle h = Unit(owner, &value, {.duration = 1.0f, .onComplete = [&] { ++completions; }});
    Frames(2);
    EXPECT_TRUE(tweens.Kill(h));
    EXPECT_FALSE(tweens.IsRunning(h));
    EXPECT_FALSE(tweens.Kill(h));
    Frames(6);
    EXPECT_NEAR(value, 0.5f, kNear);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(tweens.RunningCount(), 0u);
}

TEST_F(TweenTest, CompleteJumpsToTheEndAndCompletesNow) {
    float value = 0;
    int completions = 0;
    TweenHandle h = Unit(owner, &value, {.duration = 1.0f, .onComplete = [&] { ++completions; }});
    Frames(1);
    EXPECT_TRUE(tweens.Complete(h));
    EXPECT_EQ(value, 1.0f);
    EXPECT_EQ(completions, 1);
    value = -5;
    Frames(6);
    EXPECT_EQ(value, -5);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, KillAllEndsOnlyThatOwnersTweens) {
    Owner& other = engine.CreateObject("Other").AddComponent<Owner>();
    float a = 0, b = 0, c = 0;
    int completions = 0;
    Unit(owner, &a, {.duration = 1.0f, .onComplete = [&] { ++completions; }});
    Unit(owner, &b, {.duration = 1.0f, .onComplete = [&] { ++completions; }});
    TweenHandle kept = Unit(other, &c, {.duration = 1.0f});
    Frames(1);
    EXPECT_EQ(tweens.KillAll(owner), 2);
    EXPECT_EQ(tweens.KillAll(owner), 0);
    Frames(3);
    EXPECT_NEAR(a, 0.25f, kNear);
    EXPECT_NEAR(b, 0.25f, kNear);
    EXPECT_EQ(c, 1.0f);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(tweens.IsRunning(kept));
}

TEST_F(TweenTest, ZeroLengthTweenEndsAtItsFirstStepEvenWithTimeStopped) {
    for (float scale : {1.0f, 0.0f}) {
        SCOPED_TRACE(scale);
        Time::SetTimeScale(scale);
        float value = -1;
        int completions = 0;
        TweenHandle h = Unit(owner, &value, {.duration = 0, .onComplete = [&] { ++completions; }});
        EXPECT_EQ(value, 0.0f);
        EXPECT_TRUE(tweens.IsRunning(h));
        EXPECT_EQ(completions, 0) << "nothing ends inside the starting call";
        Frames(1);
        EXPECT_EQ(value, 1.0f);
        EXPECT_EQ(completions, 1);
        Frames(2);
        EXPECT_EQ(completions, 1);
    }
}

TEST_F(TweenTest, NegativeOrUndefinedDurationIsReportedAndActsAsZero) {
    CaptureSink logLines;
    for (float duration : {-1.0f, NAN}) {
        float value = -1;
        int completions = 0;
        Unit(owner, &value, {.duration = duration, .onComplete = [&] { ++completions; }});
        Frames(1);
        EXPECT_EQ(value, 1.0f);
        EXPECT_EQ(completions, 1);
    }
    EXPECT_EQ(logLines.Count("A tween was given a negative or undefined duration; it ends at its first step"), 2u);
}

// ---- owners -----------------------------------------------------------------------------

TEST_F(TweenTest, DestroyedOwnerEndsItsTweensWithoutAnyCall) {
    // Run under the sanitizers: the field tween writes into the owner itself, so a step after
    // the owner is freed would be a use after free, not just a wrong number.
    Image& image = object.AddComponent<Image>();
    image.color = Color::Clear();
    float outside = 0;
    int completions = 0;
    TweenHandle byOwner = Unit(owner, &outside, {.duration = 1.0f, .onComplete = [&] { ++completions; }});
    TweenHandle intoImage =
        tweens.To(image, &Image::color, Color::White(), {.duration = 1.0f, .onComplete = [&] { ++completions; }});
    Frames(2);
    ASSERT_NEAR(outside, 0.5f, kNear);

    engine.Destroy(object);  // freed at the end of the next frame
    EXPECT_FALSE(tweens.IsRunning(byOwner));
    EXPECT_FALSE(tweens.IsRunning(intoImage));
    Frames(1);  // the owner is still in memory, being destroyed: nothing is written
    EXPECT_NEAR(outside, 0.5f, kNear);
    Frames(4);  // past the end time: no completion either
    EXPECT_NEAR(outside, 0.5f, kNear);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(tweens.RunningCount(), 0u);
    EXPECT_FALSE(tweens.Complete(byOwner));
}

TEST_F(TweenTest, TweenStartedOnAnOwnerBeingDestroyedNeverRuns) {
    engine.Destroy(object);
    float value = -1;
    int completions = 0;
    TweenHandle h = Unit(owner, &value, {.duration = 0, .onComplete = [&] { ++completions; }});
    EXPECT_FALSE(tweens.IsRunning(h));
    Frames(2);
    EXPECT_EQ(value, -1);
    EXPECT_EQ(completions, 0);
}

TEST_F(TweenTest, AGameObjectCanOwnTweens) {
    GameObject& holder = engine.CreateObject("Holder");
    float value = 0;
    TweenHandle h = Unit(holder, &value, {.duration = 1.0f});
    Frames(1);
    engine.Destroy(holder);
    Frames(3);
    EXPECT_NEAR(value, 0.25f, kNear);
    EXPECT_FALSE(tweens.IsRunning(h));
}

// ---- time -------------------------------------------------------------------------------

TEST_F(TweenTest, StoppedTimeHoldsScaledTweensAndUnscaledOnesGoOn) {
    float scaled = 0, unscaled = 0;
    int scaledDone = 0, unscaledDone = 0;
    Unit(owner, &scaled, {.duration = 1.0f, .onComplete = [&] { ++scaledDone; }});
    Unit(owner, &unscaled, {.duration = 1.0f, .time = TweenTime::Unscaled, .onComplete = [&] { ++unscaledDone; }});
    Frames(1);
    Time::SetTimeScale(0);
    Frames(2);
    EXPECT_NEAR(scaled, 0.25f, kNear);
    EXPECT_NEAR(unscaled, 0.75f, kNear);
    Frames(1);
    EXPECT_EQ(unscaled, 1.0f);
    EXPECT_EQ(unscaledDone, 1);
    Frames(4);
    EXPECT_NEAR(scaled, 0.25f, kNear);
    EXPECT_EQ(scaledDone, 0);
    Time::SetTimeScale(0.5f);
    Frames(2);  // half speed: two frames of 0.25 s move it by a quarter
    EXPECT_NEAR(scaled, 0.5f, kNear);
    Time::SetTimeScale(1);
    Frames(2);
    EXPECT_EQ(scaled, 1.0f);
    EXPECT_EQ(scaledDone, 1);
}

TEST_F(TweenTest, TweenStartedDuringAFrameTakesItsFirstStepInTheNextFrame) {
    Starter& starter = object.AddComponent<Starter>();
    float value = -1;
    Frames(1);
    starter.onUpdate = [&] { Unit(owner, &value, {.duration = 1.0f}); };
    Frames(1);  // started in this frame's Update: the animation step of this frame leaves it alone
    EXPECT_EQ(value, 0.0f);
    Frames(1);
    EXPECT_NEAR(value, 0.25f, kNear);
}

TEST_F(TweenTest, TweenStartedInsideACompletionStartsInTheNextFrame) {
    std::vector<std::string> log;
    float first = 0, second = -1, third = -1;
    auto note = [&](const char* what) { log.push_back(what + std::string("@") + std::to_string(Time::FrameCount())); };
    Unit(owner, &first, {.duration = 0.5f, .onComplete = [&] {
                             note("first done");
                             Unit(owner, &second, {.duration = 0.5f, .onComplete = [&] { note("second done"); }});
                             Unit(owner, &third, {.duration = 0, .onComplete = [&] { note("third done"); }});
                         }});
    Frames(2);
    EXPECT_EQ(log, std::vector<std::string>{"first done@2"});
    EXPECT_EQ(second, 0.0f);
    EXPECT_EQ(third, 0.0f) << "a zero-length tween started in the walk waits for the next frame too";
    Frames(1);
    EXPECT_NEAR(second, 0.5f, kNear);
    EXPECT_EQ(third, 1.0f);
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"first done@2", "third done@3", "second done@4"}));
}

TEST_F(TweenTest, ACompletionMayKillATweenLaterInTheSameStep) {
    float later = 0;
    int laterDone = 0;
    TweenHandle victim{};
    Unit(owner, &later, {.duration = 0, .onComplete = [&] { tweens.Kill(victim); }});
    victim = Unit(owner, &later, {.duration = 0.25f, .onComplete = [&] { ++laterDone; }});
    Frames(1);  // both would end in this step; the first one's completion comes first
    EXPECT_EQ(laterDone, 0);
    EXPECT_FALSE(tweens.IsRunning(victim));
}

// ---- faults -----------------------------------------------------------------------------

TEST_F(TweenTest, ThrowingSetterEndsOnlyItsOwnTweenAndIsReported) {
    CaptureSink logLines;
    float fine = 0;
    int brokenDone = 0;
    bool armed = false;
    TweenHandle broken =
        tweens.Start<float>(owner, 0.0f, 1.0f, {.duration = 1.0f, .onComplete = [&] { ++brokenDone; }}, [&](float) {
            if (armed) throw std::runtime_error("no such picture");
        });
    Unit(owner, &fine, {.duration = 1.0f});
    armed = true;
    Frames(4);
    EXPECT_FALSE(tweens.IsRunning(broken));
    EXPECT_EQ(brokenDone, 0);
    EXPECT_EQ(fine, 1.0f);
    EXPECT_EQ(logLines.Count("A tween's setter stopped with an error: no such picture"), 1u);
}
