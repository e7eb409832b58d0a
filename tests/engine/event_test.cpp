// Event lists whose listeners know their owner.
#include "engine/event.h"
#include "engine/engine.h"
#include "engine/log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

using Calls = std::vector<std::string>;

// A listener that reaches into its own memory (`calls` is a field), so a call on a freed owner
// is a use after free that the address sanitizer reports; what it records lives outside it.
class Listener : public Component {
public:
    Calls* calls = nullptr;
    std::string tag = "l";

    void OnFired() { calls->push_back(tag + ".OnFired"); }
    void OnOther() { calls->push_back(tag + ".OnOther"); }
    void OnValue(int v) const { calls->push_back(tag + ".OnValue " + std::to_string(v)); }
};

class Events : public ::testing::Test {
protected:
    Listener& Make(const std::string& tag, Transform* parent = nullptr) {
        Listener& l = engine.CreateObject(tag, parent).AddComponent<Listener>();
        l.calls = &calls;
        l.tag = tag;
        return l;
    }
    void EndFrame() { engine.Step(1 / 60.0); }

    Engine engine;
    Calls calls;
    Event<> fired;
};

TEST_F(Events, MemberFunctionsAndOwnedCallablesAreCalledInTheOrderTheyWereAdded) {
    Listener& a = Make("a");
    Listener& b = Make("b");
    fired.AddListener(&b, &Listener::OnFired);
    fired.AddListener(&a, [this] { calls.push_back("a's lambda"); });
    fired.AddListener(&a, &Listener::OnOther);
    fired.AddListener([this] { calls.push_back("free"); });
    fired.Invoke();
    EXPECT_EQ(calls, (Calls{"b.OnFired", "a's lambda", "a.OnOther", "free"}));
    EXPECT_EQ(fired.ListenerCount(), 4u);
}

TEST_F(Events, AFreedOwnersListenersAreSkippedAndDropped) {
    Listener& doomed = Make("doomed");
    Listener& stays = Make("stays");
    fired.AddListener(&doomed, &Listener::OnFired);
    fired.AddListener(&doomed, [&doomed] { doomed.OnOther(); });
    fired.AddListener(&stays, &Listener::OnFired);

    engine.Destroy(doomed.GetGameObject());
    EndFrame();  // frees the object and its component

    fired.Invoke();
    EXPECT_EQ(calls, (Calls{"stays.OnFired"}));
    EXPECT_EQ(fired.ListenerCount(), 1u);

    // The freed slot is taken by a new object: the old listeners must not come back to life.
    Listener& newcomer = Make("newcomer");
    (void)newcomer;
    calls.clear();
    fired.Invoke();
    EXPECT_EQ(calls, (Calls{"stays.OnFired"}));
}

TEST_F(Events, ListenersStopOnceDestroyIsCalledOnTheirObject) {
    GameObject& parent = engine.CreateObject("Parent");
    Listener& child = Make("child", &parent.GetTransform());
    Listener& component = Make("component");
    fired.AddListener(&child, &Listener::OnFired);
    fired.AddListener(&component, &Listener::OnFired);
    fired.AddListener(&parent, [this] { calls.push_back("parent"); });

    // Destroyed this frame, freed at its end: already out of play, like routines and delayed calls.
    engine.Destroy(parent);
    fired.Invoke();
    EXPECT_EQ(calls, (Calls{"component.OnFired"}));
    EndFrame();
    fired.Invoke();
    EXPECT_EQ(calls, (Calls{"component.OnFired", "component.OnFired"}));
}

TEST_F(Events, RemovingWithAFreshlyMadeListenerRemovesTheEqualOneOnly) {
    Listener& a = Make("a");
    Listener& b = Make("b");
    fired.AddListener(&a, &Listener::OnFired);
    fired.AddListener(&a, &Listener::OnOther);
    fired.AddListener(&b, &Listener::OnFired);

    struct Case {
        Listener* owner;
        void (Listener::*method)();
        Calls after;
    };
    // Each removal is made from scratch, as a component's OnDisable would write it.
    const std::vector<Case> cases = {
        {&b, &Listener::OnOther, {"a.OnFired", "a.OnOther", "b.OnFired"}},  // b never added OnOther
        {&a, &Listener::OnFired, {"a.OnOther", "b.OnFired"}},
        {&a, &Listener::OnFired, {"a.OnOther", "b.OnFired"}},  // already gone
        {&b, &Listener::OnFired, {"a.OnOther"}},
    };
    for (const Case& c : cases) {
        fired.RemoveListener(c.owner, c.method);
        calls.clear();
        fired.Invoke();
        EXPECT_EQ(calls, c.after) << c.owner->tag;
    }
}

TEST_F(Events, AnEqualListenerAddedTwiceIsCalledTwiceAndRemovedTogether) {
    Listener& a = Make("a");
    fired.AddListener(&a, &Listener::OnFired);
    fired.AddListener(&a, &Listener::OnFired);
    fired.Invoke();
    EXPECT_EQ(calls, (Calls{"a.OnFired", "a.OnFired"}));

    fired.RemoveListener(&a, &Listener::OnFired);
    calls.clear();
    fired.Invoke();
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(fired.ListenerCount(), 0u);
}

TEST_F(Events, RemoveListenersOfAnOwnerTakesItsCallablesToo) {
    Listener& a = Make("a");
    Listener& b = Make("b");
    fired.AddListener(&a, &Listener::OnFired);
    fired.AddListener(&a, [this] { calls.push_back("a's lambda"); });
    fired.AddListener(&b, [this] { calls.push_back("b's lambda"); });
    fired.RemoveListeners(&a);
    fired.Invoke();
    EXPECT_EQ(calls, (Calls{"b's lambda"}));
}

TEST_F(Events, ChangesMadeWhileTheEventRunsApplyFromTheNextInvoke) {
    Listener& a = Make("a");
    Listener& b = Make("b");
    Listener& c = Make("c");
    fired.AddListener(&a, [&] {
        calls.push_back("a removes b, adds c");
        fired.RemoveListener(&b, &Listener::OnFired);
        fired.AddListener(&c, &Listener::OnFired);
    });
    fired.AddListener(&b, &Listener::OnFired);

    fired.Invoke();
    EXPECT_EQ(calls, (Calls{"a removes b, adds c", "b.OnFired"}));
    calls.clear();
    fired.Invoke();
    EXPECT_EQ(calls, (Calls{"a removes b, adds c", "c.OnFired"}));
}

TEST_F(Events, AListenerMayInvokeTheEventAgainOrClearIt) {
    Listener& a = Make("a");
    int depth = 0;
    fired.AddListener(&a, [&] {
        calls.push_back("depth " + std::to_string(depth));
        if (depth++ == 0) fired.Invoke();
    });
    fired.AddListener(&a, [&] {
        calls.push_back("clears");
        fired.RemoveAllListeners();
    });
    fired.Invoke();
    EXPECT_EQ(calls, (Calls{"depth 0", "depth 1", "clears", "clears"}));
    EXPECT_EQ(fired.ListenerCount(), 0u);
}

// A result hub's shape: the listener gets the very record the hub holds, not a copy.
TEST_F(Events, TypedArgumentsReachTheListenersAsPassed) {
    struct Response {
        int code = 0;
        std::string body;
    };
    Event<const Response&> done;
    Event<int> values;
    Listener& a = Make("a");
    const Response* seen = nullptr;
    done.AddListener(&a, [&](const Response& r) {
        seen = &r;
        calls.push_back(std::to_string(r.code) + " " + r.body);
    });
    values.AddListener(&a, &Listener::OnValue);  // a const member function

    const Response response{200, "ok"};
    done.Invoke(response);
    values.Invoke(7);
    EXPECT_EQ(seen, &response);
    EXPECT_EQ(calls, (Calls{"200 ok", "a.OnValue 7"}));

    values.RemoveListener(&a, &Listener::OnValue);
    values.Invoke(8);
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(Events, AFailingListenerIsLoggedAndTheOthersStillRun) {
    CaptureSink log;
    Listener& a = Make("a");
    fired.AddListener(&a, [] { throw std::runtime_error("no network"); });
    fired.AddListener(&a, &Listener::OnFired);
    fired.Invoke();
    EXPECT_EQ(calls, (Calls{"a.OnFired"}));
    EXPECT_TRUE(log.ContainsPart("no network"));
}

TEST_F(Events, AListenerWithoutAnOwnerIsRefusedWithAnError) {
    CaptureSink log;
    Listener* none = nullptr;
    fired.AddListener(none, &Listener::OnFired);
    fired.AddListener(none, [this] { calls.push_back("lambda"); });
    fired.Invoke();
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(fired.ListenerCount(), 0u);
    EXPECT_EQ(log.Count("An event listener needs a living owner; none was given, so it is not added"), 2u);
}

}  // namespace
