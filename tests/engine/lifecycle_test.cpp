#include "engine/engine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

std::string PhaseName(Phase p) {
    switch (p) {
        case Phase::Idle:
            return "Idle";
        case Phase::Time:
            return "Time";
        case Phase::Input:
            return "Input";
        case Phase::SceneActivation:
            return "SceneActivation";
        case Phase::Start:
            return "Start";
        case Phase::Triggers:
            return "Triggers";
        case Phase::Pointer:
            return "Pointer";
        case Phase::Update:
            return "Update";
        case Phase::Routines:
            return "Routines";
        case Phase::Animation:
            return "Animation";
        case Phase::Render:
            return "Render";
        case Phase::EndOfFrame:
            return "EndOfFrame";
        case Phase::Destruction:
            return "Destruction";
    }
    return "?";
}

using Journal = std::vector<std::string>;

// Writes every hook it sees into a journal, tagged with its name.
class Hooks : public Component {
public:
    Journal* journal = nullptr;
    std::string tag = "c";

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

    void Note(const std::string& what) {
        if (journal) journal->push_back(tag + "." + what);
    }
};

// The journal of the frame-order test: each entry is "what@phase".
class PhaseProbe : public Component {
public:
    static inline Journal* journal = nullptr;

    PhaseProbe() {
        RegisterMessage("Ping", [this](const std::string&) { Note("message"); });
        RegisterMessage("Delayed", [this](const std::string&) { Note("delayed call"); });
    }
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override {
        Note("Start");
        Schedule("Delayed", 0.25f);
        StartRoutine(Steps());
    }
    void Update() override { Note("Update"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    Routine Steps() {
        Note("routine first step");
        co_await EndOfFrame();
        Note("routine end of frame");
        co_await NextFrame();
        Note("routine next frame");
        co_await EndOfFrame();
        Note("routine end of second frame");
        GetEngine().Destroy(GetGameObject());
    }
    void Note(const std::string& what) {
        journal->push_back(what + "@" + PhaseName(GetEngine().CurrentPhase()) + "#" +
                           std::to_string(GetEngine().Time().frameCount));
    }
};

}  // namespace

TEST(FrameOrder, HooksRoutinesDelayedCallsAndDestructionFollowTheDocumentedOrder) {
    Journal journal;
    PhaseProbe::journal = &journal;
    Engine engine;
    engine.SetSceneList({{"Probe", [](Scene&) {
                              GameObject& o = GameObject::Create("Probe");
                              o.AddComponent<PhaseProbe>();
                          }}});
    ASSERT_TRUE(engine.LoadScene(0));
    engine.Step(0.25);
    engine.QueueMessage("Probe", "Ping", "");
    engine.Step(0.25);
    engine.Step(0.25);

    const Journal expected = {
        "Awake@SceneActivation#1",
        "OnEnable@SceneActivation#1",
        "Start@Start#1",
        "routine first step@Start#1",
        "Update@Update#1",
        "routine end of frame@EndOfFrame#1",
        "message@Input#2",
        "Update@Update#2",
        "routine next frame@Routines#2",
        "delayed call@Routines#2",
        "routine end of second frame@EndOfFrame#2",
        "OnDisable@Destruction#2",
        "OnDestroy@Destruction#2",
    };
    EXPECT_EQ(journal, expected);
    EXPECT_EQ(engine.FindObject("Probe"), nullptr);
    PhaseProbe::journal = nullptr;
}

TEST(Lifecycle, ObjectMadeBetweenFramesWakesAtOnceAndStartsBeforeItsFirstUpdate) {
    Journal j;
    Engine engine;
    GameObject& o = engine.CreateObject("A");
    auto& h = o.AddComponent<Hooks>();
    // Without a build scope the component wakes inside AddComponent, before the journal is set.
    EXPECT_FALSE(h.HasStarted());
    h.journal = &j;
    engine.Step(0.1);
    engine.Step(0.1);
    EXPECT_EQ(j, (Journal{"c.Start", "c.Update", "c.Update"}));
}

TEST(Lifecycle, DeactivationAndReactivationCallDisableAndEnableButNeverAwakeOrStartAgain) {
    Journal j;
    Engine engine;
    GameObject* o = nullptr;
    {
        BuildScope scope(engine);
        o = &engine.CreateObject("A");
        o->AddComponent<Hooks>().journal = &j;
    }
    engine.Step(0.1);
    o->SetActive(false);
    engine.Step(0.1);  // no Update while inactive
    o->SetActive(true);
    engine.Step(0.1);
    engine.Destroy(*o);
    EXPECT_EQ(j.back(), "c.Update");  // destruction waits for the end of the frame
    engine.Step(0.1);
    EXPECT_EQ(j, (Journal{"c.Awake", "c.OnEnable", "c.Start", "c.Update", "c.OnDisable", "c.OnEnable", "c.Update",
                          "c.OnDisable", "c.OnDestroy"}));
}

TEST(Lifecycle, ComponentsMadeDuringAFrameStartOnTheNextFrame) {
    Journal j;
    Engine engine;

    class Spawner : public Component {
    public:
        Journal* journal = nullptr;
        bool spawned = false;
        void Update() override {
            if (spawned) return;
            spawned = true;
            BuildScope scope(GetEngine());
            GameObject& child = GetEngine().CreateObject("Child");
            auto& h = child.AddComponent<Hooks>();
            h.journal = journal;
            h.tag = "child";
            journal->push_back("spawned in frame " + std::to_string(GetEngine().Time().frameCount));
        }
    };
    GameObject& s = engine.CreateObject("Spawner");
    s.AddComponent<Spawner>().journal = &j;

    engine.Step(0.1);
    engine.Step(0.1);
    EXPECT_EQ(j, (Journal{"spawned in frame 1", "child.Awake", "child.OnEnable", "child.Start", "child.Update"}));
}

TEST(Lifecycle, BuildScopeWakesObjectsAfterTheirBuilderHasSetEveryField) {
    Engine engine;
    class NeedsValue : public Component {
    public:
        int value = 0;
        int seenInAwake = -1;
        std::string siblingSeen;
        void Awake() override {
            seenInAwake = value;
            if (Transform* t = GetTransform().Parent())
                if (t->ChildCount() > 1) siblingSeen = t->GetChild(1)->GetGameObject().Name();
        }
    };
    GameObject* root = nullptr;
    NeedsValue* first = nullptr;
    {
        BuildScope outer(engine);
        root = &engine.CreateObject("Root");
        GameObject& a = engine.CreateObject("A", &root->GetTransform());
        first = &a.AddComponent<NeedsValue>();
        first->value = 7;
        {
            BuildScope inner(engine);  // a nested scope defers to the outermost one
            engine.CreateObject("B", &root->GetTransform());
        }
        EXPECT_EQ(first->seenInAwake, -1);
    }
    EXPECT_EQ(first->seenInAwake, 7);
    EXPECT_EQ(first->siblingSeen, "B");
}

TEST(Lifecycle, ComponentOnAnInactiveObjectWakesWhenTheObjectIsFirstActivated) {
    Journal j;
    Engine engine;
    GameObject& parent = engine.CreateObject("Parent");
    parent.SetActive(false);
    GameObject& child = engine.CreateObject("Child", &parent.GetTransform());
    EXPECT_FALSE(child.ActiveInHierarchy());
    child.AddComponent<Hooks>().journal = &j;
    engine.Step(0.1);
    EXPECT_TRUE(j.empty());
    parent.SetActive(true);
    EXPECT_EQ(j, (Journal{"c.Awake", "c.OnEnable"}));
    engine.Step(0.1);
    EXPECT_EQ(j, (Journal{"c.Awake", "c.OnEnable", "c.Start", "c.Update"}));
}

TEST(Lifecycle, DisabledComponentWakesButStartsOnlyOnceEnabled) {
    Journal j;
    Engine engine;
    Hooks* h = nullptr;
    {
        BuildScope scope(engine);
        h = &engine.CreateObject("A").AddComponent<Hooks>();
        h->journal = &j;
        h->SetEnabled(false);
    }
    engine.Step(0.1);
    EXPECT_EQ(j, (Journal{"c.Awake"}));
    h->SetEnabled(true);
    engine.Step(0.1);
    h->SetEnabled(false);
    engine.Step(0.1);
    EXPECT_EQ(j, (Journal{"c.Awake", "c.OnEnable", "c.Start", "c.Update", "c.OnDisable"}));
}

TEST(Lifecycle, HooksThatAddComponentsOrChildrenWhileBeingCalledAreSafe) {
    Engine engine;
    // A component that grows its object while the engine walks that object's lists.
    class Grower : public Component {
    public:
        void OnEnable() override {
            for (int i = 0; i < 8; ++i) GetGameObject().AddComponent<Hooks>();
            for (int i = 0; i < 8; ++i) GetEngine().CreateObject("extra", &GetTransform());
        }
        void OnDestroy() override {
            for (int i = 0; i < 8; ++i) GetGameObject().AddComponent<Hooks>();
        }
    };
    GameObject& parent = engine.CreateObject("Parent");
    parent.SetActive(false);
    GameObject& o = engine.CreateObject("O", &parent.GetTransform());
    o.AddComponent<Grower>();
    o.AddComponent<Hooks>();
    parent.SetActive(true);
    EXPECT_GE(o.GetTransform().ChildCount(), 8);
    engine.Step(0.1);
    engine.Destroy(parent);
    engine.Step(0.1);
    EXPECT_EQ(engine.FindObject("Parent"), nullptr);
}
