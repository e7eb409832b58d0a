// Which items each camera draws, and in what order; faces turned away; overlay items.
#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Camera;
using engine::Color;
using engine::DrawItem;
using engine::DrawList;
using engine::DrawSpace;
using engine::GameObject;
using engine::SpriteRenderer;
using engine::Vector3;

// Items are told apart by the red channel of their colour: sprite k has red k / 255.
int IdOf(const DrawItem& item) { return int(item.vertices.at(0).color.r * 255.0f + 0.5f); }

std::vector<int> Ids(const std::vector<DrawItem>& items) {
    std::vector<int> ids;
    for (const DrawItem& item : items) ids.push_back(IdOf(item));
    return ids;
}

class RenderOrderTest : public ::testing::Test {
protected:
    engine::Engine engine;

    RenderOrderTest() { engine.SetScreenSize(200, 100); }

    Camera& MakeCamera(const std::string& name, float depth, Vector3 position = {0, 0, -10}) {
        GameObject& o = engine.CreateObject(name);
        o.GetTransform().SetLocalPosition(position);
        Camera& c = o.AddComponent<Camera>();
        c.depth = depth;
        return c;
    }
    SpriteRenderer& MakeSprite(int id, int sortingOrder, float z, engine::Transform* parent = nullptr) {
        GameObject& o = engine.CreateObject("sprite" + std::to_string(id), parent);
        o.GetTransform().SetLocalPosition({0, 0, z});
        SpriteRenderer& s = o.AddComponent<SpriteRenderer>();
        s.sprite = engine::Sprite{};
        s.size = engine::Vector2(1, 1);
        s.color = Color(float(id) / 255.0f, 0, 0, 1);
        s.sortingOrder = sortingOrder;
        return s;
    }
    const engine::Renderer& Render() {
        engine.Step(1.0 / 60);
        return engine.Render();
    }
};

TEST_F(RenderOrderTest, WithinACameraSortingOrderThenFarToNearThenOrderAdded) {
    Camera& camera = MakeCamera("cam", 0);
    MakeSprite(1, 5, 0);
    MakeSprite(2, 0, 0);  // same order and depth as 3: the earlier one first
    MakeSprite(3, 0, 0);
    MakeSprite(4, 0, 3);    // farther from the camera than 2 and 3
    MakeSprite(5, -2, -5);  // lowest order, though nearest
    MakeSprite(6, 5, 4);    // same order as 1, farther
    const auto& items = Render().LastFrameItems(camera);
    EXPECT_EQ(Ids(items), (std::vector<int>{5, 4, 2, 3, 6, 1}));
    ASSERT_EQ(items.size(), 6u);
    EXPECT_FLOAT_EQ(items[1].depth, 13.0f);  // distance along the view: z 3 seen from z -10
}

TEST_F(RenderOrderTest, CamerasDrawInRisingDepthAndEachCollectsTheWorld) {
    Camera& top = MakeCamera("top", 3);
    Camera& bottom = MakeCamera("bottom", -1);
    Camera& middle = MakeCamera("middle", 1);
    Camera& off = MakeCamera("off", 2);
    off.SetEnabled(false);
    Camera& hidden = MakeCamera("hidden", 0);
    hidden.GetGameObject().SetActive(false);
    MakeSprite(1, 0, 0);
    MakeSprite(2, 1, 0);

    const auto& r = Render();
    EXPECT_EQ(r.LastFrameCameras(), (std::vector<const Camera*>{&bottom, &middle, &top}));
    for (const Camera* c : {&bottom, &middle, &top}) EXPECT_EQ(Ids(r.LastFrameItems(*c)), (std::vector<int>{1, 2}));
    EXPECT_TRUE(r.LastFrameItems(off).empty());
    EXPECT_EQ(r.LastFrameStats().cameras, 3);
    EXPECT_EQ(r.LastFrameStats().worldItems, 6);
}

TEST_F(RenderOrderTest, HiddenRenderersAreNotDrawnAndComeBackWhenShown) {
    Camera& camera = MakeCamera("cam", 0);
    SpriteRenderer& disabled = MakeSprite(1, 0, 0);
    SpriteRenderer& inactive = MakeSprite(2, 0, 0);
    MakeSprite(3, 0, 0).sprite.reset();  // nothing to draw
    MakeSprite(4, 0, -20);               // behind the camera
    MakeSprite(5, 0, 2000);              // beyond the far plane
    disabled.SetEnabled(false);
    inactive.GetGameObject().SetActive(false);
    EXPECT_TRUE(Render().LastFrameItems(camera).empty());

    disabled.SetEnabled(true);
    inactive.GetGameObject().SetActive(true);
    EXPECT_EQ(Ids(Render().LastFrameItems(camera)), (std::vector<int>{1, 2}));
}

// Records the camera it ran on; it can also change a sprite just before that camera draws.
class PreRenderProbe : public engine::Component {
public:
    PreRenderProbe(std::vector<std::string>& log, SpriteRenderer* sprite) : log_(log), sprite_(sprite) {}
    void OnPreRender() override {
        log_.push_back(GetGameObject().Name());
        if (sprite_) sprite_->sortingOrder = -10;
    }

private:
    std::vector<std::string>& log_;
    SpriteRenderer* sprite_;
};

TEST_F(RenderOrderTest, PreRenderRunsOnTheCameraObjectBeforeItsCameraDraws) {
    std::vector<std::string> log;
    Camera& second = MakeCamera("second", 5);
    Camera& first = MakeCamera("first", 0);
    MakeSprite(1, 0, 0);
    SpriteRenderer& lowered = MakeSprite(2, 0, 0);
    second.GetGameObject().AddComponent<PreRenderProbe>(log, &lowered);
    first.GetGameObject().AddComponent<PreRenderProbe>(log, nullptr);
    engine.CreateObject("no camera here").AddComponent<PreRenderProbe>(log, nullptr);

    const auto& r = Render();
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(Ids(r.LastFrameItems(first)), (std::vector<int>{1, 2}));   // drawn before the change
    EXPECT_EQ(Ids(r.LastFrameItems(second)), (std::vector<int>{2, 1}));  // drawn after it
}

// Screen-space items, the way a screen canvas makes them: pixels, no camera.
class OverlayQuad : public engine::Renderable {
public:
    OverlayQuad(int id, int order, int& collects) : id_(id), order_(order), collects_(collects) {}
    DrawSpace Space() const override { return DrawSpace::ScreenOverlay; }
    void CollectDraw(DrawList& list, const Camera* camera) override {
        ++collects_;
        EXPECT_EQ(camera, nullptr);
        DrawItem item;
        item.space = DrawSpace::ScreenOverlay;
        item.sortingOrder = order_;
        item.depth = float(-id_);  // depth plays no part among overlay items
        const Color c(float(id_) / 255.0f, 0, 0, 1);
        item.vertices = {{{0, 0, 0}, {0, 0}, c}, {{10, 0, 0}, {1, 0}, c}, {{0, 10, 0}, {0, 1}, c}};
        list.Add(std::move(item));
    }

private:
    int id_;
    int order_;
    int& collects_;
};

TEST_F(RenderOrderTest, OverlayItemsAreCollectedOnceAfterTheCamerasBySortingOrderThenOrderAdded) {
    Camera& a = MakeCamera("a", 0);
    Camera& b = MakeCamera("b", 1);
    MakeSprite(1, 0, 0);
    int collects = 0;
    engine.CreateObject("o7").AddComponent<OverlayQuad>(7, 2, collects);
    engine.CreateObject("o8").AddComponent<OverlayQuad>(8, -1, collects);
    engine.CreateObject("o9").AddComponent<OverlayQuad>(9, 2, collects);

    const auto& r = Render();
    EXPECT_EQ(collects, 3);
    EXPECT_EQ(Ids(r.LastFrameOverlayItems()), (std::vector<int>{8, 7, 9}));
    EXPECT_EQ(Ids(r.LastFrameItems(a)), (std::vector<int>{1}));  // overlay items stay out of the cameras
    EXPECT_EQ(Ids(r.LastFrameItems(b)), (std::vector<int>{1}));
    EXPECT_EQ(r.LastFrameStats().overlayItems, 3);
}

TEST_F(RenderOrderTest, ListsAreRebuiltEveryFrame) {
    Camera& camera = MakeCamera("cam", 0);
    SpriteRenderer& s = MakeSprite(1, 0, 0);
    MakeSprite(2, 1, 0);
    EXPECT_EQ(Ids(Render().LastFrameItems(camera)), (std::vector<int>{1, 2}));
    s.sortingOrder = 2;
    EXPECT_EQ(Ids(Render().LastFrameItems(camera)), (std::vector<int>{2, 1}));
    engine.Destroy(s.GetGameObject());
    EXPECT_EQ(Ids(Render().LastFrameItems(camera)), (std::vector<int>{2}));
    EXPECT_EQ(Ids(Render().LastFrameItems(camera)), (std::vector<int>{2}));
    EXPECT_EQ(engine.Render().LastFrameStats().frames, 4u);
}

// A frame that draws as many items as the last one may still draw them in another order, or
// draw others: each frame's order is the one its own items sort to.
TEST_F(RenderOrderTest, AFrameWithAsManyItemsAsTheLastIsSortedAfresh) {
    Camera& camera = MakeCamera("cam", 0);
    SpriteRenderer& one = MakeSprite(1, 0, 0);
    MakeSprite(2, 0, 1);
    SpriteRenderer& three = MakeSprite(3, 0, 2);
    SpriteRenderer& four = MakeSprite(4, 0, 3);
    four.SetEnabled(false);
    EXPECT_EQ(Ids(Render().LastFrameItems(camera)), (std::vector<int>{3, 2, 1}));
    EXPECT_EQ(Ids(Render().LastFrameItems(camera)), (std::vector<int>{3, 2, 1}));  // as it stood

    one.GetTransform().SetLocalPosition({0, 0, 5});  // now the farthest
    EXPECT_EQ(Ids(Render().LastFrameItems(camera)), (std::vector<int>{1, 3, 2}));
    three.GetTransform().SetLocalPosition({0, 0, 1});  // as far as 2, made after it
    EXPECT_EQ(Ids(Render().LastFrameItems(camera)), (std::vector<int>{1, 2, 3}));

    three.SetEnabled(false);  // another item in its place: still three, added in another order
    four.SetEnabled(true);
    EXPECT_EQ(Ids(Render().LastFrameItems(camera)), (std::vector<int>{1, 4, 2}));
    one.sortingOrder = 1;
    EXPECT_EQ(Ids(Render().LastFrameItems(camera)), (std::vector<int>{4, 2, 1}));
}

// Switches an overlay quad on or off just before its camera draws.
class OverlaySwitch : public engine::Component {
public:
    explicit OverlaySwitch(engine::Renderable& quad) : quad_(quad) {}
    void OnPreRender() override { quad_.SetEnabled(!quad_.Enabled()); }

private:
    engine::Renderable& quad_;
};

class CameraSwitchOff : public engine::Component {
public:
    void OnPreRender() override { GetComponent<Camera>()->SetEnabled(false); }
};

TEST_F(RenderOrderTest, OverlayItemsAreThoseOfTheFrameAfterEveryCamerasHooks) {
    Camera& first = MakeCamera("first", 0);
    Camera& last = MakeCamera("last", 1);
    MakeSprite(1, 0, 0);
    int collects = 0;
    engine.CreateObject("o7").AddComponent<OverlayQuad>(7, 1, collects);
    auto& toggled = engine.CreateObject("o8").AddComponent<OverlayQuad>(8, 0, collects);
    last.GetGameObject().AddComponent<OverlaySwitch>(toggled);  // o8 off in the first frame, on in the next
    EXPECT_EQ(Ids(Render().LastFrameOverlayItems()), (std::vector<int>{7}));
    EXPECT_EQ(Ids(Render().LastFrameOverlayItems()), (std::vector<int>{8, 7}));

    // With the last camera switched off by its own hook, the overlay is still drawn, once.
    last.GetGameObject().AddComponent<CameraSwitchOff>();
    collects = 0;
    const auto& r = Render();
    EXPECT_EQ(Ids(r.LastFrameOverlayItems()), (std::vector<int>{7}));  // o8 switched off again
    EXPECT_EQ(collects, 1);
    EXPECT_EQ(Ids(r.LastFrameItems(first)), (std::vector<int>{1}));
    EXPECT_TRUE(r.LastFrameItems(last).empty());
}

// ---- faces --------------------------------------------------------------------------------

struct TurnCase {
    float cardYaw;    // degrees about y
    float cameraYaw;  // a camera turned 180° looks at the table from behind
    int visible;      // 1 front, 2 back
};

class CardFacesTest : public RenderOrderTest, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(CardFacesTest, ACardShowsTheSideThatFacesTheCamera) {
    const TurnCase& c = GetParam();
    Camera& camera = MakeCamera("cam", 0, c.cameraYaw == 0 ? Vector3(0, 0, -10) : Vector3(0, 0, 10));
    camera.GetTransform().SetLocalEulerAngles({0, c.cameraYaw, 0});
    GameObject& card = engine.CreateObject("card");
    SpriteRenderer& front = card.AddComponent<SpriteRenderer>();
    front.sprite = engine::Sprite{};
    front.size = engine::Vector2(2, 3);
    front.color = Color(1 / 255.0f, 0, 0, 1);
    front.cullBackFace = true;
    SpriteRenderer& back = MakeSprite(2, 0, 0, &card.GetTransform());
    back.size = engine::Vector2(2, 3);
    back.cullBackFace = true;
    back.GetTransform().SetLocalEulerAngles({0, 180, 0});
    card.GetTransform().SetLocalEulerAngles({0, c.cardYaw, 0});

    const auto& r = Render();
    const auto& items = r.LastFrameItems(camera);
    ASSERT_EQ(Ids(items), (std::vector<int>{c.visible}));
    EXPECT_EQ(r.LastFrameStats().culledBackFaces, 1);
    // The visible side reads the right way round: its image's left edge is on the camera's left.
    const auto& v = items[0].vertices;
    const Vector3 right = camera.GetTransform().Right();
    float leftEdge = 0, rightEdge = 0;
    for (const auto& vertex : v) (vertex.uv.x == 0 ? leftEdge : rightEdge) = glm::dot(vertex.position, right);
    EXPECT_LT(leftEdge, rightEdge);
}

INSTANTIATE_TEST_SUITE_P(Turns, CardFacesTest,
                         ::testing::Values(TurnCase{0, 0, 1}, TurnCase{60, 0, 1}, TurnCase{-80, 0, 1},
                                           TurnCase{100, 0, 2}, TurnCase{180, 0, 2}, TurnCase{-150, 0, 2},
                                           TurnCase{0, 180, 2}, TurnCase{180, 180, 1}));

TEST_F(RenderOrderTest, WithoutCullingBothSidesOfACardAreDrawn) {
    Camera& camera = MakeCamera("cam", 0);
    SpriteRenderer& front = MakeSprite(1, 0, 0);
    SpriteRenderer& back = MakeSprite(2, 0, 0, &front.GetTransform());
    back.GetTransform().SetLocalEulerAngles({0, 180, 0});
    EXPECT_EQ(Ids(Render().LastFrameItems(camera)), (std::vector<int>{1, 2}));
    EXPECT_EQ(engine.Render().LastFrameStats().culledBackFaces, 0);
}

}  // namespace
