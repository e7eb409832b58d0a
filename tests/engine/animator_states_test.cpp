#include "engine/animator.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/render/sprite_renderer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::AnimationClip;
using engine::AnimationEvent;
using engine::AnimationTrack;
using engine::Animator;
using engine::AnimatorState;
using engine::Color;
using engine::GameObject;
using engine::Vector3;

// Writes every message it gets, with the frame it came in, and can paint itself.
class Listener : public engine::Component, public engine::ColorTarget {
public:
    explicit Listener(std::vector<std::string>& log) : log_(log) {
        for (const char* name : {"Hit", "End", "Again"})
            RegisterMessage(name, [this, name](const std::string& arg) {
                log_.push_back(std::string(name) + "(" + arg + ")@" + std::to_string(engine::Time::FrameCount()));
            });
    }
    engine::Color GetColor() const override { return color; }
    void SetColor(const engine::Color& c) override { color = c; }
    engine::Color color = engine::Color::White();

private:
    std::vector<std::string>& log_;
};

class AnimatorTest : public ::testing::Test {
protected:
    engine::Engine engine;
    engine::CaptureSink logLines;
    std::vector<std::string> events;
    GameObject& root = engine.CreateObject("Card");
    GameObject& body = engine.CreateObject("Body", &root.GetTransform());
    GameObject& front = engine.CreateObject("Front", &body.GetTransform());
    Animator& animator = root.AddComponent<Animator>();

    void SetUp() override {
        // Frames here are long on purpose (a stalled frame is what events must survive).
        engine.Time().maximumDeltaTime = 100;
        root.AddComponent<Listener>(events);
        front.AddComponent<Listener>(events);
    }
    void Step(double seconds) { engine.Step(seconds); }
    static AnimatorState Slide(std::string name, bool loop = false) {
        AnimatorState s;
        s.name = std::move(name);
        s.clip.loop = loop;
        s.clip.tracks.push_back(AnimationTrack::LocalPosition("", {{0, {0, 0, 0}}, {1, {10, 0, 0}}, {2, {10, 5, 0}}}));
        return s;
    }
};

TEST_F(AnimatorTest, ValuesAreInterpolatedAtTheirTimes) {
    AnimatorState s = Slide("Slide");
    s.clip.tracks.push_back(AnimationTrack::LocalEulerAngles("Body", {{0, {0, 0, 0}}, {2, {0, 180, 0}}}));
    s.clip.tracks.push_back(AnimationTrack::LocalScale("Body/Front", {{1, {1, 1, 1}}, {2, {3, 3, 1}}}));
    s.clip.tracks.push_back(AnimationTrack::ColorOf("Body/Front", {{0, Color(1, 0, 0, 1)}, {2, Color(0, 0, 1, 0)}}));
    animator.AddState(std::move(s));
    animator.Play("Slide");

    struct Expect {
        double step;
        Vector3 position;
        float yaw;
        float scale;
        float red, alpha;
    };
    const Expect table[] = {
        {0.25, {2.5f, 0, 0}, 22.5f, 1, 0.875f, 0.875f},
        {0.75, {10, 0, 0}, 90, 1, 0.5f, 0.5f},
        {0.5, {10, 2.5f, 0}, 135, 2, 0.25f, 0.25f},
        {0.5, {10, 5, 0}, 180, 3, 0, 0},
        {1.0, {10, 5, 0}, 180, 3, 0, 0},  // past the end: the last pose stays
    };
    auto* paint = front.GetComponent<Listener>();
    for (const auto& e : table) {
        Step(e.step);
        SCOPED_TRACE(animator.CurrentTime());
        const Vector3 p = root.GetTransform().LocalPosition();
        EXPECT_NEAR(p.x, e.position.x, 1e-4);
        EXPECT_NEAR(p.y, e.position.y, 1e-4);
        // Through the turn's own angles: a half turn about y must not come out as a flip about x and z.
        const Vector3 turned = body.GetTransform().LocalRotation() * Vector3(1, 0, 0);
        EXPECT_NEAR(turned.x, std::cos(glm::radians(e.yaw)), 1e-4);
        EXPECT_NEAR(turned.z, -std::sin(glm::radians(e.yaw)), 1e-4);
        EXPECT_NEAR(front.GetTransform().LocalScale().x, e.scale, 1e-4);
        EXPECT_NEAR(paint->color.r, e.red, 1e-4);
        EXPECT_NEAR(paint->color.a, e.alpha, 1e-4);
    }
    EXPECT_FALSE(animator.IsPlaying());
    EXPECT_TRUE(animator.IsInState("Slide"));
    EXPECT_FLOAT_EQ(animator.NormalizedTime(), 1.0f);
}

TEST_F(AnimatorTest, ColourTrackCanNameTheFieldItPaints) {
    auto& sprite = body.AddComponent<engine::SpriteRenderer>();
    AnimatorState s;
    s.name = "Fade";
    s.clip.tracks.push_back(AnimationTrack::ColorOf("Body", {{0, Color(1, 1, 1, 1)}, {1, Color(1, 1, 1, 0)}},
                                                    AnimationTrack::ColorField<engine::SpriteRenderer>()));
    // No sprite renderer on the front: the track has nowhere to paint and leaves it alone.
    s.clip.tracks.push_back(AnimationTrack::ColorOf("Body/Front", {{0, Color(0, 0, 0, 1)}},
                                                    AnimationTrack::ColorField<engine::SpriteRenderer>()));
    // Nothing to paint without a slot either: said once.
    s.clip.tracks.push_back(AnimationTrack::ColorOf("Body", {{0, Color(0, 0, 0, 1)}}));
    animator.AddState(std::move(s));
    animator.Play("Fade");
    Step(0.75);
    Step(0.1);
    EXPECT_NEAR(sprite.color.a, 0.15f, 1e-5);
    EXPECT_EQ(front.GetComponent<Listener>()->color, Color::White());
    EXPECT_EQ(
        logLines.Count("Animator on Card: state Fade paints Body, which has no colour target (give the track a colour "
                       "slot)"),
        1u);
}

TEST_F(AnimatorTest, ActiveFlagSteps) {
    AnimatorState s;
    s.name = "Blink";
    s.clip.tracks.push_back(AnimationTrack::Active("Body", {{0, true}, {0.5f, false}, {1.0f, true}}));
    animator.AddState(std::move(s));
    animator.Play("Blink");
    const std::pair<double, bool> table[] = {{0.2, true}, {0.29, true}, {0.02, false}, {0.4, false}, {0.2, true}};
    for (const auto& [dt, active] : table) {
        Step(dt);
        EXPECT_EQ(body.ActiveSelf(), active) << "at " << animator.CurrentTime();
    }
}

TEST_F(AnimatorTest, EventsFireOnceAtTheirTimeEvenAcrossALargeStep) {
    AnimatorState s = Slide("Slide");
    s.clip.events = {{0.5f, "Hit", "a"}, {1.0f, "Hit", "b"}, {2.0f, "End", ""}};
    animator.AddState(std::move(s));
    animator.Play("Slide");
    Step(0.25);
    EXPECT_TRUE(events.empty());
    Step(0.25);  // reaches 0.5 exactly
    EXPECT_EQ(events, (std::vector<std::string>{"Hit(a)@2"}));
    Step(5.0);  // one frame over the rest of the clip and beyond
    EXPECT_EQ(events, (std::vector<std::string>{"Hit(a)@2", "Hit(b)@3", "End()@3"}));
    Step(1.0);
    EXPECT_EQ(events.size(), 3u);
}

TEST_F(AnimatorTest, LoopingClipFiresEveryRound) {
    AnimatorState s = Slide("Spin", true);
    s.clip.events = {{0.0f, "Hit", "start"}, {2.0f, "End", ""}};
    animator.AddState(std::move(s));
    animator.Play("Spin");
    Step(0.5);
    EXPECT_EQ(events, (std::vector<std::string>{"Hit(start)@1"}));
    events.clear();
    Step(4.0);  // 0.5 → 4.5: two ends and two starts
    EXPECT_EQ(events, (std::vector<std::string>{"End()@2", "Hit(start)@2", "End()@2", "Hit(start)@2"}));
    EXPECT_NEAR(animator.NormalizedTime(), 2.25f, 1e-4);
    EXPECT_NEAR(root.GetTransform().LocalPosition().x, 5.0f, 1e-4);
    EXPECT_TRUE(animator.IsPlaying());
}

TEST_F(AnimatorTest, FinishedStateHandsOverToItsNextState) {
    AnimatorState intro = Slide("Intro");
    intro.clip.events = {{2.0f, "End", "intro"}};
    intro.nextState = "Idle";
    AnimatorState idle;
    idle.name = "Idle";
    idle.clip.loop = true;
    idle.clip.tracks.push_back(AnimationTrack::LocalPosition("", {{0, {0, 0, 0}}, {1, {0, 10, 0}}}));
    animator.AddState(std::move(intro));
    animator.AddState(std::move(idle));
    animator.Play("Intro");
    Step(1.5);
    EXPECT_TRUE(animator.IsInState("Intro"));
    Step(1.0);  // 0.5 s past the intro's end: half-way into the idle round
    EXPECT_TRUE(animator.IsInState("Idle"));
    EXPECT_EQ(events, (std::vector<std::string>{"End(intro)@2"}));
    EXPECT_NEAR(animator.CurrentTime(), 0.5f, 1e-4);
    EXPECT_NEAR(root.GetTransform().LocalPosition().y, 5.0f, 1e-4);
}

TEST_F(AnimatorTest, SpeedsScaleTimeAndPlayRestartsFromTheGivenPoint) {
    AnimatorState s = Slide("Slide");
    s.speed = 2;
    animator.AddState(std::move(s));
    animator.speed = 0.5f;
    animator.Play("Slide");
    Step(0.5);
    EXPECT_NEAR(root.GetTransform().LocalPosition().x, 5.0f, 1e-4);
    animator.Play("Slide", 0.25f);  // the same state again: back to 0.5 s
    Step(0.25);
    EXPECT_NEAR(animator.CurrentTime(), 0.75f, 1e-4);
    EXPECT_FLOAT_EQ(animator.CurrentClipLength(), 2.0f);
}

TEST_F(AnimatorTest, TimeScaleSlowsAnimation) {
    animator.AddState(Slide("Slide"));
    animator.Play("Slide");
    engine::Time::SetTimeScale(0);
    Step(0.5);
    EXPECT_FLOAT_EQ(animator.CurrentTime(), 0.0f);
    engine::Time::SetTimeScale(1);
    Step(0.5);
    EXPECT_NEAR(animator.CurrentTime(), 0.5f, 1e-4);
}

TEST_F(AnimatorTest, StopHoldsThePoseAndDisabledAnimatorsStandStill) {
    animator.AddState(Slide("Slide"));
    animator.Play("Slide");
    Step(0.5);
    animator.Stop();
    Step(0.5);
    EXPECT_NEAR(root.GetTransform().LocalPosition().x, 5.0f, 1e-4);
    EXPECT_FALSE(animator.IsPlaying());
    animator.Play("Slide");
    animator.SetEnabled(false);
    Step(0.5);
    EXPECT_FLOAT_EQ(animator.CurrentTime(), 0.0f);
}

TEST_F(AnimatorTest, EnablingStartsTheDefaultStateUnlessAnotherIsPlayed) {
    animator.AddState(Slide("Entrance"));
    animator.AddState(Slide("Turn"));
    animator.defaultState = "Entrance";
    animator.SetEnabled(false);
    animator.SetEnabled(true);
    Step(0.25);
    EXPECT_TRUE(animator.IsInState("Entrance"));
    EXPECT_NEAR(animator.CurrentTime(), 0.25f, 1e-4);

    animator.SetEnabled(false);
    animator.SetEnabled(true);
    animator.Play("Turn");
    Step(0.25);
    EXPECT_TRUE(animator.IsInState("Turn"));
}

TEST_F(AnimatorTest, MissingStateAndMissingPathAreReportedNotFatal) {
    AnimatorState s;
    s.name = "Broken";
    s.clip.tracks.push_back(AnimationTrack::LocalPosition("Body/Nope", {{0, {1, 1, 1}}, {1, {2, 2, 2}}}));
    s.clip.events = {{0.1f, "Nobody", ""}};
    animator.AddState(std::move(s));
    animator.Play("Missing");
    EXPECT_TRUE(logLines.Contains("Animator on Card has no state named Missing"));
    EXPECT_EQ(animator.CurrentStateName(), "");
    animator.Play("Broken");
    Step(0.2);
    Step(0.2);
    EXPECT_EQ(logLines.Count("Animator on Card: state Broken animates Body/Nope, which is not there"), 1u);
    EXPECT_TRUE(logLines.Contains("Animation event Nobody has no receiver on Card"));
}

// Restarts its animator from inside an event: the rest of the old pass must not fire.
class Restarter : public engine::Component {
public:
    Restarter() {
        RegisterMessage("Again", [this](const std::string&) {
            ++count;
            GetComponent<Animator>()->Play("Slide");
        });
    }
    int count = 0;
};

TEST_F(AnimatorTest, HandlerThatReplaysTheStateStopsTheOldPass) {
    AnimatorState s = Slide("Slide");
    s.clip.events = {{0.5f, "Again", ""}, {1.0f, "Hit", "late"}};
    animator.AddState(std::move(s));
    auto& restarter = root.AddComponent<Restarter>();
    animator.Play("Slide");
    Step(1.5);
    EXPECT_EQ(restarter.count, 1);
    EXPECT_FLOAT_EQ(animator.CurrentTime(), 0.0f);
    EXPECT_TRUE(std::none_of(events.begin(), events.end(), [](const auto& e) { return e.rfind("Hit(late)", 0) == 0; }));
}

}  // namespace
