/*
 * Runs coroutines on a real engine and checks in which frame, and in what order, their steps
 * happen. Routines write tagged lines into a Journal held by the test, the engine is stepped by
 * hand with fixed time slices, and the list of lines is then compared, so an extra, missing or
 * late step shows up. Guard objects inside coroutine frames count how many were freed, and a
 * captured log shows which errors ended a routine. StartRoutine runs a body at once up to its
 * first real wait; whatever follows needs a Step.
 */
#include "engine/engine.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Everything the routines below write goes here, outside the components that own them, so a
// step that runs for a destroyed owner shows up even after its memory is gone.
struct Journal {
    Engine* engine = nullptr;
    std::vector<std::string> lines;
    // Tags a line with the current frame: a note made before the first Step ends in @0, one made
    // between frames 1 and 2 in @1.
    void Note(const std::string& what) { lines.push_back(what + "@" + std::to_string(engine->Time().frameCount)); }
    bool Has(const std::string& prefix) const {
        for (const auto& l : lines)
            if (l.rfind(prefix, 0) == 0) return true;
        return false;
    }
};

// Counts its own destruction, so a test can tell a coroutine frame was freed.
struct Guard {
    int* freed;
    ~Guard() { ++*freed; }
};

class Host : public Component {};

// ---- routines used as children -----------------------------------------------------------

Routine ChildOneFrame(Journal* j) {
    j->Note("child start");
    co_await NextFrame();
    j->Note("child end");
}

Task<int> DealAfterHalfASecond(Journal* j) {
    co_await WaitSeconds(0.5f);
    j->Note("dealt");
    co_return 42;
}

Task<std::string> AtOnce() { co_return "at once"; }

Task<int> Seven() { co_return 7; }

// Resumes in the end-of-frame step, then awaits a task that finishes at once, so the card is made
// in the same frame in which the wait began.
Task<GameObject*> MakeCardAtEndOfFrame(Journal* j, Engine* engine) {
    co_await EndOfFrame();
    const int inner = co_await Seven();
    GameObject& card = engine->CreateObject("Card " + std::to_string(inner));
    j->Note("made " + card.Name());
    co_return &card;
}

// Awaits a routine without a value, a task that waits, one that does not, and one that awaits
// another task. Each result is noted right after its await, which shows that the parent resumes in
// the frame its child ends.
Routine Parent(Journal* j, Engine* engine) {
    j->Note("parent start");
    co_await ChildOneFrame(j);
    j->Note("after child");
    const int dealt = co_await DealAfterHalfASecond(j);
    j->Note("got " + std::to_string(dealt));
    const std::string text = co_await AtOnce();
    j->Note(text);
    GameObject* card = co_await MakeCardAtEndOfFrame(j, engine);
    j->Note("parent sees " + card->Name());
}

class Composition : public ::testing::Test {
public:
    // Comes first because object, host and journal are initialised from it, in declaration order.
    Engine engine;
    GameObject& object = engine.CreateObject("Host");
    Host& host = object.AddComponent<Host>();
    Journal journal{&engine, {}};
    CaptureSink log;
    // A quarter second is exact in binary, so sums such as 0.5 and 0.75 meet a wait's deadline
    // without rounding.
    void Frames(int n, double seconds = 0.25) {
        for (int i = 0; i < n; ++i) engine.Step(seconds);
    }
};

}  // namespace

TEST_F(Composition, RoutineAwaitsChildRoutinesAndTasksThatReturnValues) {
    Frames(1);
    RoutineHandle h = host.StartRoutine(Parent(&journal, &engine));  // between frames 1 and 2
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"parent start@1", "child start@1"}));
    // Frame 2 (begins at 0.25): the child's wait ends, and the parent goes on in the same step.
    // Frame 4 (begins at 0.75): the deal is due; a task that needs no wait returns at once.
    // Then, at the end of that frame, the card is made with a value from a task of its own.
    Frames(4);
    EXPECT_EQ(journal.lines,
              (std::vector<std::string>{"parent start@1", "child start@1", "child end@2", "after child@2", "dealt@4",
                                        "got 42@4", "at once@4", "made Card 7@4", "parent sees Card 7@4"}));
    EXPECT_FALSE(engine.IsRoutineRunning(h));
    EXPECT_NE(engine.FindObject("Card 7"), nullptr);
    EXPECT_EQ(engine.RunningRoutineCount(), 0u);
    EXPECT_TRUE(log.Entries().empty());
}

namespace {
// The first await takes the result; the second throws inside the routine, so the line starting
// with "second" is never written.
Routine AwaitsALocalTaskTwice(Journal* j) {
    Task<int> task = Seven();
    j->Note("first " + std::to_string(co_await task));
    j->Note("second " + std::to_string(co_await task));
}
Routine AwaitsAnEmptyTask(Journal* j) {
    Task<int> empty;
    j->Note("got " + std::to_string(co_await empty));
}
}  // namespace

TEST_F(Composition, AwaitingATaskWrongEndsTheRoutineWithAnErrorLine) {
    host.StartRoutine(AwaitsALocalTaskTwice(&journal));
    host.StartRoutine(AwaitsAnEmptyTask(&journal));
    Frames(1);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"first 7@0"}));
    EXPECT_TRUE(log.Contains("A routine stopped with an error: A task's result was awaited twice"));
    EXPECT_TRUE(log.Contains("A routine stopped with an error: A routine awaited an empty task"));
    EXPECT_EQ(engine.RunningRoutineCount(), 0u);
}

namespace {
// Has to wait, or the first routine would be finished with it before the second one starts.
Task<int> SevenAfterAFrame() {
    co_await NextFrame();
    co_return 7;
}
// who is taken by value so that the text lives in the coroutine frame across the wait; the task is
// reached by pointer, so its owner must keep it alive until the routines end.
Routine AwaitsShared(Journal* j, Task<int>* shared, std::string who) {
    j->Note(who + " got " + std::to_string(co_await *shared));
}
}  // namespace

TEST_F(Composition, ATaskAwaitedByTwoRoutinesAtOnceIsRefusedToTheSecond) {
    Task<int> shared = SevenAfterAFrame();
    host.StartRoutine(AwaitsShared(&journal, &shared, "first"));
    // The first routine is suspended on the task by now, so this second await is refused, while
    // the first still gets its 7 in frame 1.
    host.StartRoutine(AwaitsShared(&journal, &shared, "second"));
    Frames(2);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"first got 7@1"}));
    EXPECT_TRUE(log.Contains("A routine stopped with an error: A task is awaited by two routines at once"));
}

namespace {
Task<int> One() { co_return 1; }
// Creates a fresh task in each round, as a task's result can be awaited once only. The total goes
// through a pointer because a Routine hands back no value.
Routine SumsManyTasksThatFinishAtOnce(long* sum, int count) {
    for (int i = 0; i < count; ++i) *sum += co_await One();
}
}  // namespace

TEST_F(Composition, ManyChildrenThatFinishAtOnceDoNotDeepenTheStack) {
    // Each finished child hands control straight back to its parent; nested calls would
    // overflow the stack long before this count.
    long sum = 0;
    // No Step follows: none of the 200,000 awaits has to wait for a later frame, so the sum is
    // complete when StartRoutine returns.
    host.StartRoutine(SumsManyTasksThatFinishAtOnce(&sum, 200'000));
    EXPECT_EQ(sum, 200'000);
}

// ---- cancellation ------------------------------------------------------------------------

namespace {
// Never returns, so its Guard can go only when the frame is destroyed from outside. It ticks once
// at the start and then at each quarter second.
Routine Grandchild(Journal* j, int* freed) {
    Guard g{freed};
    for (;;) {
        j->Note("grandchild tick");
        co_await WaitSeconds(0.25f);
    }
}
Task<int> Child(Journal* j, int* freed) {
    Guard g{freed};
    j->Note("child start");
    co_await Grandchild(j, freed);
    j->Note("child after grandchild");
    co_return 1;
}
// Each of the three levels holds a Guard on the same counter, so a fully freed chain adds exactly
// 3.
Routine Root(Journal* j, int* freed) {
    Guard g{freed};
    const int got = co_await Child(j, freed);
    j->Note("root after child " + std::to_string(got));
}
}  // namespace

TEST(RoutineCancellation, StoppingTheRootDestroysTheWholeChainWithoutResumingAnyOfIt) {
    struct Way {
        const char* name;
        std::function<void(GameObject&, Host&, RoutineHandle)> stop;
        bool objectSurvives;
    };
    const Way ways[] = {
        {"the owner's object is destroyed", [](GameObject& o, Host&, RoutineHandle) { o.GetEngine().Destroy(o); },
         false},
        {"the owner component is destroyed", [](GameObject& o, Host& h, RoutineHandle) { o.GetEngine().Destroy(h); },
         true},
        {"the owner's object is deactivated", [](GameObject& o, Host&, RoutineHandle) { o.SetActive(false); }, true},
        {"StopRoutine", [](GameObject&, Host& h, RoutineHandle r) { h.StopRoutine(r); }, true},
        {"StopAllRoutines", [](GameObject&, Host& h, RoutineHandle) { h.StopAllRoutines(); }, true},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        Engine engine;
        Journal journal{&engine, {}};
        GameObject& object = engine.CreateObject("Host");
        Host& host = object.AddComponent<Host>();
        Ref<GameObject> objectRef(object);
        int freed = 0;
        RoutineHandle h = host.StartRoutine(Root(&journal, &freed));
        // The wait begun at 0 s is due at 0.25 s, so frame 1 adds no tick, while frames 2 and 3
        // add one each.
        for (int i = 0; i < 3; ++i) engine.Step(0.25);  // frames begin at 0, 0.25, 0.5
        ASSERT_EQ(journal.lines, (std::vector<std::string>{"child start@0", "grandchild tick@0", "grandchild tick@2",
                                                           "grandchild tick@3"}));
        way.stop(object, host, h);
        EXPECT_FALSE(engine.IsRoutineRunning(h));
        // A surviving grandchild would tick in each of these four frames and push the count from 4
        // to 8.
        for (int i = 0; i < 4; ++i) engine.Step(0.25);
        EXPECT_EQ(journal.lines.size(), 4u) << journal.lines.back();
        EXPECT_FALSE(journal.Has("child after grandchild"));
        EXPECT_FALSE(journal.Has("root after child"));
        EXPECT_EQ(freed, 3) << "root, child and grandchild frames";
        EXPECT_EQ(engine.RunningRoutineCount(), 0u);
        EXPECT_EQ(static_cast<bool>(objectRef), way.objectSurvives);
    }
}

TEST(RoutineCancellation, OwnerDestroyedInTheFrameRunsNoMoreStepsEvenBeforeItIsFreed) {
    // The killer's Update runs before the routine step of the same frame, while the destroyed
    // object is still in memory.
    class Killer : public Component {
    public:
        GameObject* victim = nullptr;
        void Update() override {
            if (victim) GetEngine().Destroy(*victim);
            // Cleared in the same call, so the next Update does not touch an object that may be
            // freed by then.
            victim = nullptr;
        }
    };
    Engine engine;
    Journal journal{&engine, {}};
    GameObject& object = engine.CreateObject("Host");
    Host& host = object.AddComponent<Host>();
    Killer& killer = engine.CreateObject("Killer").AddComponent<Killer>();
    int freed = 0;
    host.StartRoutine(Root(&journal, &freed));
    engine.Step(0.25);
    killer.victim = &object;
    engine.Step(0.25);  // destroyed in Update; the grandchild's wait is due in this very frame
    engine.Step(0.25);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"child start@0", "grandchild tick@0"}));
    EXPECT_EQ(freed, 3);
}

// ---- errors ------------------------------------------------------------------------------

namespace {
Task<int> ThrowsAfterAFrame(Journal* j, const char* what) {
    co_await NextFrame();
    j->Note("about to throw");
    throw std::runtime_error(what);
}
Task<int> ThrowsAtOnce() {
    throw std::runtime_error("at once");
    // Unreachable but needed: co_return makes this function a coroutine. Without it, the throw
    // would leave the plain call before there was a task to await.
    co_return 0;
}
Routine CatchesItsChild(Journal* j) {
    try {
        co_await ThrowsAtOnce();
    } catch (const std::runtime_error& e) {
        j->Note(std::string("caught ") + e.what());
    }
    try {
        co_await ThrowsAfterAFrame(j, "caught one");
        j->Note("never");
    } catch (const std::runtime_error& e) {
        j->Note(std::string("caught ") + e.what());
    }
    co_await NextFrame();
    j->Note("goes on");
}
// Has no try block, so the exception that surfaces at the await leaves the body and ends the
// routine.
Routine LetsItThrough(Journal* j) {
    const int v = co_await ThrowsAfterAFrame(j, "deep");
    j->Note("never " + std::to_string(v));
}
// Started last in the tests that use it, it would miss its turn if an earlier routine's error
// broke off the step.
Routine Bystander(Journal* j) {
    for (;;) {
        co_await NextFrame();
        j->Note("bystander");
    }
}
}  // namespace

TEST_F(Composition, ChildExceptionReachesTheParentAndAnUncaughtOneEndsOnlyThatRoutine) {
    host.StartRoutine(CatchesItsChild(&journal));
    RoutineHandle through = host.StartRoutine(LetsItThrough(&journal));
    host.StartRoutine(Bystander(&journal));
    // In frame 1 the routines run in the order they were started: the catcher's two lines, the
    // throw under LetsItThrough, then the bystander.
    Frames(2);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"caught at once@0", "about to throw@1", "caught caught one@1",
                                                       "about to throw@1", "bystander@1", "goes on@2", "bystander@2"}));
    EXPECT_FALSE(engine.IsRoutineRunning(through));
    EXPECT_EQ(log.Count("A routine stopped with an error: deep"), 1u);
    EXPECT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(engine.RunningRoutineCount(), 1u);  // the bystander
}

// ---- waits -------------------------------------------------------------------------------

namespace {
// A wait written the way a new one is added: its own type, its own readiness test and step.
class WaitForFlag final : public Wait {
public:
    // flag is kept by reference and asked by pointer; both must outlive the wait, which sits in a
    // coroutine frame over several engine frames.
    WaitForFlag(const bool& flag, WaitPhase phase, std::vector<engine::Phase>* asked)
        : flag_(flag), phase_(phase), asked_(asked) {}
    WaitPhase Phase() const override { return phase_; }
    void OnSuspend(const TimeState& time) override { suspendedInFrame = time.frameCount; }
    // Each question leaves one entry, so the length of the list is the number of times it was
    // asked, and the entries tell in which phase.
    bool IsReady(const TimeState& /*time*/) override {
        asked_->push_back(Engine::Current().CurrentPhase());
        return flag_;
    }
    uint64_t await_resume() const { return suspendedInFrame; }
    uint64_t suspendedInFrame = 0;

private:
    const bool& flag_;
    WaitPhase phase_;
    std::vector<engine::Phase>* asked_;
};

Routine WaitsForFlag(Journal* j, const bool* flag, WaitPhase phase, std::vector<Phase>* asked) {
    const uint64_t since = co_await WaitForFlag(*flag, phase, asked);
    j->Note("flag seen, waited since frame " + std::to_string(since));
}
}  // namespace

TEST_F(Composition, ANewWaitIsAskedOnlyInTheStepItNamesAndCanHandBackAValue) {
    for (WaitPhase phase : {WaitPhase::Routines, WaitPhase::EndOfFrame}) {
        SCOPED_TRACE(phase == WaitPhase::Routines ? "routine step" : "end of frame");
        const Phase expected = phase == WaitPhase::Routines ? Phase::Routines : Phase::EndOfFrame;
        // Fixture state carries over between the two rounds: the lines are emptied here, while the
        // frame count runs on, hence startFrame below.
        journal.lines.clear();
        bool flag = false;
        std::vector<Phase> asked;
        Frames(1);
        const uint64_t startFrame = engine.Time().frameCount;
        host.StartRoutine(WaitsForFlag(&journal, &flag, phase, &asked));
        Frames(3);
        EXPECT_EQ(asked, std::vector<Phase>(3, expected));
        EXPECT_TRUE(journal.lines.empty());
        flag = true;
        // First round: the routine starts after frame 1, is turned down in frames 2, 3 and 4, and
        // is let through in frame 5, which is startFrame + 4. Frame 6 adds no further question.
        Frames(2);
        EXPECT_EQ(asked, std::vector<Phase>(4, expected)) << "asked no more once it answered";
        EXPECT_EQ(journal.lines,
                  (std::vector<std::string>{"flag seen, waited since frame " + std::to_string(startFrame) + "@" +
                                            std::to_string(startFrame + 4)}));
    }
}

namespace {
std::string PhaseName() { return Engine::Current().CurrentPhase() == Phase::EndOfFrame ? "end of frame" : "routines"; }
Routine AfterSeconds(Journal* j) {
    co_await WaitSeconds(0.1f);
    j->Note("WaitSeconds in " + PhaseName());
}
Routine AfterRealtime(Journal* j) {
    co_await WaitSecondsRealtime(0.1f);
    j->Note("WaitSecondsRealtime in " + PhaseName());
}
Routine AfterNextFrame(Journal* j) {
    co_await NextFrame();
    j->Note("NextFrame in " + PhaseName());
}
Routine AfterEndOfFrame(Journal* j) {
    co_await EndOfFrame();
    j->Note("EndOfFrame in " + PhaseName());
}
Routine AfterUntil(Journal* j) {
    co_await WaitUntil([] { return Engine::Current().Time().frameCount >= 2; });
    j->Note("WaitUntil in " + PhaseName());
}
}  // namespace

TEST_F(Composition, EachBuiltInWaitResumesInItsOwnStep) {
    Frames(1);
    // AfterEndOfFrame starts fourth but must write last, because its step comes after the one that
    // serves the other four.
    for (auto* routine : {AfterSeconds, AfterRealtime, AfterNextFrame, AfterEndOfFrame, AfterUntil})
        host.StartRoutine(routine(&journal));
    Frames(2);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"WaitSeconds in routines@2", "WaitSecondsRealtime in routines@2",
                                                       "NextFrame in routines@2", "WaitUntil in routines@2",
                                                       "EndOfFrame in end of frame@2"}));
}

TEST(RealtimeWait, GoesOnWhileTheGameIsPausedOrSlowed) {
    struct Row {
        float scale;
        // Scaled time gains 0.25 * scale per step. At 0.5 that is 0.125 s, so 0.5 s takes four
        // steps past frame 1 and ends in frame 5; at 2 one step is enough, and at 0 the wait never
        // ends.
        int scaledFrame;  // frame in which WaitSeconds(0.5) resumes; 0 = not within 8 frames
        int realtimeFrame;
    };
    // Steps of 0.25 s; the routines start between frames 1 and 2, at 0 s.
    const Row rows[] = {{0.0f, 0, 3}, {0.5f, 5, 3}, {1.0f, 3, 3}, {2.0f, 2, 3}};
    for (const Row& row : rows) {
        SCOPED_TRACE("time scale " + std::to_string(row.scale));
        Engine engine;
        Journal journal{&engine, {}};
        Host& h = engine.CreateObject("Host").AddComponent<Host>();
        Time::SetTimeScale(row.scale);
        // Captures nothing and takes the journal as a parameter: parameters are kept in the
        // coroutine frame, captures only in the lambda object.
        auto scaled = [](Journal* j) -> Routine {
            co_await WaitSeconds(0.5f);
            j->Note("scaled");
        };
        auto realtime = [](Journal* j) -> Routine {
            co_await WaitSecondsRealtime(0.5f);
            j->Note("realtime");
        };
        engine.Step(0.25);
        h.StartRoutine(scaled(&journal));
        h.StartRoutine(realtime(&journal));
        for (int i = 0; i < 7; ++i) engine.Step(0.25);
        std::vector<std::string> want;
        // Same frame: the scaled one was started first.
        if (row.scaledFrame && row.scaledFrame <= row.realtimeFrame)
            want.push_back("scaled@" + std::to_string(row.scaledFrame));
        // Lines are expected in time order: scale 2 gives scaled@2, realtime@3, scale 0.5 gives
        // realtime@3, scaled@5, and scale 0 just realtime@3.
        want.push_back("realtime@" + std::to_string(row.realtimeFrame));
        if (row.scaledFrame > row.realtimeFrame) want.push_back("scaled@" + std::to_string(row.scaledFrame));
        EXPECT_EQ(journal.lines, want);
    }
}

namespace {
class ThrowingWait final : public Wait {
public:
    bool IsReady(const TimeState& /*time*/) override { throw std::runtime_error("cannot tell"); }
};
Routine AwaitsThrowingWait(Journal* j) {
    co_await ThrowingWait();
    j->Note("never");
}
}  // namespace

TEST_F(Composition, AWaitWhoseReadinessTestThrowsEndsItsRoutineAndTheFrameGoesOn) {
    // Started first, so that its failure comes ahead of the bystander's turn in the step.
    RoutineHandle broken = host.StartRoutine(AwaitsThrowingWait(&journal));
    host.StartRoutine(Bystander(&journal));
    Frames(2);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"bystander@1", "bystander@2"}));
    EXPECT_FALSE(engine.IsRoutineRunning(broken));
    // A count of 1 after two frames shows that the broken routine was dropped, not asked again.
    EXPECT_EQ(log.Count("A routine stopped with an error: cannot tell"), 1u);
}
