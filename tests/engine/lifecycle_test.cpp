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
    Hooks() = default;
    // Given at construction, the journal sees the hooks AddComponent itself calls.
    explicit Hooks(Journal* j, std::string t = "c") : journal(j), tag(std::move(t)) {}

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
    auto& h = o.AddComponent<Hooks>(&j);
    // Without a build scope the component wakes inside AddComponent.
    EXPECT_EQ(j, (Journal{"c.Awake", "c.OnEnable"}));
    EXPECT_FALSE(h.HasStarted());
    // A second component on the running object wakes at once too, the first one untouched.
    o.AddComponent<Hooks>(&j, "d");
    EXPECT_EQ(j, (Journal{"c.Awake", "c.OnEnable", "d.Awake", "d.OnEnable"}));
    engine.Step(0.1);
    engine.Step(0.1);
    EXPECT_EQ(j, (Journal{"c.Awake", "c.OnEnable", "d.Awake", "d.OnEnable", "c.Start", "d.Start", "c.Update",
                          "d.Update", "c.Update", "d.Update"}));
}

TEST(Lifecycle, ComponentAddedToARunningObjectDuringAFrameWakesAtOnceAndStartsNextFrame) {
    Journal j;
    Engine engine;
    class Adder : public Component {
    public:
        Journal* journal = nullptr;
        void Update() override {
            if (GetGameObject().GetComponent<Hooks>()) return;
            journal->push_back("adding");
            GetGameObject().AddComponent<Hooks>(journal);
            journal->push_back("added");
        }
    };
    GameObject& o = engine.CreateObject("A");
    o.AddComponent<Adder>().journal = &j;
    engine.Step(0.1);
    EXPECT_EQ(j, (Journal{"adding", "c.Awake", "c.OnEnable", "added"}));
    engine.Step(0.1);
    EXPECT_EQ(j, (Journal{"adding", "c.Awake", "c.OnEnable", "added", "c.Start", "c.Update"}));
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
    const Ref<GameObject> parentRef(parent), oRef(o), extraRef(o.GetTransform().GetChild(0)->GetGameObject());
    const Ref<Hooks> addedRef(o.GetComponents<Hooks>().back());
    engine.Destroy(parent);
    EXPECT_TRUE(parentRef && oRef && extraRef && addedRef);
    engine.Step(0.1);
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(oRef);
    EXPECT_FALSE(extraRef);
    EXPECT_FALSE(addedRef);
}

// What the rest of the frame sees of an object destroyed in it: the object, its children and
// their components stay whole, their OnDestroy waits for the frame's last step, and only after
// that step is everything freed.
TEST(Lifecycle, DestroyedParentAndChildrenLiveToTheEndOfTheFrameAndAreFreedAfterIt) {
    Journal j;
    Engine engine;
    struct Seen {
        bool parentAlive = false, childAlive = false, childHooksReachable = false, destroyMarked = false;
    };
    // Destroys the parent in Update, then looks at what it left, later in the same frame.
    class Watch : public Component {
    public:
        Journal* journal = nullptr;
        Ref<GameObject> parent, child;
        Ref<Hooks> childHooks;
        Seen inUpdate, atEndOfFrame;
        void Start() override { StartRoutine(Look()); }
        void Update() override {
            if (GetEngine().Time().frameCount != 2) return;
            GetEngine().Destroy(*parent);
            journal->push_back("destroyed");
            inUpdate = Now();
        }

    private:
        Seen Now() const {
            return {bool(parent), bool(child), child && child->GetComponent<Hooks>() == childHooks.Get() && childHooks,
                    parent && parent->IsDestroyed() && child->IsDestroyed()};
        }
        Routine Look() {
            for (;;) {
                co_await EndOfFrame();
                if (GetEngine().Time().frameCount == 2) atEndOfFrame = Now();
            }
        }
    };
    GameObject* parent = nullptr;
    GameObject* child = nullptr;
    Watch* watch = nullptr;
    {
        BuildScope scope(engine);
        parent = &engine.CreateObject("Parent");
        parent->AddComponent<Hooks>(&j, "parent");
        child = &engine.CreateObject("Child", &parent->GetTransform());
        child->AddComponent<Hooks>(&j, "child");
        watch = &engine.CreateObject("Watch").AddComponent<Watch>();
        watch->journal = &j;
        watch->parent = parent;
        watch->child = child;
        watch->childHooks = child->GetComponent<Hooks>();
    }
    engine.Step(0.1);
    j.clear();

    engine.Step(0.1);
    EXPECT_TRUE(watch->inUpdate.parentAlive);
    EXPECT_TRUE(watch->inUpdate.childAlive);
    EXPECT_TRUE(watch->inUpdate.childHooksReachable);
    EXPECT_TRUE(watch->inUpdate.destroyMarked);
    EXPECT_TRUE(watch->atEndOfFrame.parentAlive) << "freed before the end-of-frame routines";
    EXPECT_TRUE(watch->atEndOfFrame.childAlive);
    EXPECT_TRUE(watch->atEndOfFrame.childHooksReachable);
    // Their Updates ran before the Destroy; they went down at the frame's end, parent first.
    EXPECT_EQ(j, (Journal{"parent.Update", "child.Update", "destroyed", "parent.OnDisable", "parent.OnDestroy",
                          "child.OnDisable", "child.OnDestroy"}));
    EXPECT_FALSE(watch->parent);
    EXPECT_FALSE(watch->child);
    EXPECT_FALSE(watch->childHooks);
    EXPECT_EQ(engine.FindObject("Parent"), nullptr);
    EXPECT_NE(engine.FindObject("Watch"), nullptr);
}
