#include "engine/engine.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace engine;

namespace {

// A component that runs whatever routine a test hands it, and answers delayed calls. Each call
// is also written to `outside`, which outlives the component, so a call that runs on a destroyed
// host is seen even once the host's own memory is gone.
class Host : public Component {
public:
    std::vector<std::string> calls;
    explicit Host(std::vector<std::string>* outside = nullptr) : outside_(outside) {
        RegisterMessage("Ping", [this](const std::string&) { Record("Ping@" + Now()); });
        RegisterMessage("Pong", [this](const std::string&) { Record("Pong@" + Now()); });
    }
    std::string Now() const { return std::to_string(GetEngine().Time().frameCount); }

private:
    void Record(const std::string& call) {
        calls.push_back(call);
        if (outside_) outside_->push_back(GetGameObject().Name() + " " + call);
    }
    std::vector<std::string>* outside_;
};

// Counts its own destruction, so a test can tell the routine's frame was freed.
struct Guard {
    int* freed;
    ~Guard() { ++*freed; }
};

class RoutineTest : public ::testing::Test {
public:
    Engine engine;
    GameObject& object = engine.CreateObject("Host");
    Host& host = object.AddComponent<Host>();
    std::vector<std::string> steps;

    void Note(const std::string& what) { steps.push_back(what + "@" + std::to_string(engine.Time().frameCount)); }
    void Frames(int n, double seconds = 0.25) {
        for (int i = 0; i < n; ++i) engine.Step(seconds);
    }
};

}  // namespace

// ---- time --------------------------------------------------------------------------------

TEST(Time, FrameTimesFollowTheScaleAndTimeSinceStartIsAsOfTheFrameBeginning) {
    Engine engine;
    struct Row {
        double step;
        float scale;
        float delta, unscaledDelta;
        double time, unscaledTime;  // as of the frame's beginning
    };
    // maximumDeltaTime is 1/3 s: a stall never becomes one huge scaled step.
    const Row rows[] = {
        {0.25, 1.0f, 0.25f, 0.25f, 0.0, 0.0},        {0.25, 0.5f, 0.125f, 0.25f, 0.25, 0.25},
        {0.25, 0.0f, 0.0f, 0.25f, 0.375, 0.5},       {0.25, 2.0f, 0.5f, 0.25f, 0.375, 0.75},
        {2.00, 1.0f, 1.0f / 3.0f, 2.0f, 0.875, 1.0}, {-1.0, 1.0f, 0.0f, 0.0f, 0.875 + 1.0 / 3.0, 3.0},
    };
    uint64_t frame = 0;
    for (const Row& r : rows) {
        Time::SetTimeScale(r.scale);
        engine.Step(r.step);
        ++frame;
        EXPECT_FLOAT_EQ(Time::DeltaTime(), r.delta) << "frame " << frame;
        EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), r.unscaledDelta) << "frame " << frame;
        EXPECT_NEAR(Time::TimeSinceStart(), r.time, 1e-6) << "frame " << frame;
        EXPECT_NEAR(Time::UnscaledTimeSinceStart(), r.unscaledTime, 1e-6) << "frame " << frame;
        EXPECT_EQ(Time::FrameCount(), frame);
    }
    Time::SetTimeScale(-3.0f);
    EXPECT_EQ(Time::TimeScale(), 0.0f);
    Time::SetTargetFrameRate(60);
    EXPECT_EQ(Time::TargetFrameRate(), 60);
}

TEST(Time, ComponentsReadTheFrameBeginningTimeDuringTheFrame) {
    Engine engine;
    class Reader : public Component {
    public:
        std::vector<double> seen;
        void Update() override { seen.push_back(Time::TimeSinceStart()); }
    };
    auto& reader = engine.CreateObject("R").AddComponent<Reader>();
    for (int i = 0; i < 4; ++i) engine.Step(0.25);
    EXPECT_EQ(reader.seen, (std::vector<double>{0.0, 0.25, 0.5, 0.75}));
}

// ---- routines ----------------------------------------------------------------------------

TEST_F(RoutineTest, FirstStepRunsInsideTheStartingCall) {
    bool ran = false;
    auto body = [](bool* flag) -> Routine {
        *flag = true;
        co_await NextFrame();
    };
    RoutineHandle h = host.StartRoutine(body(&ran));
    EXPECT_TRUE(ran);
    EXPECT_TRUE(h);
    EXPECT_TRUE(engine.IsRoutineRunning(h));
    Frames(1);
    EXPECT_FALSE(engine.IsRoutineRunning(h));
    EXPECT_EQ(engine.RunningRoutineCount(), 0u);
}

TEST_F(RoutineTest, RoutineWithoutAWaitEndsInsideTheStartingCall) {
    int freed = 0;
    auto body = [](int* f) -> Routine {
        Guard g{f};
        co_return;
    };
    RoutineHandle h = host.StartRoutine(body(&freed));
    EXPECT_FALSE(engine.IsRoutineRunning(h));
    EXPECT_EQ(freed, 1);
}

TEST_F(RoutineTest, WaitSecondsCountsScaledTime) {
    auto body = [](RoutineTest* t) -> Routine {
        t->Note("start");
        co_await WaitSeconds(1.0f);
        t->Note("after 1 s");
        co_await WaitSeconds(0.5f);
        t->Note("after 1.5 s");
    };
    Frames(1);  // time 0
    host.StartRoutine(body(this));
    Frames(4);  // frames 2..5 begin at 0.25 .. 1.0
    EXPECT_EQ(steps, (std::vector<std::string>{"start@1", "after 1 s@5"}));
    Time::SetTimeScale(0.0f);
    Frames(8);  // frozen time: nothing is due
    EXPECT_EQ(steps.size(), 2u);
    Time::SetTimeScale(0.5f);
    Frames(2);  // frames 6..14 begin at 1.25 (frame 5 still ran at full speed), frame 15 at 1.375
    EXPECT_EQ(steps.size(), 2u);
    Frames(1);
    EXPECT_EQ(steps.back(), "after 1.5 s@16");
}

TEST_F(RoutineTest, NextFrameEndOfFrameAndWaitUntil) {
    bool gate = false;
    auto body = [](RoutineTest* t, bool* g) -> Routine {
        t->Note("first");
        co_await EndOfFrame();
        t->Note("end of frame");
        co_await NextFrame();
        t->Note("next frame");
        co_await NextFrame();
        t->Note("next frame again");
        co_await WaitUntil([g] { return *g; });
        t->Note("gate open");
        co_await WaitUntil([] { return true; });  // already true: no wait at all
        t->Note("no wait");
    };
    Frames(1);
    host.StartRoutine(body(this, &gate));  // between frames 1 and 2
    Frames(3);
    EXPECT_EQ(steps, (std::vector<std::string>{"first@1", "end of frame@2", "next frame@3", "next frame again@4"}));
    Frames(2);
    EXPECT_EQ(steps.size(), 4u);
    gate = true;
    Frames(1);
    EXPECT_EQ(steps, (std::vector<std::string>{"first@1", "end of frame@2", "next frame@3", "next frame again@4",
                                               "gate open@7", "no wait@7"}));
}

TEST_F(RoutineTest, EndOfFrameRunsAfterUpdateOfTheSameFrame) {
    class Order : public Component {
    public:
        std::vector<std::string> seen;
        bool started = false;
        void Update() override {
            seen.push_back("update");
            if (started) return;
            started = true;
            StartRoutine(Body());
        }
        Routine Body() {
            seen.push_back("routine first step");
            co_await EndOfFrame();
            seen.push_back("end of frame");
        }
    };
    auto& o = engine.CreateObject("O").AddComponent<Order>();
    Frames(2);
    EXPECT_EQ(o.seen, (std::vector<std::string>{"update", "routine first step", "end of frame", "update"}));
}

TEST_F(RoutineTest, RoutineDiesWithItsOwnerWhenTheObjectIsDestroyed) {
    int freed = 0;
    auto body = [](RoutineTest* t, int* f) -> Routine {
        Guard g{f};
        for (;;) {
            t->Note("tick");
            co_await NextFrame();
        }
    };
    RoutineHandle h = host.StartRoutine(body(this, &freed));
    Frames(2);
    engine.Destroy(object);
    Frames(1);  // destroyed objects run no routine, even in the frame they are destroyed in
    EXPECT_EQ(steps, (std::vector<std::string>{"tick@0", "tick@1", "tick@2"}));
    EXPECT_FALSE(engine.IsRoutineRunning(h));
    EXPECT_EQ(freed, 1);
    EXPECT_EQ(engine.RunningRoutineCount(), 0u);
}

TEST_F(RoutineTest, RoutineDiesWhenItsObjectIsDeactivatedAndDoesNotComeBack) {
    int freed = 0;
    auto body = [](RoutineTest* t, int* f) -> Routine {
        Guard g{f};
        for (;;) {
            co_await WaitSeconds(0.25f);
            t->Note("tick");
        }
    };
    RoutineHandle h = host.StartRoutine(body(this, &freed));
    Frames(2);
    object.SetActive(false);
    EXPECT_FALSE(engine.IsRoutineRunning(h));
    Frames(1);
    EXPECT_EQ(freed, 1);
    object.SetActive(true);
    Frames(3);
    EXPECT_EQ(steps, (std::vector<std::string>{"tick@2"}));
    // A new start on an inactive object is refused.
    object.SetActive(false);
    CaptureSink log;
    EXPECT_FALSE(host.StartRoutine(body(this, &freed)));
    EXPECT_TRUE(log.Contains("A routine cannot start on the inactive object Host"));
}

TEST_F(RoutineTest, StopRoutineStopsOneRoutineAndStopAllStopsTheRest) {
    auto body = [](RoutineTest* t, std::string name) -> Routine {
        for (;;) {
            co_await NextFrame();
            t->Note(name);
        }
    };
    RoutineHandle a = host.StartRoutine(body(this, "a"));
    RoutineHandle b = host.StartRoutine(body(this, "b"));
    RoutineHandle c = host.StartRoutine(body(this, "c"));
    Frames(1);
    host.StopRoutine(b);
    Frames(1);
    EXPECT_EQ(steps, (std::vector<std::string>{"a@1", "b@1", "c@1", "a@2", "c@2"}));
    host.StopAllRoutines();
    Frames(1);
    EXPECT_EQ(steps.size(), 5u);
    EXPECT_FALSE(engine.IsRoutineRunning(a) || engine.IsRoutineRunning(b) || engine.IsRoutineRunning(c));
}

TEST_F(RoutineTest, RoutineThatStopsItselfAndRoutineThatThrows) {
    CaptureSink log;
    RoutineHandle self;
    auto stopper = [](RoutineTest* t, Host* h, RoutineHandle* me) -> Routine {
        co_await NextFrame();
        h->StopRoutine(*me);
        t->Note("stopped itself");
        co_await NextFrame();
        t->Note("never");
    };
    auto thrower = [](RoutineTest* t) -> Routine {
        co_await NextFrame();
        t->Note("about to throw");
        throw std::runtime_error("broken step");
    };
    self = host.StartRoutine(stopper(this, &host, &self));
    RoutineHandle t = host.StartRoutine(thrower(this));
    Frames(3);
    EXPECT_EQ(steps, (std::vector<std::string>{"stopped itself@1", "about to throw@1"}));
    EXPECT_FALSE(engine.IsRoutineRunning(self));
    EXPECT_FALSE(engine.IsRoutineRunning(t));
    EXPECT_TRUE(log.Contains("A routine stopped with an error: broken step"));
}

// ---- delayed calls -----------------------------------------------------------------------

TEST_F(RoutineTest, ScheduledCallsRunWhenDueAndCanBeCancelled) {
    Frames(1);                     // frame 1 began at 0
    host.Schedule("Ping", 0.5f);   // due at 0.5: frame 3
    host.Schedule("Pong", 0.25f);  // due at 0.25: frame 2
    host.Schedule("Ping", 1.0f);   // cancelled below
    EXPECT_TRUE(host.IsScheduled("Ping"));
    Frames(2);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"Pong@2", "Ping@3"}));
    host.CancelScheduled("Ping");
    EXPECT_FALSE(host.IsScheduled("Ping"));
    Frames(4);
    EXPECT_EQ(host.calls.size(), 2u);

    host.Schedule("Ping", 0.25f);
    host.Schedule("Pong", 0.25f);
    host.CancelScheduled();
    Frames(2);
    EXPECT_EQ(host.calls.size(), 2u);
}

TEST_F(RoutineTest, ScheduledCallsFollowScaledTimeAndDieWithTheirOwner) {
    Time::SetTimeScale(0.0f);
    host.Schedule("Ping", 0.25f);
    Frames(5);
    EXPECT_TRUE(host.calls.empty());
    Time::SetTimeScale(1.0f);
    Frames(2);
    EXPECT_EQ(host.calls.size(), 1u);

    host.Schedule("Ping", 0.25f);
    std::vector<std::string> outside;
    GameObject& other = engine.CreateObject("Other");
    Host& second = other.AddComponent<Host>(&outside);
    second.Schedule("Ping", 0.25f);
    host.CancelScheduled("Ping");  // cancelling is per component
    EXPECT_TRUE(second.IsScheduled("Ping"));
    engine.Destroy(other);
    CaptureSink log;
    Frames(3);  // the call falls due in the first of these, before the object is freed at its end
    EXPECT_EQ(host.calls.size(), 1u);
    EXPECT_TRUE(outside.empty()) << outside.front();
    EXPECT_TRUE(log.Entries().empty());
}

TEST(DelayedCalls, NoCallRunsForAnOwnerDestroyedBeforeItIsDueWhicheverWayItGoes) {
    struct Way {
        const char* name;
        std::function<void(Engine&, GameObject&, Host&)> destroy;
    };
    const Way ways[] = {
        {"its object", [](Engine& e, GameObject& o, Host&) { e.Destroy(o); }},
        {"its parent object",
         [](Engine& e, GameObject& o, Host&) { e.Destroy(o.GetTransform().Parent()->GetGameObject()); }},
        {"the component alone", [](Engine& e, GameObject&, Host& h) { e.Destroy(h); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        Engine engine;
        std::vector<std::string> outside;
        GameObject& parent = engine.CreateObject("Parent");
        GameObject& object = engine.CreateObject("Host", &parent.GetTransform());
        Host& host = object.AddComponent<Host>(&outside);
        host.Schedule("Ping", 0.25f);  // due in frame 2, in the same frame as the destruction
        host.Schedule("Pong", 1.0f);   // due well after the owner is freed
        engine.Step(0.25);
        way.destroy(engine, object, host);
        EXPECT_FALSE(engine.IsScheduled(host, "Ping"));
        for (int i = 0; i < 8; ++i) engine.Step(0.25);
        EXPECT_TRUE(outside.empty()) << outside.front();
    }
}

TEST_F(RoutineTest, DelayedCallCancelledOrDestroyedByAnEarlierCallOfTheSameFrameDoesNotRun) {
    std::vector<std::string> outside;
    GameObject& otherObject = engine.CreateObject("Other");
    Host& other = otherObject.AddComponent<Host>(&outside);
    class Canceller : public Component {
    public:
        Host* cancel = nullptr;
        GameObject* destroy = nullptr;
        Canceller() {
            RegisterMessage("Act", [this](const std::string&) {
                cancel->CancelScheduled("Ping");
                GetEngine().Destroy(*destroy);
            });
        }
    };
    auto& canceller = engine.CreateObject("Canceller").AddComponent<Canceller>();
    Host& third = engine.CreateObject("Third").AddComponent<Host>(&outside);
    canceller.cancel = &other;
    canceller.destroy = &third.GetGameObject();
    canceller.Schedule("Act", 0.25f);
    other.Schedule("Ping", 0.25f);  // all three fall due in the same frame, in this order
    third.Schedule("Ping", 0.25f);
    other.Schedule("Pong", 0.25f);  // not cancelled: only Ping was
    Frames(3);
    EXPECT_EQ(outside, (std::vector<std::string>{"Other Pong@2"}));
}

// A call nobody answers is reported once, as a warning, and is gone; the calls due beside it run.
TEST_F(RoutineTest, DelayedCallWithoutAReceiverIsReportedOnceAndTheOthersStillRun) {
    CaptureSink log;
    host.Schedule("Ping", 0.0f);
    host.Schedule("Nothing", 0.0f);
    host.Schedule("Pong", 0.0f);
    Frames(1);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"Ping@1", "Pong@1"}));
    EXPECT_FALSE(engine.IsScheduled(host, "Nothing"));
    Frames(4);
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].level, LogLevel::Warning);
    EXPECT_EQ(log.Entries()[0].text, "Delayed call Nothing has no receiver on Host");
    EXPECT_EQ(host.calls.size(), 2u);
}
