#include "engine/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace engine;

namespace {

// A 1280x720 screen under an overlay canvas made for 640x360, so one canvas unit is two pixels.
class UiLayout : public ::testing::Test {
protected:
    UiLayout() {
        engine.SetScreenSize(1280, 720);
        GameObject& root = engine.CreateObject("Canvas");
        canvas = &root.AddComponent<Canvas>();
        root.AddComponent<RectTransform>();
        auto& scaler = root.AddComponent<CanvasScaler>();
        scaler.referenceResolution = {640, 360};
        scaler.matchWidthOrHeight = 0.5f;
    }

    RectTransform& Child(Transform& parent, const std::string& name) {
        return engine.CreateObject(name, &parent).AddComponent<RectTransform>();
    }

    // The rect's screen pixels as (left, bottom, right, top).
    static Vector2 LowerLeft(const RectTransform& rt) {
        const auto c = rt.GetWorldCorners();
        return {c[0].x, c[0].y};
    }
    static Vector2 UpperRight(const RectTransform& rt) {
        const auto c = rt.GetWorldCorners();
        return {c[2].x, c[2].y};
    }

    Engine engine;
    Canvas* canvas = nullptr;
};

struct PlacementCase {
    const char* what;
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Vector2 lowerLeft, upperRight;  // expected, in screen pixels
};

}  // namespace

TEST_F(UiLayout, AnchorsPivotAndSizePlaceRectsOnTheScaledScreen) {
    const PlacementCase cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {540, 310}, {740, 410}},
        {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {20, 40}, {220, 140}},
        {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50}, {1060, 600}, {1260, 700}},
        {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {20, 40}, {1260, 680}},
        {"top bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, -5}, {0, 30}, {0, 650}, {1280, 710}},
        {"pivot at its top-left", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 1}, {0, 0}, {100, 50}, {640, 260}, {840, 360}},
        {"right half", {0.5f, 0}, {1, 1}, {0, 0}, {0, 0}, {0, 0}, {640, 0}, {1280, 720}},
    };
    for (const PlacementCase& c : cases) {
        RectTransform& rt = Child(canvas->GetTransform(), c.what);
        rt.anchorMin = c.anchorMin;
        rt.anchorMax = c.anchorMax;
        rt.pivot = c.pivot;
        rt.anchoredPosition = c.anchoredPosition;
        rt.sizeDelta = c.sizeDelta;
        engine.Ui().Layout();
        EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 2.0f);
        const Vector2 ll = LowerLeft(rt), ur = UpperRight(rt);
        EXPECT_NEAR(ll.x, c.lowerLeft.x, 1e-3) << c.what;
        EXPECT_NEAR(ll.y, c.lowerLeft.y, 1e-3) << c.what;
        EXPECT_NEAR(ur.x, c.upperRight.x, 1e-3) << c.what;
        EXPECT_NEAR(ur.y, c.upperRight.y, 1e-3) << c.what;
    }
}

TEST_F(UiLayout, ChildrenAreLaidOutInTheirParentsRectAndFollowWhenItChanges) {
    RectTransform& panel = Child(canvas->GetTransform(), "Panel");
    panel.SetFixed({0, 0}, {200, 100}, {20, 10});
    RectTransform& fill = Child(panel.GetTransform(), "Fill");
    fill.SetStretched();
    RectTransform& corner = Child(panel.GetTransform(), "Corner");
    corner.SetFixed({1, 1}, {10, 10});
    engine.Ui().Layout();
    EXPECT_EQ(LowerLeft(fill), Vector2(40, 20));
    EXPECT_EQ(UpperRight(fill), Vector2(440, 220));
    EXPECT_EQ(UpperRight(corner), Vector2(440, 220));

    panel.sizeDelta = {300, 100};
    engine.Ui().Layout();
    EXPECT_EQ(UpperRight(fill), Vector2(640, 220));
    EXPECT_EQ(UpperRight(corner), Vector2(640, 220));

    // A new screen size reaches every rect through the canvas.
    engine.SetScreenSize(640, 360);
    engine.Ui().Layout();
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 1.0f);
    EXPECT_EQ(LowerLeft(fill), Vector2(20, 10));
    EXPECT_EQ(UpperRight(corner), Vector2(320, 110));
}

TEST_F(UiLayout, ASteadyLayoutLeavesTransformsUntouched) {
    RectTransform& panel = Child(canvas->GetTransform(), "Panel");
    panel.SetFixed({0.25f, 0.75f}, {120, 40}, {3, 4});
    RectTransform& inner = Child(panel.GetTransform(), "Inner");
    inner.SetStretched();
    engine.Ui().Layout();
    const uint64_t canvasVersion = canvas->GetTransform().Version();
    const uint64_t innerVersion = inner.GetTransform().Version();
    for (int i = 0; i < 3; ++i) engine.Ui().Layout();
    EXPECT_EQ(canvas->GetTransform().Version(), canvasVersion);
    EXPECT_EQ(inner.GetTransform().Version(), innerVersion);
}

TEST_F(UiLayout, MovingTheTransformMovesTheAnchoredPosition) {
    RectTransform& panel = Child(canvas->GetTransform(), "Panel");
    panel.SetFixed({0, 0}, {100, 100}, {50, 50});
    engine.Ui().Layout();
    Vector3 p = panel.GetTransform().LocalPosition();
    panel.GetTransform().SetLocalPosition({p.x + 10, p.y, p.z});
    engine.Ui().Layout();
    EXPECT_EQ(panel.anchoredPosition, Vector2(60, 50));
    EXPECT_EQ(LowerLeft(panel), Vector2(120, 100));
}

TEST_F(UiLayout, ObjectsWithoutARectFillTheirParentsRect) {
    RectTransform& panel = Child(canvas->GetTransform(), "Panel");
    panel.SetFixed({0, 0}, {100, 60}, {0, 0});
    GameObject& plain = engine.CreateObject("Plain", &panel.GetTransform());
    auto& image = plain.AddComponent<Image>();
    engine.Ui().Layout();
    EXPECT_EQ(image.GetRect(), (Rect{0, 0, 100, 60}));
    EXPECT_EQ(image.GetCanvas(), canvas);
}

TEST(UiCanvasScaler, MatchBlendsWidthAndHeightRatiosLogarithmically) {
    struct Case {
        Vector2 reference;
        int width, height;
        float match, factor;
    };
    const Case cases[] = {
        {{800, 600}, 1600, 600, 0.0f, 2.0f},
        {{800, 600}, 1600, 600, 1.0f, 1.0f},
        {{800, 600}, 1600, 600, 0.5f, std::sqrt(2.0f)},
        {{1920, 1080}, 960, 540, 0.3f, 0.5f},
        {{1920, 1080}, 1280, 1080, 2.0f, 1.0f},  // match beyond 1 counts as 1
        {{0, 1080}, 1280, 720, 0.5f, 1.0f},      // a broken reference scales nothing
    };
    for (const Case& c : cases) {
        Engine engine;
        auto& scaler = engine.CreateObject("Canvas").AddComponent<CanvasScaler>();
        scaler.referenceResolution = c.reference;
        scaler.matchWidthOrHeight = c.match;
        EXPECT_NEAR(scaler.ScaleFactorFor(c.width, c.height), c.factor, 1e-5)
            << c.width << "x" << c.height << " match " << c.match;
    }
}

TEST(UiWorldCanvas, RectsAreInCanvasUnitsPlacedByTheCanvasObject) {
    Engine engine;
    GameObject& root = engine.CreateObject("WorldCanvas");
    auto& canvas = root.AddComponent<Canvas>();
    canvas.renderMode = RenderMode::WorldSpace;
    auto& rt = root.AddComponent<RectTransform>();
    rt.sizeDelta = {200, 100};
    root.GetTransform().SetPosition({2, 1, 0});
    root.GetTransform().SetLocalScale({0.01f, 0.01f, 0.01f});
    auto& fill = engine.CreateObject("Fill", &root.GetTransform()).AddComponent<RectTransform>();
    fill.SetStretched();
    auto& corner = engine.CreateObject("Corner", &root.GetTransform()).AddComponent<RectTransform>();
    corner.SetFixed({0, 0}, {20, 20});
    engine.Ui().Layout();
    const auto c = fill.GetWorldCorners();
    EXPECT_NEAR(c[0].x, 1.0f, 1e-5);
    EXPECT_NEAR(c[0].y, 0.5f, 1e-5);
    EXPECT_NEAR(c[2].x, 3.0f, 1e-5);
    EXPECT_NEAR(c[2].y, 1.5f, 1e-5);
    const auto k = corner.GetWorldCorners();
    EXPECT_NEAR(k[2].x, 1.2f, 1e-5);
    EXPECT_NEAR(k[2].y, 0.7f, 1e-5);
    // The world canvas keeps the transform it was given.
    EXPECT_EQ(root.GetTransform().Position(), Vector3(2, 1, 0));
    EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 1.0f);
}
