// Building objects the way scenes describe them: into a given scene or parent, components
// added and set up in one expression.
#include "engine/engine.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using namespace engine;

namespace {

using Journal = std::vector<std::string>;

// Notes what its fields held when it woke.
class Tuned : public Component {
public:
    // Where components that were given no journal of their own write.
    static inline Journal* everyone = nullptr;
    Journal* journal = nullptr;
    float distance = 0;
    std::string tag = "t";

    void Awake() override { Note(".Awake distance=" + std::to_string(int(distance * 1000))); }
    void OnEnable() override { Note(".OnEnable"); }

private:
    void Note(const std::string& what) {
        if (Journal* out = journal ? journal : everyone) out->push_back(tag + what);
    }
};

TEST(AddConfigured, OutsideABuildScopeTheSetUpIsInPlaceBeforeAwake) {
    Engine engine;
    Journal j;
    GameObject& row = engine.CreateObject("Row");
    Tuned& t = row.Add<Tuned>([&](Tuned& c) {
        c.journal = &j;
        c.distance = 0.0252f;
        j.push_back("configured");
    });
    // Woken by the time Add returns, as a plain AddComponent at run time is, but after its set-up.
    EXPECT_EQ(j, (Journal{"configured", "t.Awake distance=25", "t.OnEnable"}));
    EXPECT_EQ(row.GetComponent<Tuned>(), &t);
}

TEST(AddConfigured, WhatTheSetUpAddsWakesTogetherAfterIt) {
    Engine engine;
    Journal j;
    GameObject& row = engine.CreateObject("Row");
    row.Add<Tuned>([&](Tuned& outer) {
        outer.journal = &j;
        outer.tag = "outer";
        GameObject& child = engine.CreateObject("Child", &row.GetTransform());
        child.Add<Tuned>([&](Tuned& inner) {
            inner.journal = &j;
            inner.tag = "inner";
        });
        j.push_back("inner configured");
        outer.distance = 1;  // set after the inner one was added: still before anyone wakes
    });
    EXPECT_EQ(j, (Journal{"inner configured", "outer.Awake distance=1000", "outer.OnEnable", "inner.Awake distance=0",
                          "inner.OnEnable"}));
}

TEST(AddConfigured, InsideABuildScopeTheOutermostScopeWakesIt) {
    Engine engine;
    Journal j;
    {
        BuildScope scope(engine);
        GameObject& o = engine.CreateObject("A");
        o.Add<Tuned>([&](Tuned& c) { c.journal = &j; });
        EXPECT_TRUE(j.empty());
        o.GetComponent<Tuned>()->distance = 2;
    }
    EXPECT_EQ(j, (Journal{"t.Awake distance=2000", "t.OnEnable"}));
}

TEST(AddConfigured, AFailingSetUpClosesItsScopeAndTheErrorReachesTheCaller) {
    Engine engine;
    Journal j;
    GameObject& o = engine.CreateObject("A");
    EXPECT_THROW(o.Add<Tuned>([&](Tuned& c) {
        c.journal = &j;
        throw std::runtime_error("bad value");
    }),
                 std::runtime_error);
    // The component was added and woke when the scope closed.
    EXPECT_EQ(j, (Journal{"t.Awake distance=0", "t.OnEnable"}));
    // No scope is left open: a plain addition at run time wakes inside AddComponent again.
    Journal later;
    Tuned::everyone = &later;
    o.AddComponent<Tuned>().tag = "set too late";
    Tuned::everyone = nullptr;
    EXPECT_EQ(later, (Journal{"t.Awake distance=0", "t.OnEnable"}));
}

TEST(CreateInto, ObjectsGoIntoTheSceneOrParentTheBuilderWasGiven) {
    Engine engine;
    Scene* built = nullptr;
    GameObject* root = nullptr;
    GameObject* child = nullptr;
    GameObject* underComponent = nullptr;
    engine.SetSceneList({{"Home", [&](Scene& scene) {
                              built = &scene;
                              root = &GameObject::Create(scene, "Root");
                              child = &GameObject::Create(*root, "Child");
                              Tuned& t = child->AddComponent<Tuned>();
                              underComponent = &GameObject::Create(t, "UnderComponent");
                          }}});
    GameObject& elsewhere = engine.CreateObject("InTheActiveScene");
    engine.LoadSceneAsync("Home").SetAllowSceneActivation(false);
    engine.Step(0.1);
    ASSERT_NE(built, nullptr);
    EXPECT_NE(built, engine.ActiveScene());  // prepared, held back
    EXPECT_EQ(root->GetScene(), built);
    EXPECT_EQ(built->RootObjects(), (std::vector<GameObject*>{root}));
    EXPECT_EQ(child->GetTransform().Parent(), &root->GetTransform());
    EXPECT_EQ(underComponent->GetTransform().Parent(), &child->GetTransform());
    EXPECT_EQ(underComponent->GetScene(), built);
    EXPECT_EQ(elsewhere.GetScene(), engine.ActiveScene());
    EXPECT_EQ(engine.FindObject("Root"), nullptr);
}

}  // namespace
