// Subsystems' named frame steps, the per-engine registries, run-wide state and the device date.
#include "engine/engine.h"
#include "engine/registry.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/run_state.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

// Writes its Update and end-of-frame work to the journal, so steps can be placed around them.
class Marker : public Component {
public:
    void Update() override { Journal().push_back("Update"); }
};

class FrameStepTest : public ::testing::Test {
public:
    Engine engine;
    void SetUp() override { Journal().clear(); }
};

}  // namespace

TEST_F(FrameStepTest, AStepRunsInItsPhaseAfterTheEnginesOwnWorkInTheOrderAdded) {
    engine.CreateObject("Marker").AddComponent<Marker>();
    engine.AddFrameStep(Phase::Update, "second", [&] {
        Journal().push_back("second");
        EXPECT_EQ(engine.CurrentPhase(), Phase::Update);
    });
    engine.AddFrameStep(Phase::Input, "input", [&] { Journal().push_back("input"); });
    engine.AddFrameStep(Phase::Update, "third", [&] { Journal().push_back("third"); });
    engine.AddFrameStep(Phase::Destruction, "last", [&] { Journal().push_back("last"); });
    engine.Step(0.1);
    // The marker starts in this frame's Start step, so its first Update is in this frame too.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"input", "Update", "second", "third", "last"}));
    EXPECT_EQ(engine.FrameSteps(Phase::Update), (std::vector<std::string>{"second", "third"}));
}

TEST_F(FrameStepTest, AStepIsReplacedByNameAndCanBeRemovedEvenWhileTheFrameRuns) {
    int a = 0, b = 0;
    engine.AddFrameStep(Phase::Routines, "pump", [&] { ++a; });
    engine.AddFrameStep(Phase::Routines, "pump", [&] { ++b; });
    engine.Step(0.1);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);

    // A step that removes itself and another still lets this frame's snapshot run.
    int other = 0;
    engine.AddFrameStep(Phase::Routines, "self", [&] {
        engine.RemoveFrameStep("self");
        engine.RemoveFrameStep("pump");
    });
    engine.AddFrameStep(Phase::Routines, "other", [&] { ++other; });
    engine.Step(0.1);
    engine.Step(0.1);
    EXPECT_EQ(b, 2) << "removed during frame 2: ran in it, not after";
    EXPECT_EQ(other, 2);
    EXPECT_FALSE(engine.HasFrameStep("self"));
    EXPECT_FALSE(engine.RemoveFrameStep("never added"));
}

TEST_F(FrameStepTest, TweensAreAStepOfTheAnimationPhase) {
    EXPECT_EQ(engine.FrameSteps(Phase::Animation), (std::vector<std::string>{"tweens"}));
}

TEST(Registries, CamerasAndRenderablesBelongToTheirEngine) {
    {
        Engine first;
        GameObject& camera = first.CreateObject("Camera");
        camera.SetTag("MainCamera");
        camera.AddComponent<Camera>();
        first.CreateObject("Sprite").AddComponent<SpriteRenderer>();
        EXPECT_EQ(first.Render().Cameras().Size(), 1u);
        EXPECT_EQ(first.Render().Renderables().Size(), 1u);
        EXPECT_NE(Camera::Main(), nullptr);
    }
    Engine second;
    EXPECT_TRUE(Camera::All().empty());
    EXPECT_EQ(Camera::Main(), nullptr);
    EXPECT_TRUE(second.Render().Renderables().Empty());
    second.Step(0.1);
    EXPECT_EQ(second.Render().LastFrameStats().cameras, 0);
}

TEST(Registries, AnEntryRemovedDuringAWalkIsSkippedAndOneAddedIsNotVisited) {
    struct Item {
        int id;
    };
    Item a{1}, b{2}, c{3}, d{4};
    Registry<Item> registry;
    registry.Add(a);
    registry.Add(b);
    registry.Add(c);
    std::vector<int> seen;
    registry.ForEach([&](Item& item) {
        seen.push_back(item.id);
        if (item.id == 1) {
            registry.Remove(b);
            registry.Add(d);
        }
    });
    EXPECT_EQ(seen, (std::vector<int>{1, 3}));
    std::vector<int> after;
    for (Item* item : registry.Snapshot()) after.push_back(item->id);
    EXPECT_EQ(after, (std::vector<int>{1, 3, 4}));
    EXPECT_EQ(registry.Raw().size(), 3u) << "holes compacted when the walk ended";
}

TEST(RunState, ResetAllForgetsWhatEachOwnerRegisteredInOrder) {
    std::vector<std::string> order;
    RunState::OnReset("test.first", [&] { order.push_back("first"); });
    RunState::OnReset("test.second", [&] { order.push_back("second"); });
    RunState::OnReset("test.first", [&] { order.push_back("first again"); });  // replaces in place
    RunState::ResetAll();
    EXPECT_EQ(order, (std::vector<std::string>{"first again", "second"}));
    const auto names = RunState::Names();
    EXPECT_EQ(std::count(names.begin(), names.end(), "test.first"), 1);
    RunState::OnReset("test.first", nullptr);
    RunState::OnReset("test.second", nullptr);
}

TEST(DeviceDate, ATestFixesTheDateAndOtherwiseTheDeviceGivesIt) {
    Engine engine;
    const CalendarDate device = Time::Today();
    EXPECT_GE(device.year, 2024);
    EXPECT_GE(device.month, 1);
    EXPECT_LE(device.month, 12);
    engine.SetDeviceDate(CalendarDate{2031, 2, 3});
    EXPECT_EQ(Time::Today(), (CalendarDate{2031, 2, 3}));
    engine.SetDeviceDate(std::nullopt);
    EXPECT_GE(Time::Today().year, 2024);
}
