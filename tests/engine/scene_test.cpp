/*
 * Covers scene loading, lasting objects, messages by name and routines that wait for a load. A
 * load is only requested by the call; the switch happens during a later Step, so the tests step
 * the engine by hand and check which objects woke or went in which frame. A plain load takes
 * effect in the next frame unless a gate holds it, while a background load first spends at least
 * one frame prepared, its objects asleep and not findable. Woken components write to a journal
 * shared through a static pointer, which the fixture sets and clears.
 */
#include "engine/engine.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <stdexcept>
#include <string>
#include <vector>

using namespace engine;

namespace {

class Woken : public Component {
public:
    // Static because the scene builders create the component without passing it anything. Null
    // means no journal, so objects destroyed after TearDown stay silent.
    static inline std::vector<std::string>* journal = nullptr;
    void Awake() override {
        if (journal)
            journal->push_back(GetGameObject().Name() + " awake in frame " +
                               std::to_string(GetEngine().Time().frameCount));
    }
    void OnDestroy() override {
        if (journal) journal->push_back(GetGameObject().Name() + " destroyed");
    }
};

// Three scenes, each with one object named after it.
std::vector<SceneEntry> ThreeScenes() {
    // objectName is captured by value, since the engine runs the builder later, after this helper
    // has returned.
    auto scene = [](std::string objectName) {
        return [objectName](Scene&) { GameObject::Create(objectName).AddComponent<Woken>(); };
    };
    return {{"0 Start", scene("StartObject")}, {"1 Home", scene("HomeObject")}, {"2 Game", scene("GameObject")}};
}

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        Woken::journal = &journal;
        engine.SetSceneList(ThreeScenes());
    }
    void TearDown() override { Woken::journal = nullptr; }
    std::vector<std::string> journal;
    CaptureSink log;
    // Declared last and so destroyed first, while the log and the journal still exist.
    Engine engine;
};

// Handlers registered by name, as the web page and the animation events use them.
class Receiver : public Component {
public:
    std::vector<std::string> got;
    Receiver() {
        // Registered in the constructor, so a message can arrive as soon as AddComponent has
        // returned. The handler captures this and must not be called once the component is gone.
        RegisterMessage("ApplicationStart", [this](const std::string& arg) { got.push_back(arg); });
        RegisterMessage("Broken", [](const std::string&) { throw std::runtime_error("bad value"); });
    }
};

}  // namespace

TEST_F(SceneTest, SceneListIsAddressedByNameAndIndex) {
    EXPECT_EQ(engine.SceneCount(), 3);
    EXPECT_EQ(engine.SceneIndex("1 Home"), 1);
    EXPECT_EQ(engine.SceneIndex("2 Game"), 2);
    EXPECT_EQ(engine.SceneIndex("1 home"), -1);

    ASSERT_TRUE(engine.LoadScene("1 Home"));
    EXPECT_EQ(engine.FindObject("HomeObject"), nullptr);  // loads replace the scene in the next frame
    engine.Step(0.1);
    ASSERT_NE(engine.ActiveScene(), nullptr);
    EXPECT_EQ(engine.ActiveScene()->Name(), "1 Home");
    EXPECT_EQ(engine.ActiveScene()->BuildIndex(), 1);
    EXPECT_NE(engine.FindObject("HomeObject"), nullptr);

    ASSERT_TRUE(engine.LoadScene(2));
    engine.Step(0.1);
    EXPECT_EQ(engine.ActiveScene()->Name(), "2 Game");
    EXPECT_EQ(engine.FindObject("HomeObject"), nullptr);
    // The old scene is torn down before the new one wakes, both within frame 2.
    EXPECT_EQ(journal, (std::vector<std::string>{"HomeObject awake in frame 1", "HomeObject destroyed",
                                                 "GameObject awake in frame 2"}));
}

TEST_F(SceneTest, UnknownScenesAreRefusedWithAnErrorLine) {
    EXPECT_FALSE(engine.LoadScene("9 Nowhere"));
    EXPECT_FALSE(engine.LoadScene(3));
    EXPECT_FALSE(engine.LoadSceneAsync(-1).Valid());
    // A refused request still returns a handle that can be asked, and it does not claim to be
    // done.
    EXPECT_FALSE(engine.LoadSceneAsync("x").IsDone());
    EXPECT_TRUE(log.Contains("Scene '9 Nowhere' is not in the scene list"));
    EXPECT_TRUE(log.Contains("Scene with build index 3 is not in the scene list"));
    EXPECT_TRUE(log.Contains("Scene with build index -1 is not in the scene list"));
    EXPECT_FALSE(engine.HasPendingLoad());
}

TEST_F(SceneTest, BackgroundLoadWaitsForActivationAndActivatesOneFrameAfterItIsAllowed) {
    engine.LoadScene(0);
    engine.Step(0.1);
    SceneLoad load = engine.LoadSceneAsync("1 Home");
    ASSERT_TRUE(load.Valid());
    // Set before the next Step; otherwise the load would activate by itself after its one prepared
    // frame.
    load.SetAllowSceneActivation(false);
    EXPECT_FALSE(load.AllowSceneActivation());

    for (int i = 0; i < 3; ++i) {
        engine.Step(0.1);
        EXPECT_FALSE(load.IsDone()) << "frame " << i;
        // Held at 0.9 in frames 2 to 4; 1.0 is reached when the scene is activated in frame 5.
        EXPECT_FLOAT_EQ(load.Progress(), 0.9f);
        // Prepared but not running: its objects neither wake nor show up.
        EXPECT_EQ(engine.FindObject("HomeObject"), nullptr);
        EXPECT_EQ(engine.FindObjectOfType<Woken>()->GetGameObject().Name(), "StartObject");
        EXPECT_EQ(engine.ActiveScene()->Name(), "0 Start");
    }
    load.SetAllowSceneActivation(true);
    EXPECT_FALSE(load.IsDone());  // the switch happens in the next frame's activation step
    engine.Step(0.1);
    EXPECT_TRUE(load.IsDone());
    EXPECT_FLOAT_EQ(load.Progress(), 1.0f);
    EXPECT_EQ(engine.ActiveScene()->Name(), "1 Home");
    EXPECT_EQ(journal, (std::vector<std::string>{"StartObject awake in frame 1", "StartObject destroyed",
                                                 "HomeObject awake in frame 5"}));
}

TEST_F(SceneTest, BackgroundLoadThatIsAllowedFromTheStartSpendsOneFramePrepared) {
    SceneLoad load = engine.LoadSceneAsync(2);
    // Frame 1 builds the scene and frame 2 activates it, even though no earlier load has put a
    // scene in its way.
    engine.Step(0.1);
    EXPECT_FALSE(load.IsDone());
    engine.Step(0.1);
    EXPECT_TRUE(load.IsDone());
    EXPECT_EQ(engine.ActiveScene()->Name(), "2 Game");
}

TEST_F(SceneTest, LoadNowDropsABackgroundLoadThatIsHeldBack) {
    engine.LoadScene(0);
    engine.Step(0.1);
    SceneLoad held = engine.LoadSceneAsync("2 Game");
    held.SetAllowSceneActivation(false);
    engine.Step(0.1);
    // A plain load replaces the prepared one, which has been waiting since frame 2.
    engine.LoadScene("1 Home");
    engine.Step(0.1);
    EXPECT_EQ(engine.ActiveScene()->Name(), "1 Home");
    // A dropped load also reads as done, so IsDone alone does not prove that its scene is running.
    EXPECT_TRUE(held.IsDone());
    // The dropped scene never woke.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "GameObject awake in frame 3"), 0);
    engine.Step(0.1);
    EXPECT_EQ(engine.ActiveScene()->Name(), "1 Home");
}

TEST_F(SceneTest, LastingObjectsSurviveLoadsAndAreFoundByName) {
    engine.LoadScene(0);
    engine.Step(0.1);
    GameObject& root = engine.CreateObject("Root");
    GameObject& child = engine.CreateObject("RootChild", &root.GetTransform());
    child.AddComponent<Woken>();
    // Marking a child makes its whole root last.
    engine.DontDestroyOnLoad(child);
    EXPECT_EQ(root.GetScene(), &engine.LastingScene());
    EXPECT_EQ(child.GetScene(), &engine.LastingScene());
    Ref<GameObject> rootRef(root);

    engine.LoadScene(1);
    engine.Step(0.1);
    engine.LoadScene("2 Game");
    engine.Step(0.1);
    EXPECT_TRUE(rootRef);
    EXPECT_EQ(engine.FindObject("RootChild"), &child);
    EXPECT_EQ(engine.FindObject("StartObject"), nullptr);
    EXPECT_EQ(engine.FindObjectsOfType<Woken>().size(), 2u);  // the lasting one and the game's
}

TEST_F(SceneTest, LastingObjectMadeWhileASceneIsBuiltWakesWithTheBuild) {
    std::vector<SceneEntry> list = ThreeScenes();
    list[0].build = [](Scene&) {
        GameObject& o = GameObject::Create("Root");
        o.AddComponent<Woken>();
        // Moves the object to the lasting scene while its own is still being built; it must
        // neither miss its Awake nor get a second one, hence the single journal line below.
        o.GetEngine().DontDestroyOnLoad(o);
    };
    // SetUp has handed over another list, so the changed builder counts only after this call.
    engine.SetSceneList(list);
    engine.LoadScene(0);
    engine.Step(0.1);
    EXPECT_EQ(journal, (std::vector<std::string>{"Root awake in frame 1"}));
    EXPECT_EQ(engine.FindObject("Root")->GetScene(), &engine.LastingScene());
}

// ---- messages by name --------------------------------------------------------------------

TEST_F(SceneTest, MessagesReachTheHandlersRegisteredUnderTheirName) {
    GameObject& o = engine.CreateObject("Pomvik");
    auto& r = o.AddComponent<Receiver>();
    o.AddComponent<Woken>();
    EXPECT_TRUE(o.SendMessage("ApplicationStart", "{\"a\":1}"));
    EXPECT_FALSE(o.SendMessage("NoSuchMethod", "x"));
    EXPECT_FALSE(o.SendMessage("applicationstart", "x"));  // names are case-sensitive
    EXPECT_EQ(r.got, (std::vector<std::string>{"{\"a\":1}"}));
}

TEST_F(SceneTest, ThrowingHandlerEndsWithAnErrorLineAndTheProgramGoesOn) {
    GameObject& o = engine.CreateObject("Pomvik");
    auto& r = o.AddComponent<Receiver>();
    // True means that a handler was found, not that it succeeded: the exception is caught and
    // logged and does not reach the caller.
    EXPECT_TRUE(o.SendMessage("Broken", "1"));
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].level, LogLevel::Error);
    EXPECT_EQ(log.Entries()[0].text, "Broken failed on Pomvik: bad value");
    EXPECT_TRUE(o.SendMessage("ApplicationStart", "after"));
    EXPECT_EQ(r.got, (std::vector<std::string>{"after"}));
}

TEST_F(SceneTest, QueuedPageMessagesAreDeliveredInTheNextFrameOrReportedWhenTheyCannotBe) {
    GameObject& o = engine.CreateObject("Pomvik");
    auto& r = o.AddComponent<Receiver>();
    // Three outcomes in one batch: delivered, no such object, and an object without a handler.
    // Which one applies is settled only when the next Step delivers them, so failures go to the
    // log.
    engine.QueueMessage("Pomvik", "ApplicationStart", "cfg");
    engine.QueueMessage("Missing", "SoundMute", "true");
    engine.QueueMessage("Pomvik", "SoundMute", "true");
    EXPECT_TRUE(r.got.empty());
    engine.Step(0.1);
    EXPECT_EQ(r.got, (std::vector<std::string>{"cfg"}));
    EXPECT_TRUE(log.Contains("Message SoundMute for a missing object: Missing"));
    EXPECT_TRUE(log.Contains("Object Pomvik has no receiver for SoundMute"));
    for (const LogEntry& e : log.Entries()) EXPECT_EQ(e.level, LogLevel::Error) << e.text;

    // An inactive object is not reachable by name.
    o.SetActive(false);
    engine.QueueMessage("Pomvik", "ApplicationStart", "again");
    engine.Step(0.1);
    EXPECT_EQ(r.got.size(), 1u);
    EXPECT_TRUE(log.Contains("Message ApplicationStart for a missing object: Pomvik"));
}

// ---- routines that wait for a load -------------------------------------------------------

namespace {

class Loader : public Component {
public:
    std::vector<std::string>* journal = nullptr;
    // Needs an active scene, whose name goes into the line. The suffix about the home object tells
    // whether the new scene's contents can be found at the moment the routine runs.
    void Note(const std::string& what) {
        journal->push_back(what + " in frame " + std::to_string(GetEngine().Time().frameCount) + ", scene " +
                           GetEngine().ActiveScene()->Name() +
                           (GetEngine().FindObject("HomeObject") ? ", home object found" : ""));
    }
    // The handle is copied into the coroutine frame and refers to the same load as the caller's,
    // which can thus still allow the activation.
    Routine AwaitKeptLoad(SceneLoad load) {
        Note("waiting");
        co_await load;
        Note("loaded");
    }
    // By value, because the name is used again after the wait, when a caller's string may be gone.
    Routine AwaitBackgroundLoad(std::string name) {
        co_await LoadSceneInBackground(name);
        Note("loaded " + name);
    }
};

}  // namespace

TEST_F(SceneTest, RoutineAwaitsAKeptLoadAndResumesOnceTheNewSceneRuns) {
    engine.LoadScene(0);
    engine.Step(0.1);
    GameObject& lasting = engine.CreateObject("Lasting");
    // A routine dies with its owner, so the owner has to outlive the scene that is being replaced.
    engine.DontDestroyOnLoad(lasting);
    auto& loader = lasting.AddComponent<Loader>();
    std::vector<std::string> seen;
    loader.journal = &seen;
    SceneLoad load = engine.LoadSceneAsync("1 Home");
    load.SetAllowSceneActivation(false);
    loader.StartRoutine(loader.AwaitKeptLoad(load));
    for (int i = 0; i < 3; ++i) engine.Step(0.1);  // prepared, held back
    EXPECT_EQ(seen, (std::vector<std::string>{"waiting in frame 1, scene 0 Start"}));
    load.SetAllowSceneActivation(true);
    // Frame 5: the scene is activated first and the routine resumes later in the same frame, so it
    // already finds the new objects.
    engine.Step(0.1);
    EXPECT_EQ(seen, (std::vector<std::string>{"waiting in frame 1, scene 0 Start",
                                              "loaded in frame 5, scene 1 Home, home object found"}));
    EXPECT_EQ(engine.RunningRoutineCount(), 0u);
}

TEST_F(SceneTest, LoadSceneInBackgroundIsOneAwaitAndAnUnknownSceneDoesNotHoldTheRoutine) {
    GameObject& lasting = engine.CreateObject("Lasting");
    engine.DontDestroyOnLoad(lasting);
    auto& loader = lasting.AddComponent<Loader>();
    std::vector<std::string> seen;
    loader.journal = &seen;
    engine.Step(0.1);
    loader.StartRoutine(loader.AwaitBackgroundLoad("1 Home"));
    engine.Step(0.1);  // prepared
    EXPECT_TRUE(seen.empty());
    engine.Step(0.1);  // activated
    EXPECT_EQ(seen, (std::vector<std::string>{"loaded 1 Home in frame 3, scene 1 Home, home object found"}));

    // The failed request is the error; the routine is not left waiting for ever.
    loader.StartRoutine(loader.AwaitBackgroundLoad("9 Nowhere"));
    EXPECT_TRUE(log.Contains("Scene '9 Nowhere' is not in the scene list"));
    // No Step since the start, and the frame is still 3: the await came back at once, and 1 Home
    // stays the active scene.
    EXPECT_EQ(seen.back(), "loaded 9 Nowhere in frame 3, scene 1 Home, home object found");
    EXPECT_EQ(engine.RunningRoutineCount(), 0u);
}

TEST_F(SceneTest, RoutineOfTheSceneBeingReplacedDiesWithItAndNeverResumes) {
    engine.LoadScene(0);
    engine.Step(0.1);
    GameObject& leaving = engine.CreateObject("Leaving");  // in "0 Start"
    auto& loader = leaving.AddComponent<Loader>();
    std::vector<std::string> seen;
    loader.journal = &seen;
    loader.StartRoutine(loader.AwaitBackgroundLoad("2 Game"));
    // Two frames are enough for the load; the rest would show a routine that resumes late.
    for (int i = 0; i < 4; ++i) engine.Step(0.1);
    EXPECT_EQ(engine.ActiveScene()->Name(), "2 Game");
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(engine.RunningRoutineCount(), 0u);
}

// A page still fetching a scene's pictures holds that scene's load; the scene before it runs on,
// other scenes load as usual, and the held load goes ahead in the frame after the gate opens.
TEST_F(SceneTest, GateHoldsALoadUntilItsSceneIsReady) {
    bool homeReady = false;
    std::vector<std::string> asked;
    engine.SetSceneGate([&](std::string_view scene) {
        // Copied into a string, since the view need not stay valid after the call.
        asked.emplace_back(scene);
        // Holds back 1 Home alone, and reads homeReady anew each time, so flipping the flag is
        // enough to open the gate.
        return scene != "1 Home" || homeReady;
    });
    ASSERT_TRUE(engine.LoadScene("0 Start"));
    engine.Step(0.1);
    ASSERT_EQ(engine.ActiveScene()->Name(), "0 Start");

    const SceneLoad held = engine.LoadSceneAsync("1 Home");
    // Held before its builder runs, unlike a load that is prepared and waits for
    // SetAllowSceneActivation.
    for (int i = 0; i < 3; ++i) engine.Step(0.1);
    EXPECT_EQ(engine.ActiveScene()->Name(), "0 Start");
    EXPECT_NE(engine.FindObject("StartObject"), nullptr);
    EXPECT_EQ(engine.FindObject("HomeObject"), nullptr);  // its builder has not run
    EXPECT_FALSE(held.IsDone());
    EXPECT_TRUE(engine.HasPendingLoad());

    homeReady = true;
    engine.Step(0.1);  // built, and a background load spends a frame prepared
    engine.Step(0.1);
    EXPECT_TRUE(held.IsDone());
    EXPECT_EQ(engine.ActiveScene()->Name(), "1 Home");

    // A load asked for while another is held replaces it, as any plain load does.
    homeReady = false;
    ASSERT_TRUE(engine.LoadScene("0 Start"));
    engine.Step(0.1);
    ASSERT_TRUE(engine.LoadScene("1 Home"));
    // The gate is shut again: this frame leaves 1 Home pending, so the next request has something
    // to replace.
    engine.Step(0.1);
    ASSERT_TRUE(engine.LoadScene("2 Game"));
    engine.Step(0.1);
    EXPECT_EQ(engine.ActiveScene()->Name(), "2 Game");
    EXPECT_FALSE(engine.HasPendingLoad());
    // The gate is asked about plain loads too, not just background ones.
    EXPECT_NE(std::find(asked.begin(), asked.end(), "2 Game"), asked.end());
}
