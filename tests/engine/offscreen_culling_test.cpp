// What is out of every camera's view is skipped by the layout and the draw lists; these tests
// check it comes back, laid out as of now, the moment it can be seen or pressed.
#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace engine;

namespace {

constexpr double kFrame = 1 / 60.0;

// A 1280x720 screen with a camera 72 pixels a unit at the origin (it sees x from -8.9 to 8.9),
// and a world canvas of 2x2 units with a 1x1 unit button in it that takes presses.
class OffscreenCanvas : public ::testing::Test {
protected:
    OffscreenCanvas() {
        engine.SetScreenSize(1280, 720);
        GameObject& cam = engine.CreateObject("Main Camera");
        cam.SetTag("MainCamera");
        camera = &cam.AddComponent<Camera>();
        camera->orthographicSize = 5;
        cam.GetTransform().SetPosition({0, 0, -10});

        GameObject& root = engine.CreateObject("Card");
        canvas = &root.AddComponent<Canvas>();
        canvas->renderMode = RenderMode::WorldSpace;
        canvas->raycaster = Canvas::Raycaster::On;
        root.AddComponent<RectTransform>().sizeDelta = {200, 200};
        root.GetTransform().SetLocalScale({0.01f, 0.01f, 1});
        GameObject& b = engine.CreateObject("Button", &root.GetTransform());
        place = &b.AddComponent<RectTransform>();
        place->SetFixed({0.5f, 0.5f}, {100, 100});
        b.AddComponent<Image>();
        b.AddComponent<Button>().onClick.AddListener([this] { ++clicks; });
        buttonObject = &b;
        engine.Step(kFrame);
    }

    static Vector2 Screen(Vector2 world) { return {640 + 72 * world.x, 360 + 72 * world.y}; }

    Engine engine;
    Camera* camera = nullptr;
    Canvas* canvas = nullptr;
    RectTransform* place = nullptr;
    GameObject* buttonObject = nullptr;
    int clicks = 0;
};

TEST_F(OffscreenCanvas, ACanvasMovedIntoViewIsHitWhereItsLayoutPutsItNow) {
    ASSERT_EQ(engine.Ui().RaycastControl(Screen({0, 0})), buttonObject);
    canvas->GetTransform().SetPosition({40, 0, 0});
    engine.Step(kFrame);
    EXPECT_TRUE(engine.Render().LastFrameItems(*camera).empty()) << "out of view, nothing of it is drawn";

    // Moved within the canvas while nobody could see it, then brought back in the same frame as
    // the question: the answer must see the move.
    place->anchoredPosition = {50, 50};
    canvas->GetTransform().SetPosition({0, 0, 0});
    EXPECT_EQ(engine.Ui().RaycastControl(Screen({0.75f, 0.75f})), buttonObject);
    EXPECT_EQ(engine.Ui().RaycastControl(Screen({-0.25f, -0.25f})), nullptr) << "where the button was";
}

TEST_F(OffscreenCanvas, APressOnACanvasThatCameIntoViewThisFrameClicksIt) {
    canvas->GetTransform().SetPosition({-30, 0, 0});
    engine.Step(kFrame);
    place->anchoredPosition = {-50, 0};
    canvas->GetTransform().SetPosition({2, 1, 0});
    const Vector2 at = Screen({1.5f, 1});
    engine.Input().MouseMove(at);
    engine.Input().MouseButton(0, true);
    engine.Step(kFrame);
    engine.Input().MouseButton(0, false);
    engine.Step(kFrame);
    EXPECT_EQ(clicks, 1);
}

// A camera whose own hook moves it just before it draws finds what it now looks at laid out.
class FollowHook : public Component {
public:
    Vector3 to{0, 0, -10};
    void OnPreRender() override { GetTransform().SetPosition(to); }
};

TEST_F(OffscreenCanvas, ACameraMovedByItsPreRenderHookDrawsTheCanvasItReachesLaidOut) {
    canvas->GetTransform().SetPosition({50, 0, 0});
    engine.Step(kFrame);
    place->anchoredPosition = {50, 0};
    auto& hook = camera->GetGameObject().AddComponent<FollowHook>();
    hook.to = {50, 0, -10};
    engine.Step(kFrame);
    const std::vector<DrawItem>& items = engine.Render().LastFrameItems(*camera);
    ASSERT_FALSE(items.empty());
    // The button's quad is drawn where the new layout puts it: right of the canvas's middle.
    float minX = 1e9f;
    for (const DrawItem& item : items)
        for (const DrawVertex& v : item.vertices) minX = std::min(minX, v.position.x);
    EXPECT_NEAR(minX, 50.0f, 1e-3f);
}

// Lines are skipped by their box; a line is drawn whenever any of it may be in view.
TEST(OffscreenLine, ALineIsDrawnExactlyWhenItsBoxMeetsTheView) {
    struct Case {
        const char* what;
        std::vector<Vector3> points;
        bool drawn;
    };
    const std::vector<Case> cases = {
        {"wholly inside", {{-1, -1, 0}, {1, 1, 0}}, true},
        {"wholly to the right", {{20, 0, 0}, {30, 1, 0}}, false},
        {"wholly above", {{0, 9, 0}, {1, 12, 0}}, false},
        {"from outside to inside", {{40, 40, 0}, {0, 0, 0}}, true},
        {"across the view with both ends outside", {{-30, 0, 0}, {30, 0, 0}}, true},
        {"just outside, its width reaching in", {{9.0f, -1, 0}, {9.0f, 1, 0}}, true},
        {"a width's reach further", {{9.6f, -1, 0}, {9.6f, 1, 0}}, false},
    };
    for (const Case& c : cases) {
        Engine engine;
        engine.SetScreenSize(1280, 720);
        GameObject& cam = engine.CreateObject("Main Camera");
        auto& camera = cam.AddComponent<Camera>();
        camera.orthographicSize = 5;  // sees x within ±8.89
        cam.GetTransform().SetPosition({0, 0, -10});
        GameObject& o = engine.CreateObject("Line");
        auto& line = o.AddComponent<LineRenderer>();
        line.positions = c.points;
        line.startWidth = line.endWidth = 0.5f;
        engine.Step(kFrame);
        EXPECT_EQ(engine.Render().LastFrameItems(camera).size(), c.drawn ? 1u : 0u) << c.what;

        // Local points follow the object: moved into view, it is drawn that very frame.
        line.useWorldSpace = false;
        line.positions = {{0, 0, 0}, {1, 0, 0}};
        o.GetTransform().SetPosition({100, 0, 0});
        engine.Step(kFrame);
        EXPECT_TRUE(engine.Render().LastFrameItems(camera).empty()) << c.what;
        o.GetTransform().SetPosition({2, 0, 0});
        engine.Step(kFrame);
        EXPECT_EQ(engine.Render().LastFrameItems(camera).size(), 1u) << c.what;
    }
}

// A sprite is skipped by its box, kept from frame to frame; whatever moves it in or out of view
// (its own transform, its parent's, a new parent, its size or pivot) is seen the frame it happens.
TEST(OffscreenSprite, ASpriteIsDrawnExactlyWhenItsBoxMeetsTheViewAfterEachChange) {
    Engine engine;
    engine.SetScreenSize(1280, 720);
    GameObject& cam = engine.CreateObject("Main Camera");
    auto& camera = cam.AddComponent<Camera>();
    camera.orthographicSize = 5;  // sees x within ±8.89
    cam.GetTransform().SetPosition({0, 0, -10});
    GameObject& near = engine.CreateObject("Near");
    GameObject& far = engine.CreateObject("Far");
    far.GetTransform().SetPosition({100, 0, 0});
    GameObject& o = engine.CreateObject("Sprite", &near.GetTransform());
    auto& sprite = o.AddComponent<SpriteRenderer>();
    sprite.sprite = Sprite(kWhiteTexture, {0, 0, 1, 1}, {0.5f, 0.5f}, 1.0f);
    sprite.size = Vector2(1, 1);
    struct Step {
        const char* what;
        std::function<void()> change;
        bool drawn;
    };
    const std::vector<Step> steps = {
        {"in view", [] {}, true},
        {"moved out",
         [&] {
             o.GetTransform().SetLocalPosition({20, 0, 0});
         },
         false},
        {"grown back into view", [&] { sprite.size = Vector2(24, 1); }, true},
        {"shrunk", [&] { sprite.size = Vector2(1, 1); }, false},
        {"its pivot at its far edge",
         [&] {
             sprite.sprite->pivot = {11.5f, 0.5f};
         },
         true},
        {"pivot back",
         [&] {
             sprite.sprite->pivot = {0.5f, 0.5f};
         },
         false},
        {"its parent moved",
         [&] {
             near.GetTransform().SetPosition({-18, 0, 0});
         },
         true},
        {"under a far parent", [&] { o.GetTransform().SetParent(&far.GetTransform(), false); }, false},
        {"back under the near one", [&] { o.GetTransform().SetParent(&near.GetTransform(), false); }, true},
        {"the near one scaled",
         [&] {
             near.GetTransform().SetLocalScale({10, 1, 1});
         },
         false},
        {"scaled back",
         [&] {
             near.GetTransform().SetLocalScale({1, 1, 1});
         },
         true},
        {"the near one moved off",
         [&] {
             near.GetTransform().SetPosition({-40, 0, 0});
         },
         false},
    };
    for (const Step& step : steps) {
        step.change();
        engine.Step(kFrame);
        EXPECT_EQ(engine.Render().LastFrameItems(camera).size(), step.drawn ? 1u : 0u) << step.what;
    }
}

}  // namespace
