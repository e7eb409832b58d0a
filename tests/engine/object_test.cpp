#include "engine/engine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

constexpr float kEps = 1e-4f;

void ExpectNear(Vector3 actual, Vector3 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, kEps) << what;
    EXPECT_NEAR(actual.y, expected.y, kEps) << what;
    EXPECT_NEAR(actual.z, expected.z, kEps) << what;
}

// Same rotation, whichever sign the quaternion carries.
void ExpectSameRotation(Quaternion actual, Quaternion expected, const char* what) {
    EXPECT_NEAR(std::abs(glm::dot(actual, expected)), 1.0f, kEps) << what;
}

std::vector<std::string> ChildNames(const Transform& t) {
    std::vector<std::string> names;
    for (int i = 0; i < t.ChildCount(); ++i) names.push_back(t.GetChild(i)->GetGameObject().Name());
    return names;
}

class Marker : public Component {
public:
    static inline int destroyed = 0;
    void OnDestroy() override { ++destroyed; }
};

class Other : public Component {};

}  // namespace

// ---- Transform ---------------------------------------------------------------------------

TEST(Transform, ChildFollowsARotatedScaledParent) {
    Engine engine;
    GameObject& parent = engine.CreateObject("Parent");
    parent.GetTransform().SetLocalPosition({10, 0, 0});
    parent.GetTransform().SetLocalEulerAngles({0, 0, 90});
    parent.GetTransform().SetLocalScale({2, 2, 2});
    GameObject& child = engine.CreateObject("Child", &parent.GetTransform());
    child.GetTransform().SetLocalPosition({1, 0, 0});

    ExpectNear(child.GetTransform().Position(), {10, 2, 0}, "world position");
    ExpectNear(child.GetTransform().LossyScale(), {2, 2, 2}, "world scale");
    ExpectNear(child.GetTransform().Right(), {0, 1, 0}, "right axis");
    // Moving the parent moves the child: the cached matrix must not go stale.
    parent.GetTransform().SetLocalPosition({0, 0, 0});
    ExpectNear(child.GetTransform().Position(), {0, 2, 0}, "after the parent moved");
    ExpectNear(child.GetTransform().InverseTransformPoint(child.GetTransform().Position()), {0, 0, 0}, "own origin");
}

TEST(Transform, SetParentKeepingWorldPositionUnderARotatedScaledParent) {
    Engine engine;
    GameObject& parent = engine.CreateObject("Parent");
    parent.GetTransform().SetLocalPosition({10, 0, 0});
    parent.GetTransform().SetLocalEulerAngles({0, 0, 90});
    parent.GetTransform().SetLocalScale({2, 2, 2});
    GameObject& o = engine.CreateObject("O");
    o.GetTransform().SetLocalPosition({12, 0, 0});
    o.GetTransform().SetLocalEulerAngles({0, 0, 30});

    o.GetTransform().SetParent(&parent.GetTransform(), true);
    Transform& t = o.GetTransform();
    ExpectNear(t.Position(), {12, 0, 0}, "world position kept");
    ExpectSameRotation(t.Rotation(), Euler({0, 0, 30}), "world rotation kept");
    ExpectNear(t.LossyScale(), {1, 1, 1}, "world scale kept");
    ExpectNear(t.LocalPosition(), {0, -1, 0}, "local position");
    ExpectNear(t.LocalScale(), {0.5f, 0.5f, 0.5f}, "local scale");
    ExpectSameRotation(t.LocalRotation(), Euler({0, 0, -60}), "local rotation");

    // Back to the root, still in place.
    t.SetParent(nullptr, true);
    ExpectNear(t.Position(), {12, 0, 0}, "world position at the root");
    ExpectNear(t.LocalScale(), {1, 1, 1}, "scale at the root");
}

TEST(Transform, SetParentWithoutKeepingWorldPositionKeepsTheLocalValues) {
    Engine engine;
    GameObject& parent = engine.CreateObject("Parent");
    parent.GetTransform().SetLocalPosition({10, 0, 0});
    parent.GetTransform().SetLocalEulerAngles({0, 0, 90});
    parent.GetTransform().SetLocalScale({2, 2, 2});
    GameObject& o = engine.CreateObject("O");
    o.GetTransform().SetLocalPosition({1, 0, 0});
    o.GetTransform().SetParent(&parent.GetTransform(), false);
    ExpectNear(o.GetTransform().LocalPosition(), {1, 0, 0}, "local position");
    ExpectNear(o.GetTransform().Position(), {10, 2, 0}, "world position moves with the parent");
}

TEST(Transform, SetParentKeepingWorldPositionUnderANonUniformScale) {
    Engine engine;
    GameObject& parent = engine.CreateObject("Parent");
    parent.GetTransform().SetLocalScale({2, 4, 1});
    GameObject& o = engine.CreateObject("O");
    o.GetTransform().SetLocalPosition({4, 8, 3});
    o.GetTransform().SetParent(&parent.GetTransform());
    ExpectNear(o.GetTransform().LocalPosition(), {2, 2, 3}, "local position");
    ExpectNear(o.GetTransform().LocalScale(), {0.5f, 0.25f, 1}, "local scale");
    ExpectNear(o.GetTransform().Position(), {4, 8, 3}, "world position");
}

TEST(Transform, SetParentRefusesToMakeACycle) {
    Engine engine;
    GameObject& a = engine.CreateObject("A");
    GameObject& b = engine.CreateObject("B", &a.GetTransform());
    a.GetTransform().SetParent(&b.GetTransform());
    EXPECT_EQ(a.GetTransform().Parent(), nullptr);
    EXPECT_EQ(b.GetTransform().Parent(), &a.GetTransform());
}

TEST(Transform, SiblingIndexReordersChildrenAndClamps) {
    Engine engine;
    GameObject& p = engine.CreateObject("P");
    Transform& pt = p.GetTransform();
    for (const char* n : {"A", "B", "C", "D"}) engine.CreateObject(n, &pt);

    struct Move {
        const char* name;
        int index;  // -1: SetAsLastSibling, -2: SetAsFirstSibling
        std::vector<std::string> after;
    };
    const Move moves[] = {
        {"C", 0, {"C", "A", "B", "D"}},  {"C", -1, {"A", "B", "D", "C"}}, {"D", -2, {"D", "A", "B", "C"}},
        {"A", 99, {"D", "B", "C", "A"}}, {"B", 2, {"D", "C", "B", "A"}},
    };
    for (const Move& m : moves) {
        Transform& t = *pt.Find(m.name);
        if (m.index == -1)
            t.SetAsLastSibling();
        else if (m.index == -2)
            t.SetAsFirstSibling();
        else
            t.SetSiblingIndex(m.index);
        EXPECT_EQ(ChildNames(pt), m.after) << m.name << " to " << m.index;
    }
    EXPECT_EQ(pt.Find("B")->GetSiblingIndex(), 2);
    EXPECT_EQ(pt.GetChild(-1), nullptr);
    EXPECT_EQ(pt.GetChild(4), nullptr);
    EXPECT_EQ(pt.Find("missing"), nullptr);
}

TEST(Transform, FindLooksAtDirectChildrenOnly) {
    Engine engine;
    GameObject& p = engine.CreateObject("P");
    GameObject& a = engine.CreateObject("A", &p.GetTransform());
    engine.CreateObject("Deep", &a.GetTransform());
    EXPECT_EQ(p.GetTransform().Find("A"), &a.GetTransform());
    EXPECT_EQ(p.GetTransform().Find("Deep"), nullptr);
    EXPECT_NE(a.GetTransform().Find("Deep"), nullptr);
}

// ---- destruction and weak references ----------------------------------------------------

TEST(Destroy, IsDeferredToTheEndOfTheFrameAndEmptiesReferences) {
    Engine engine;
    Marker::destroyed = 0;
    GameObject& parent = engine.CreateObject("Parent");
    GameObject& child = engine.CreateObject("Child", &parent.GetTransform());
    GameObject& grandchild = engine.CreateObject("Grandchild", &child.GetTransform());
    parent.AddComponent<Marker>();
    child.AddComponent<Marker>();
    auto& mark = grandchild.AddComponent<Marker>();
    Ref<GameObject> parentRef(parent), childRef(child), grandRef(grandchild);
    Ref<Marker> markRef(mark);

    engine.Destroy(parent);
    // Marked at once, still there until the end of the frame.
    EXPECT_TRUE(grandchild.IsDestroyed());
    EXPECT_TRUE(grandRef);
    EXPECT_EQ(engine.FindObject("Child"), nullptr);
    EXPECT_EQ(Marker::destroyed, 0);

    engine.Step(0.1);
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(grandRef);
    EXPECT_FALSE(markRef);
    EXPECT_EQ(markRef.Get(), nullptr);
    EXPECT_EQ(Marker::destroyed, 3);
}

TEST(Destroy, ReferenceStaysEmptyWhenTheSlotIsReused) {
    Engine engine;
    Ref<GameObject> old(engine.CreateObject("Old"));
    engine.Destroy(*old);
    engine.Step(0.1);
    // New objects may take the freed slot; the old reference still reads as empty.
    for (int i = 0; i < 4; ++i) engine.CreateObject("New");
    EXPECT_FALSE(old);
    EXPECT_TRUE(Ref<GameObject>(engine.CreateObject("Fresh")));
}

TEST(Destroy, ComponentAloneLeavesItsObject) {
    Engine engine;
    Marker::destroyed = 0;
    GameObject& o = engine.CreateObject("O");
    Ref<Marker> m(o.AddComponent<Marker>());
    o.AddComponent<Other>();
    engine.Destroy(*m);
    EXPECT_NE(o.GetComponent<Marker>(), nullptr);
    engine.Step(0.1);
    EXPECT_FALSE(m);
    EXPECT_EQ(o.GetComponent<Marker>(), nullptr);
    EXPECT_NE(o.GetComponent<Other>(), nullptr);
    EXPECT_EQ(Marker::destroyed, 1);
}

TEST(Destroy, OnDestroyThatDestroysAnotherObjectIsHandledInTheSameFrame) {
    Engine engine;
    class Chain : public Component {
    public:
        GameObject* next = nullptr;
        void OnDestroy() override {
            if (next) GetEngine().Destroy(*next);
        }
    };
    GameObject& a = engine.CreateObject("A");
    GameObject& b = engine.CreateObject("B");
    a.AddComponent<Chain>().next = &b;
    Ref<GameObject> bRef(b);
    engine.Destroy(a);
    engine.Step(0.1);
    EXPECT_FALSE(bRef);
}

// ---- lookups -----------------------------------------------------------------------------

TEST(Find, FindObjectAndFindObjectOfTypeSkipInactiveObjects) {
    Engine engine;
    GameObject& hidden = engine.CreateObject("Hidden");
    hidden.AddComponent<Marker>();
    hidden.SetActive(false);
    GameObject& parent = engine.CreateObject("Parent");
    GameObject& underHidden = engine.CreateObject("UnderHidden", &hidden.GetTransform());
    GameObject& visible = engine.CreateObject("Visible", &parent.GetTransform());
    auto& visibleMarker = visible.AddComponent<Marker>();
    underHidden.AddComponent<Other>();

    EXPECT_EQ(engine.FindObject("Hidden"), nullptr);
    EXPECT_EQ(engine.FindObject("UnderHidden"), nullptr);
    EXPECT_EQ(engine.FindObject("Visible"), &visible);  // children are found too
    EXPECT_EQ(engine.FindObjectOfType<Marker>(), &visibleMarker);
    EXPECT_EQ(engine.FindObjectOfType<Other>(), nullptr);
    EXPECT_NE(engine.FindObjectOfType<Other>(true), nullptr);
    EXPECT_EQ(engine.FindObjectsOfType<Marker>().size(), 1u);
    EXPECT_EQ(engine.FindObjectsOfType<Marker>(true).size(), 2u);

    hidden.SetActive(true);
    EXPECT_EQ(engine.FindObject("UnderHidden"), &underHidden);
    EXPECT_EQ(engine.FindObjectOfType<Marker>()->GetGameObject().Name(), "Hidden");  // creation order
}

TEST(Find, ComponentLookupsOnTheHierarchy) {
    Engine engine;
    GameObject& root = engine.CreateObject("Root");
    GameObject& off = engine.CreateObject("Off", &root.GetTransform());
    GameObject& on = engine.CreateObject("On", &root.GetTransform());
    auto& offMarker = off.AddComponent<Marker>();
    auto& onMarker = on.AddComponent<Marker>();
    off.SetActive(false);
    EXPECT_EQ(root.GetComponentInChildren<Marker>(), &onMarker);
    EXPECT_EQ(root.GetComponentInChildren<Marker>(true), &offMarker);
    EXPECT_EQ(root.GetComponentsInChildren<Marker>().size(), 1u);
    EXPECT_EQ(root.GetComponentsInChildren<Marker>(true).size(), 2u);
    root.AddComponent<Other>();
    EXPECT_NE(on.GetComponentInParent<Other>(), nullptr);
    EXPECT_EQ(root.GetComponentInParent<Marker>(), nullptr);
}

// Looking components up by type answers as a cast would, whichever types were asked for
// before: a base finds the first component derived from it, a derived type skips its base, and
// a component reached through a second base comes back at that base's address.
class Shape : public Component {};
class Round : public Shape {};
class Wheel : public Round {};
struct Tagged {
    virtual ~Tagged() = default;
    int tag = 7;
};
class Labelled : public Tagged, public Shape {};

TEST(Find, ComponentLookupsByTypeFollowTheClassHierarchy) {
    Engine engine;
    GameObject& a = engine.CreateObject("A");
    auto& shape = a.AddComponent<Shape>();
    auto& wheel = a.AddComponent<Wheel>();
    auto& labelled = a.AddComponent<Labelled>();
    GameObject& b = engine.CreateObject("B");
    auto& round = b.AddComponent<Round>();
    auto& other = b.AddComponent<Other>();
    for (int pass = 0; pass < 2; ++pass) {  // the second pass answers from what the first worked out
        SCOPED_TRACE(pass);
        EXPECT_EQ(a.GetComponent<Shape>(), &shape);
        EXPECT_EQ(a.GetComponent<Round>(), &wheel);
        EXPECT_EQ(a.GetComponent<Wheel>(), &wheel);
        EXPECT_EQ(a.GetComponent<Labelled>(), &labelled);
        EXPECT_EQ(a.GetComponent<Other>(), nullptr);
        EXPECT_EQ(a.GetComponents<Shape>(), (std::vector<Shape*>{&shape, &wheel, &labelled}));
        EXPECT_EQ(a.GetComponents<Round>(), (std::vector<Round*>{&wheel}));
        Tagged* tagged = a.GetComponent<Tagged>();
        ASSERT_EQ(tagged, static_cast<Tagged*>(&labelled));
        EXPECT_EQ(tagged->tag, 7);
        EXPECT_EQ(b.GetComponent<Shape>(), &round);
        EXPECT_EQ(b.GetComponent<Wheel>(), nullptr);
        EXPECT_EQ(b.GetComponent<Component>(), &round);
        EXPECT_EQ(b.GetComponents<Component>(), (std::vector<Component*>{&round, &other}));
    }
}

// ---- templates ---------------------------------------------------------------------------

TEST(Instantiate, TemplateBuildsItsObjectUnderTheParentAndWakesItWhenBuilt) {
    Engine engine;
    class Card : public Component {
    public:
        int value = 0;
        int valueInAwake = -1;
        int childrenInAwake = -1;
        void Awake() override {
            valueInAwake = value;
            childrenInAwake = GetTransform().ChildCount();
        }
    };
    const Template cardTemplate = [](Transform* parent) -> GameObject& {
        GameObject& o = GameObject::Create("Card", parent);
        o.AddComponent<Card>().value = 1900;
        GameObject::Create("Face", &o.GetTransform());
        GameObject::Create("Back", &o.GetTransform());
        return o;
    };
    GameObject& hand = engine.CreateObject("Hand");
    GameObject& a = engine.Instantiate(cardTemplate, &hand.GetTransform());
    GameObject& b = engine.Instantiate(cardTemplate, &hand.GetTransform());
    EXPECT_NE(&a, &b);
    EXPECT_EQ(hand.GetTransform().ChildCount(), 2);
    EXPECT_EQ(a.GetTransform().Parent(), &hand.GetTransform());
    EXPECT_EQ(a.GetComponent<Card>()->valueInAwake, 1900);
    EXPECT_EQ(a.GetComponent<Card>()->childrenInAwake, 2);
    EXPECT_EQ(b.GetTransform().Find("Back")->GetGameObject().Name(), "Back");
}
