// The safe frame: the 16:9 rectangle inside the camera's view, the four strips that cover the rest,
// and the scale that keeps content inside, as the home scene builds them.
#include "halvorn/safe_frame/safe_frame.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "scenes/scene_parts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace {

using Halvorn::SafeFrame::SafeFrame;
using Halvorn::SafeFrame::Strip;
using Aspect = Halvorn::SafeFrame::SafeFrame::Aspect;

constexpr float kTolerance = 1e-4f;

// A camera of orthographic size 5 over the world's origin, its picture the whole screen, and a
// frame built as the scenes build theirs.
class SafeFrameTest : public ::testing::Test {
protected:
    engine::Engine engine;
    engine::CaptureSink log;

    void Build(int width, int height, Scenes::SafeFrameOptions options = {}, bool withCamera = true,
               std::function<void(engine::Scene&)> more = nullptr) {
        engine.SetScreenSize(width, height);
        engine.SetSceneList({{"Frame", [=](engine::Scene& scene) {
                                  if (withCamera) AddCamera(scene);
                                  Scenes::MakeSafeFrame(scene, options);
                                  if (more) more(scene);
                              }}});
        engine.LoadScene("Frame");
        engine.Step(1.0 / 60.0);
    }
    static void AddCamera(engine::Into where) {
        engine::GameObject& object = engine::GameObject::Create(where, "Main Camera");
        object.SetTag("MainCamera");
        object.GetTransform().SetLocalPosition({0, 0, -10});
        object.Add<engine::Camera>([](engine::Camera& c) { c.orthographicSize = 5; });
    }
    SafeFrame& Frame() {
        SafeFrame* frame = engine.FindObjectOfType<SafeFrame>();
        EXPECT_NE(frame, nullptr);
        return *frame;
    }
    engine::SpriteRenderer& StripSprite(const std::string& name) {
        engine::GameObject* object = engine.FindObject(name);
        EXPECT_NE(object, nullptr) << name;
        return *object->GetComponent<engine::SpriteRenderer>();
    }
    // Where a strip's quad lies in the world: the authored pivots and turns with the frame's scales.
    engine::DrawExtent Covered(const std::string& name) {
        const engine::SpriteRenderer& r = StripSprite(name);
        if (!r.sprite) return {};
        const engine::Vector2 size = r.DrawnSize();
        const float left = -r.sprite->pivot.x * size.x, bottom = -r.sprite->pivot.y * size.y;
        const engine::Matrix4& m = r.GetTransform().LocalToWorld();
        engine::DrawExtent e{{INFINITY, INFINITY}, {-INFINITY, -INFINITY}};
        for (const float x : {left, left + size.x})
            for (const float y : {bottom, bottom + size.y}) {
                const glm::vec4 p = m * glm::vec4(x, y, 0.0f, 1.0f);
                e.min = glm::min(e.min, engine::Vector2(p.x, p.y));
                e.max = glm::max(e.max, engine::Vector2(p.x, p.y));
            }
        return e;
    }
};

void ExpectVec(engine::Vector2 actual, engine::Vector2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, kTolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, kTolerance) << what;
}

void ExpectCovers(const engine::DrawExtent& e, float x0, float y0, float x1, float y1, const char* what) {
    EXPECT_NEAR(e.min.x, x0, kTolerance) << what;
    EXPECT_NEAR(e.min.y, y0, kTolerance) << what;
    EXPECT_NEAR(e.max.x, x1, kTolerance) << what;
    EXPECT_NEAR(e.max.y, y1, kTolerance) << what;
}

// The worked examples at orthographic size 5: a 4:3 screen, a 2:1 one, and exactly 16:9.
TEST_F(SafeFrameTest, FramesTheCameraAndBarsWhatLiesOutside) {
    struct Case {
        const char* what;
        int width, height;
        Aspect aspect;
        engine::Vector2 camera, frame;
        float scale;
        float topThickness, sideThickness;
    };
    const Case cases[] = {
        {"4:3", 1024, 768, Aspect::CameraIsNarrower, {40.0f / 3, 10}, {40.0f / 3, 7.5f}, 0.75f, 1.25f, 0},
        {"2:1", 2000, 1000, Aspect::CameraIsWider, {20, 10}, {160.0f / 9, 10}, 1, 0, 10.0f / 9},
        {"16:9", 1920, 1080, Aspect::CameraEquals, {160.0f / 9, 10}, {160.0f / 9, 10}, 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Build(c.width, c.height);
        SafeFrame& frame = Frame();
        EXPECT_EQ(frame.CurrentAspect(), c.aspect);
        ExpectVec(frame.CameraDimensions(), c.camera, "camera");
        ExpectVec(frame.SafeFrameDimensions(), c.frame, "safe frame");
        EXPECT_NEAR(frame.Scale(), c.scale, kTolerance);

        const float W = c.frame.x / 2, H = c.frame.y / 2;
        // Each bar lies against its edge of the frame, outward, as long as the edge.
        ExpectCovers(Covered("Strip_Top"), -W, H, W, H + c.topThickness, "top");
        ExpectCovers(Covered("Strip_Bottom"), -W, -H - c.topThickness, W, -H, "bottom");
        ExpectCovers(Covered("Strip_Left"), -W - c.sideThickness, -H, -W, H, "left");
        ExpectCovers(Covered("Strip_Right"), W, -H, W + c.sideThickness, H, "right");
        for (const char* name : {"Strip_Top", "Strip_Bottom", "Strip_Left", "Strip_Right"})
            EXPECT_TRUE(StripSprite(name).Enabled()) << name;
    }
}

TEST_F(SafeFrameTest, StripsTakeTheirColourAndAreHiddenWhenTheFrameSaysSo) {
    const engine::Color plum(0.4f, 0.1f, 0.3f, 1);
    Build(1024, 768, {.stripsColor = plum, .stripsVisible = false});
    for (const char* name : {"Strip_Top", "Strip_Bottom", "Strip_Left", "Strip_Right"}) {
        EXPECT_FALSE(StripSprite(name).Enabled()) << name;
        EXPECT_EQ(StripSprite(name).color, plum) << name;
    }
    // Placed all the same: the bars are where they would show.
    ExpectCovers(Covered("Strip_Top"), -20.0f / 3, 3.75f, 20.0f / 3, 5, "top");
}

// A window turned or resized between frames shows in the frame and the bars on the next one.
TEST_F(SafeFrameTest, FollowsTheWindowOnTheNextFrame) {
    Build(1920, 1080);
    EXPECT_EQ(Frame().CurrentAspect(), Aspect::CameraEquals);
    engine.SetScreenSize(1024, 768);
    engine.Step(1.0 / 60.0);
    EXPECT_EQ(Frame().CurrentAspect(), Aspect::CameraIsNarrower);
    EXPECT_NEAR(Frame().Scale(), 0.75f, kTolerance);
    ExpectCovers(Covered("Strip_Top"), -20.0f / 3, 3.75f, 20.0f / 3, 5, "top");
    engine.SetScreenSize(1000, 2000);  // a phone held upright
    engine.Step(1.0 / 60.0);
    EXPECT_NEAR(Frame().Scale(), 0.28125f, kTolerance);  // the view 5 × 10, the frame 5 × 2.8125
    ExpectCovers(Covered("Strip_Top"), -2.5f, 1.40625f, 2.5f, 5, "top");
    ExpectCovers(Covered("Strip_Left"), -2.5f, -1.40625f, -2.5f, 1.40625f, "left");
}

// The camera to fit is the one set, else the first found and kept; the frame follows its
// viewport and its size.
TEST_F(SafeFrameTest, FitsItsCamerasViewport) {
    Build(1920, 1080);
    engine::Camera* camera = engine.FindObjectOfType<engine::Camera>();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(Frame().cameraTarget.Get(), camera);
    camera->rect = {0, 0, 0.5f, 1};  // half the screen: 960 × 1080
    camera->orthographicSize = 4;
    engine.Step(1.0 / 60.0);
    ExpectVec(Frame().CameraDimensions(), {8 * 960.0f / 1080, 8}, "camera");
    EXPECT_EQ(Frame().CurrentAspect(), Aspect::CameraIsNarrower);
    EXPECT_NEAR(Frame().Scale(), (8 * 960.0f / 1080) / 16 * 9 / 8, kTolerance);
}

TEST_F(SafeFrameTest, WithoutACameraNothingMovesUntilOneExists) {
    Build(1024, 768, {}, false);
    EXPECT_EQ(Frame().CurrentAspect(), Aspect::NotDetectedYet);
    EXPECT_EQ(Frame().Scale(), 1.0f);
    const engine::Vector3 before = engine.FindObject("Strip_Top")->GetTransform().LocalScale();
    engine.Step(1.0 / 60.0);
    EXPECT_EQ(engine.FindObject("Strip_Top")->GetTransform().LocalScale(), before);

    AddCamera(*engine.ActiveScene());
    engine.Step(1.0 / 60.0);
    EXPECT_EQ(Frame().CurrentAspect(), Aspect::CameraIsNarrower);
    EXPECT_NEAR(Frame().Scale(), 0.75f, kTolerance);
}

// One strip per side: a second one for a side is reported and left alone, the first still serves.
TEST_F(SafeFrameTest, ASecondStripForASideIsLeftAlone) {
    Build(1024, 768, {}, true, [](engine::Scene& scene) {
        engine::GameObject* frame = nullptr;
        for (engine::GameObject* root : scene.RootObjects())
            if (root->Name() == "SafeFrame") frame = root;
        ASSERT_NE(frame, nullptr);
        engine::GameObject& extra = engine::GameObject::Create(frame->GetTransform(), "Strip_Extra");
        extra.GetTransform().SetLocalScale({2, 2, 1});
        extra.Add<engine::SpriteRenderer>();
        extra.Add<Strip>([](Strip& s) { s.location = Strip::Location::Top; });
    });
    EXPECT_TRUE(log.ContainsPart("second strip for one side (Strip_Extra)"));
    EXPECT_EQ(engine.FindObject("Strip_Extra")->GetTransform().LocalScale(), engine::Vector3(2, 2, 1));
    ExpectCovers(Covered("Strip_Top"), -20.0f / 3, 3.75f, 20.0f / 3, 5, "top");
}

TEST_F(SafeFrameTest, AProjectRatioThatIsNoShapeLeavesTheFrameAsItIs) {
    Build(1024, 768);
    Frame().projectAspectRatio = {16, 0};
    engine.SetScreenSize(2000, 1000);
    engine.Step(1.0 / 60.0);
    engine.Step(1.0 / 60.0);
    EXPECT_NEAR(Frame().Scale(), 0.75f, kTolerance);
    ExpectCovers(Covered("Strip_Top"), -20.0f / 3, 3.75f, 20.0f / 3, 5, "top");
    size_t warnings = 0;
    for (const auto& e : log.Entries())
        warnings += e.text.find("needs a project aspect ratio with both sides positive") != std::string::npos;
    EXPECT_EQ(warnings, 1u) << "said once, not every frame";
}

}  // namespace
