/*
 * Moves, switches and destroys 2D colliders between engine steps, then checks the enter and exit
 * hooks that result and which object the pointer picks. Shapes made by Box carry a recorder that
 * appends to one log shared by the fixture, and Take hands that log over and empties it, so each
 * check covers what happened since the previous Take. Because expected entries are compared as
 * whole vectors, the order in which the two sides are told is checked as well. One randomized test
 * skips the log and compares the kept overlaps with a direct test of each pair. The pointer tests
 * add a camera and ask for picks by screen pixel.
 */
#include "engine/engine.h"
#include "engine/physics2d.h"
#include "engine/render/camera.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

using engine::BoxCollider2D;
using engine::Collider2D;
using engine::GameObject;
using engine::PolygonCollider2D;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;

// Writes "enter A<-B" / "exit A<-B" for every hook call on its object (A) about another (B).
class Recorder : public engine::Component {
public:
    explicit Recorder(std::vector<std::string>& log) : log_(log) {}
    void OnTriggerEnter2D(Collider2D& other) override {
        log_.push_back("enter " + GetGameObject().Name() + "<-" + other.GetGameObject().Name());
    }
    void OnTriggerExit2D(Collider2D& other) override {
        log_.push_back("exit " + GetGameObject().Name() + "<-" + other.GetGameObject().Name());
    }

private:
    // All recorders of a test write here, so the order of entries is the order in which hooks ran
    // across objects.
    std::vector<std::string>& log_;
};

// Takes presses by having a pointer hook, nothing more.
class PointerTaker : public engine::Component {
public:
    void OnPointerDown(const engine::PointerEventData& /*event*/) override {}
};

class TriggerTest : public ::testing::Test {
protected:
    engine::Engine engine;
    std::vector<std::string> log;

    // The object is created without a parent, so the local position given here is also its world
    // position. Solid shapes get a recorder too, which lets a test see both sides of a pair. The
    // engine keeps the object, and the returned reference must not be used once a step has carried
    // out its destruction.
    GameObject& Box(const std::string& name, Vector3 position, Vector2 size, bool trigger) {
        GameObject& o = engine.CreateObject(name);
        o.GetTransform().SetLocalPosition(position);
        auto& box = o.AddComponent<BoxCollider2D>();
        box.size = size;
        box.isTrigger = trigger;
        o.AddComponent<Recorder>(log);
        return o;
    }
    std::vector<std::string> Take() {
        auto out = std::move(log);
        // A moved-from vector is valid but its contents are unspecified, so the clear is what
        // guarantees an empty log for the next check.
        log.clear();
        return out;
    }
    // Overlaps caused by moving, reshaping or creating shapes are reported from within a step.
    // Switching an object or collider off reports at once, without one.
    void Step() { engine.Step(1.0 / 60); }
};

using Events = std::vector<std::string>;

TEST_F(TriggerTest, MovingShapeEntersOnceAndExitsWithBothSidesTold) {
    Box("Area", {0, 0, 0}, {2, 2}, true);
    GameObject& mover = Box("Card", {5, 0, 0}, {1, 1}, false);
    Step();
    EXPECT_TRUE(Take().empty());

    // The area spans -1 to 1 on both axes. The card now spans 0.7 to 1.7 in x and -0.2 to 0.8 in
    // y, so it overlaps partly, with its centre still outside.
    mover.GetTransform().SetLocalPosition({1.2f, 0.3f, 0});
    Step();
    EXPECT_EQ(Take(), (Events{"enter Area<-Card", "enter Card<-Area"}));

    // Still overlapping, moved within the area: nothing new.
    mover.GetTransform().SetLocalPosition({0.5f, -0.2f, 0});
    // The first step sees a move inside the area, the second sees nothing moved at all. Neither
    // may repeat the enter.
    Step();
    Step();
    EXPECT_TRUE(Take().empty());

    mover.GetTransform().SetLocalPosition({-3, 0, 0});
    Step();
    EXPECT_EQ(Take(), (Events{"exit Area<-Card", "exit Card<-Area"}));
}

// A spans -1 to 1 and B spans -0.5 to 1.5 in x, so they do overlap. The silence comes from neither
// being a trigger.
TEST_F(TriggerTest, TwoSolidShapesNeverReport) {
    Box("A", {0, 0, 0}, {2, 2}, false);
    Box("B", {0.5f, 0, 0}, {2, 2}, false);
    Step();
    Step();
    EXPECT_TRUE(Take().empty());
}

TEST_F(TriggerTest, TwoTriggersReportOncePerPair) {
    Box("A", {0, 0, 0}, {2, 2}, true);
    Box("B", {0.5f, 0, 0}, {2, 2}, true);
    Step();
    // Two entries, one for each side. Reporting once per trigger instead of once per pair would
    // give four.
    EXPECT_EQ(Take(), (Events{"enter A<-B", "enter B<-A"}));
}

TEST_F(TriggerTest, SeparateObjectsOnlyNotPartsOfOneObject) {
    GameObject& o = Box("A", {0, 0, 0}, {2, 2}, true);
    // This collider shares its object with the trigger from Box, whose recorder would log the pair
    // if colliders of one object were matched with each other.
    o.AddComponent<BoxCollider2D>().size = {1, 1};
    Step();
    EXPECT_TRUE(Take().empty());
}

// One placement of the second square. The rotation is in degrees, and since the square is 1 by 1
// the scale equals its size before turning. The name also becomes the test's name, so names must
// stay distinct after other characters are turned into underscores.
struct PlacementCase {
    const char* name;
    Vector3 position;
    float rotationZ;
    Vector3 scale;
    bool overlaps;
};

class RotatedTrigger : public TriggerTest, public ::testing::WithParamInterface<PlacementCase> {};

// A unit square at the origin against a second unit square placed, turned and scaled: bounding
// boxes overlap in every "false" case, so only the true shapes can tell them apart.
TEST_P(RotatedTrigger, OverlapFollowsTheTrueShape) {
    const PlacementCase& c = GetParam();
    Box("Fixed", {0, 0, 0}, {1, 1}, true);
    GameObject& other = Box("Other", c.position, {1, 1}, false);
    other.GetTransform().SetLocalEulerAngles({0, 0, c.rotationZ});
    other.GetTransform().SetLocalScale(c.scale);
    Step();
    // Nothing overlapped before this first step, so a log with anything in it means the pair was
    // entered.
    EXPECT_EQ(!Take().empty(), c.overlaps) << c.name;
}

// The diamonds reach 0.707 from their centre, measured as |dx| + |dy|. From (0.9, 0.9) the fixed
// square's corner (0.5, 0.5) is 0.8 away and missed; from (0.8, 0.8) it is 0.6 away and reached.
// The long bar turned by 90 degrees spans only 1.2 to 1.4 in x, but unturned it starts at -0.2. In
// the last case the squares share the edge x = 0.5, which does not count as overlap.
INSTANTIATE_TEST_SUITE_P(
    Placements, RotatedTrigger,
    ::testing::Values(PlacementCase{"diamond short of the corner", {0.9f, 0.9f, 0}, 45, {1, 1, 1}, false},
                      PlacementCase{"diamond reaching the corner", {0.8f, 0.8f, 0}, 45, {1, 1, 1}, true},
                      PlacementCase{"long bar turned to cross", {1.3f, 0, 0}, 90, {3, 0.2f, 1}, false},
                      PlacementCase{"long bar turned along", {1.3f, 0.3f, 0}, 0, {3, 0.2f, 1}, true},
                      PlacementCase{"thin bar at 30 degrees missing", {1.0f, 1.0f, 0}, -30, {2.0f, 0.1f, 1}, false},
                      PlacementCase{"thin bar at 45 degrees through", {1.0f, 1.0f, 0}, 45, {2.0f, 0.1f, 1}, true},
                      PlacementCase{"touching edges only", {1.0f, 0, 0}, 0, {1, 1, 1}, false}),
    [](const ::testing::TestParamInfo<PlacementCase>& param) {
        // GoogleTest accepts only letters, digits and underscores in these names, so "touching
        // edges only" becomes "touching_edges_only".
        std::string n = param.param.name;
        for (char& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST_F(TriggerTest, ChildShapeFollowsParentTransform) {
    Box("Area", {0, 0, 0}, {1, 1}, true);
    GameObject& parent = engine.CreateObject("Row");
    GameObject& child = Box("Card", {2, 0, 0}, {0.5f, 0.5f}, false);
    // The card's local x stays 2 under the new parent, so moving the parent to 5 puts the card at
    // 7.
    child.GetTransform().SetParent(&parent.GetTransform(), false);
    parent.GetTransform().SetLocalPosition({5, 0, 0});
    Step();
    EXPECT_TRUE(Take().empty());
    // Turning the parent half round brings the child from x = 7 to x = 3, and scaling it down
    // by 4 brings the child to 5 - 0.5 = 4.5: still outside. A quarter-size parent at the origin
    // puts the child at -0.5 with half the size: overlapping the area's edge.
    parent.GetTransform().SetLocalEulerAngles({0, 0, 180});
    parent.GetTransform().SetLocalScale({0.25f, 0.25f, 1});
    Step();
    EXPECT_TRUE(Take().empty());
    // The card's 0.5 width shrinks to 0.125, so around -0.5 it spans -0.5625 to -0.4375 and
    // straddles the area's left edge.
    parent.GetTransform().SetLocalPosition({0, 0, 0});
    Step();
    EXPECT_EQ(Take(), (Events{"enter Area<-Card", "enter Card<-Area"}));
}

TEST_F(TriggerTest, ConcaveOutlineLeavesItsNotchFree) {
    // An L: the square (0..2, 0..2) without its top-right quarter.
    GameObject& l = engine.CreateObject("L");
    auto& poly = l.AddComponent<PolygonCollider2D>();
    poly.points = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
    poly.isTrigger = true;
    l.AddComponent<Recorder>(log);
    // The probe spans 1.2 to 1.8 on both axes, clear of the arms that end at 1. Its centre lies on
    // the line from (2, 1) to (1, 2), so a test against the convex hull would wrongly report an
    // overlap here.
    GameObject& probe = Box("Probe", {1.5f, 1.5f, 0}, {0.6f, 0.6f}, false);
    Step();
    EXPECT_TRUE(Take().empty()) << "inside the notch";
    probe.GetTransform().SetLocalPosition({1.5f, 0.5f, 0});
    Step();
    EXPECT_EQ(Take(), (Events{"enter L<-Probe", "enter Probe<-L"}));
    // The same outline asked about single points: the first is in the upright arm, the second in
    // the notch.
    EXPECT_TRUE(poly.OverlapPoint({0.5f, 1.5f}));
    EXPECT_FALSE(poly.OverlapPoint({1.5f, 1.5f}));
}

TEST_F(TriggerTest, DestroyedShapeEndsTheOverlapForTheOtherSideOnly) {
    Box("Area", {0, 0, 0}, {2, 2}, true);
    GameObject& card = Box("Card", {0, 0, 0}, {1, 1}, false);
    Step();
    // Drops the enter entries so that the next check sees just what the destruction causes.
    Take();
    engine.Destroy(card);
    Step();
    // The card's own recorder goes with its object and logs nothing, so the surviving side alone
    // reports the exit.
    EXPECT_EQ(Take(), (Events{"exit Area<-Card"}));
    Step();
    EXPECT_TRUE(Take().empty());
    // The log could be quiet while a dead pair was still stored, so the stored count is checked
    // too.
    EXPECT_EQ(engine.Physics().OverlapCount(), 0u);
}

TEST_F(TriggerTest, DeactivatedObjectEndsTheOverlapAndStartsAgainWhenBack) {
    Box("Area", {0, 0, 0}, {2, 2}, true);
    GameObject& holder = engine.CreateObject("Holder");
    GameObject& card = Box("Card", {0, 0, 0}, {1, 1}, false);
    card.GetTransform().SetParent(&holder.GetTransform());
    Step();
    Take();
    // Switching off the parent: the card's own components are off already and hear nothing.
    holder.SetActive(false);
    // No step has run since the switch, so the exit must have been delivered during SetActive
    // itself.
    EXPECT_EQ(Take(), (Events{"exit Area<-Card"}));
    Step();
    EXPECT_TRUE(Take().empty());
    holder.SetActive(true);
    Step();
    // Coming back counts as a fresh start told to both sides, and unlike the exit it waits for the
    // step.
    EXPECT_EQ(Take(), (Events{"enter Area<-Card", "enter Card<-Area"}));
}

TEST_F(TriggerTest, DisabledColliderEndsTheOverlapForBothLiveSides) {
    GameObject& area = Box("Area", {0, 0, 0}, {2, 2}, true);
    Box("Card", {0, 0, 0}, {1, 1}, false);
    Step();
    Take();
    area.GetComponent<BoxCollider2D>()->SetEnabled(false);
    // Only the collider is off. The area's object and its recorder are still active, so both sides
    // hear the exit, again without a step. The side that stayed enabled is told first here, unlike
    // in the exits found by a step.
    EXPECT_EQ(Take(), (Events{"exit Card<-Area", "exit Area<-Card"}));
    Step();
    EXPECT_TRUE(Take().empty());
}

TEST_F(TriggerTest, PairThatLosesItsTriggerEnds) {
    GameObject& area = Box("Area", {0, 0, 0}, {2, 2}, true);
    GameObject& card = Box("Card", {0, 0, 0}, {1, 1}, false);
    Step();
    Take();
    // The other becoming a trigger keeps the pair: no new start.
    card.GetComponent<BoxCollider2D>()->isTrigger = true;
    Step();
    EXPECT_TRUE(Take().empty());
    card.GetComponent<BoxCollider2D>()->isTrigger = false;
    // With both flags off the shapes still overlap but no longer form a reportable pair, so the
    // next step must end it as if they had parted.
    area.GetComponent<BoxCollider2D>()->isTrigger = false;
    Step();
    EXPECT_EQ(Take(), (Events{"exit Area<-Card", "exit Card<-Area"}));
}

// A handler that destroys the other side while being told of the start.
class Eater : public engine::Component {
public:
    // Runs while the step is still telling the two sides about the pair, so the other object is
    // marked for destruction in the middle of delivery.
    void OnTriggerEnter2D(Collider2D& other) override { GetEngine().Destroy(other.GetGameObject()); }
};

TEST_F(TriggerTest, HandlerDestroyingTheOtherObjectIsSafe) {
    GameObject& area = Box("Area", {0, 0, 0}, {2, 2}, true);
    area.AddComponent<Eater>();
    Box("Card", {0, 0, 0}, {1, 1}, false);
    Step();
    // The card was marked for destruction before its turn to hear the start.
    EXPECT_EQ(Take(), (Events{"enter Area<-Card", "exit Area<-Card"}));
    // The destruction is completed within the same step: the exit is already logged and the name
    // no longer finds an object.
    EXPECT_EQ(engine.FindObject("Card"), nullptr);
    Step();
    EXPECT_TRUE(Take().empty());
}

TEST_F(TriggerTest, ManyShapesFindEveryPair) {
    // A grid of small triggers crossed by one long bar: every trigger on its row overlaps it.
    for (int x = 0; x < 20; ++x)
        for (int y = 0; y < 10; ++y)
            Box("T" + std::to_string(x) + "_" + std::to_string(y), {x * 1.0f, y * 1.0f, 0}, {0.5f, 0.5f}, true);
    // The bar covers x from -5.5 to 24.5, past all 20 columns, and y from 2.9 to 3.1. The row at y
    // = 3 covers 2.75 to 3.25 while its neighbours stop at 2.25 and start at 3.75, so exactly one
    // trigger per column is hit.
    Box("Bar", {9.5f, 3.0f, 0}, {30, 0.2f}, false);
    Step();
    size_t barEnters = 0;
    for (const auto& e : Take())
        if (e.rfind("enter Bar<-", 0) == 0) ++barEnters;
    EXPECT_EQ(barEnters, 20u);
}

// The overlaps the step keeps, against every pair tested by its shapes, while a few or many
// colliders move, turn, change shape, switch trigger, switch off or change parent between steps:
// the step reuses what it knew of colliders that stood still, and must never keep a stale pair.
TEST(TriggerPairs, KeptOverlapsMatchEveryPairTestedDirectly) {
    // Fixed seeds let a failing run be repeated, and the failure message names the seed and frame.
    for (uint32_t seed : {1u, 2u, 3u}) {
        engine::Engine world;
        std::mt19937 rng(seed);
        auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
        // Gives an index from 0 to n - 1. n must not be 0, since n - 1 would wrap round to the
        // largest size_t.
        auto pick = [&](size_t n) { return size_t(std::uniform_int_distribution<size_t>(0, n - 1)(rng)); };
        std::vector<GameObject*> parents, objects;
        std::vector<Collider2D*> colliders;
        for (int i = 0; i < 3; ++i) parents.push_back(&world.CreateObject("Parent" + std::to_string(i)));
        for (int i = 0; i < 60; ++i) {
            // Every third object starts without a parent and the rest go under parents 1 and 2.
            // Parent 0 starts empty and gains children only through the reparenting change.
            GameObject& o =
                world.CreateObject("O" + std::to_string(i), i % 3 ? &parents[size_t(i % 3)]->GetTransform() : nullptr);
            o.GetTransform().SetLocalPosition({uniform(-6, 6), uniform(-3, 3), 0});
            Collider2D* c = nullptr;
            if (i % 2) {
                auto& box = o.AddComponent<BoxCollider2D>();
                box.size = {uniform(0.3f, 2.5f), uniform(0.3f, 2.5f)};
                c = &box;
            } else {
                auto& polygon = o.AddComponent<PolygonCollider2D>();
                // The third point is pulled in towards the middle, so the outline is concave and
                // its bounds or hull would give false overlaps.
                polygon.points = {{-0.6f, -0.4f}, {0.7f, -0.5f}, {0.1f, 0.0f}, {0.6f, 0.6f}, {-0.5f, 0.5f}};
                c = &polygon;
            }
            // Makes 15 of the 60 colliders solid, all of them boxes, so that pairs of two solid
            // shapes, which must not be kept, occur as well.
            c->isTrigger = i % 4 != 1;
            objects.push_back(&o);
            colliders.push_back(c);
        }
        // Alters one randomly picked object in one of eight ways. Nothing is reserved between
        // calls, so one object can be changed several times before a step, and switching off can
        // be undone again.
        auto change = [&] {
            const size_t i = pick(objects.size());
            GameObject& o = *objects[i];
            Transform& t = o.GetTransform();
            switch (pick(8)) {
                case 0:
                    t.SetLocalPosition(t.LocalPosition() + Vector3(uniform(-1, 1), uniform(-1, 1), 0));
                    break;
                case 1:
                    t.SetLocalEulerAngles({0, 0, uniform(0, 360)});
                    break;
                case 2:
                    t.SetLocalScale({uniform(0.5f, 2), uniform(0.5f, 2), 1});
                    break;
                case 3:
                    // Size and points are written directly with no call to announce it, so the
                    // step has to notice the new shape by itself. Each collider is a box or a
                    // polygon, which is why the failed cast to a box allows the static cast below.
                    if (auto* box = dynamic_cast<BoxCollider2D*>(colliders[i]))
                        box->size = {uniform(0.3f, 2.5f), uniform(0.3f, 2.5f)};
                    else
                        static_cast<PolygonCollider2D*>(colliders[i])->points[1] = {uniform(0.3f, 1.5f),
                                                                                    uniform(-1, 0)};
                    break;
                case 4:
                    colliders[i]->isTrigger = !colliders[i]->isTrigger;
                    break;
                case 5:
                    colliders[i]->SetEnabled(!colliders[i]->Enabled());
                    break;
                case 6:
                    o.SetActive(!o.ActiveSelf());
                    break;
                default:
                    t.SetParent(&parents[pick(parents.size())]->GetTransform());
                    break;
            }
        };
        for (int frame = 0; frame < 120; ++frame) {
            // True at frames 24, 49, 74 and 99, which exercises the case where most colliders have
            // moved at once.
            if (frame % 25 == 24) {
                // The whole lot moves at once, as a row does when dragged.
                for (GameObject* p : parents)
                    p->GetTransform().SetLocalPosition(p->GetTransform().LocalPosition() +
                                                       Vector3(uniform(-2, 2), 0, 0));
                for (int k = 0; k < 30; ++k) change();
            } else {
                // pick runs once, when the loop starts, and gives 0 to 3 changes. Frames with none
                // matter too, because everything known from the previous step may then be reused.
                for (size_t k = pick(4); k > 0; --k) change();
            }
            world.Step(1.0 / 60);
            // Visits each of the 1770 unordered pairs once per frame, so a missed overlap is
            // caught as well as a stale one.
            for (size_t a = 0; a < colliders.size(); ++a)
                for (size_t b = a + 1; b < colliders.size(); ++b) {
                    const Collider2D& ca = *colliders[a];
                    const Collider2D& cb = *colliders[b];
                    // Worked out from the current state alone, with no memory of earlier frames,
                    // which is what makes it a fair measure of the kept overlaps.
                    const bool expected =
                        ca.Participates() && cb.Participates() && (ca.isTrigger || cb.isTrigger) && ca.Overlaps(cb);
                    ASSERT_EQ(world.Physics().AreOverlapping(ca, cb), expected)
                        << "seed " << seed << ", frame " << frame << ": " << objects[a]->Name() << " and "
                        << objects[b]->Name();
                }
        }
    }
}

class PointerTest : public TriggerTest {
protected:
    void SetUp() override {
        engine.SetScreenSize(800, 600);
        GameObject& cam = engine.CreateObject("Main Camera");
        cam.SetTag("MainCamera");
        // The pointer tests treat a smaller z as nearer to this camera, so a shape at -5 lies in
        // front of one at -1.
        cam.GetTransform().SetLocalPosition({0, 0, -10});
        cam.AddComponent<engine::Camera>().orthographicSize = 3;  // 8 x 6 world units on screen
    }
    // The shape is solid, so being picked does not depend on the trigger flag. Its recorder has no
    // pointer hook, so takesPointer alone decides whether it can be picked.
    GameObject& Target(const std::string& name, Vector3 position, bool takesPointer) {
        GameObject& o = Box(name, position, {2, 2}, false);
        if (takesPointer) o.AddComponent<PointerTaker>();
        return o;
    }
};

TEST_F(PointerTest, PicksTheShapeNearestTheCameraThenTheLatest) {
    Target("Back", {0, 0, 1}, true);
    Target("Front", {0.5f, 0, -1}, true);
    // Shares its depth with Front, so where both are hit the later created one must win. It spans
    // -0.7 to 1.3 in x against Front's -0.5 to 1.5, which leaves places where only one of them, or
    // neither, is under the pointer.
    Target("FrontTwin", {0.3f, 0, -1}, true);
    Target("Cover", {0, 0, -5}, false);  // no pointer handler: the pointer goes through it
    // The screen centre is world (0, 0), inside all four; 100 pixels are 1 world unit.
    EXPECT_EQ(engine.Physics().RaycastPointer({400, 300})->Name(), "FrontTwin");
    // World (-0.8, 0): inside Back and the handler-less Cover only.
    EXPECT_EQ(engine.Physics().RaycastPointer({320, 300})->Name(), "Back");
    // World (1.4, 0): inside Front only of the front pair.
    EXPECT_EQ(engine.Physics().RaycastPointer({540, 300})->Name(), "Front");
    // World (3.5, 0): nothing.
    EXPECT_EQ(engine.Physics().RaycastPointer({750, 300}), nullptr);
}

TEST_F(PointerTest, SkipsInactiveObjectsAndNeedsACamera) {
    GameObject& a = Target("A", {0, 0, 0}, true);
    a.SetActive(false);
    // No step is run in this test, so picking must follow the active state as it is at the moment
    // of the call.
    EXPECT_EQ(engine.Physics().RaycastPointer({400, 300}), nullptr);
    a.SetActive(true);
    EXPECT_EQ(engine.Physics().RaycastPointer({400, 300}), &a);
    engine.FindObject("Main Camera")->SetActive(false);
    // The target is active again, so the null result comes from the missing camera: without one a
    // pixel has no place in the world.
    EXPECT_EQ(engine.Physics().RaycastPointer({400, 300}), nullptr);
}

TEST_F(PointerTest, PressOnAWorldObjectReachesItsHandler) {
    class Presses : public engine::Component {
    public:
        int count = 0;
        void OnPointerDown(const engine::PointerEventData&) override { ++count; }
    };
    GameObject& a = Box("A", {1, 1, 0}, {1, 1}, false);
    auto& presses = a.AddComponent<Presses>();
    engine.Step(1.0 / 60);
    engine.Input().MouseMove({500, 400});  // world (1, 1)
    engine.Input().MouseButton(0, true);
    // The move and the press are handed in first and reach the hook during this step. The button
    // stays down, and the press must be counted once.
    engine.Step(1.0 / 60);
    EXPECT_EQ(presses.count, 1);
}

}  // namespace
