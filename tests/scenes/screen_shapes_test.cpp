// The scenes on screens of other shapes than 16:9, and the covers they come out of: home keeps its
// content inside its safe frame, the game keeps its score on the table's picture.
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "game/app_texts.h"
#include "game/scene_names.h"
#include "halvorn/safe_frame/safe_frame.h"
#include "halvorn/transition/transition.h"
#include "scenes/harness.h"

#include <gtest/gtest.h>

#include <string>

using testing_support::GameApp;

namespace {

struct ScreenBox {
    float x0, y0, x1, y1;
};

// A control's rect on the screen, in pixels.
ScreenBox BoxOf(GameApp& app, const std::string& name) {
    engine::GameObject* object = app.Find(name);
    EXPECT_NE(object, nullptr) << name;
    if (!object) return {};
    const auto corners = object->GetComponent<engine::RectTransform>()->GetWorldCorners();
    return {corners[0].x, corners[0].y, corners[2].x, corners[2].y};
}

void ExpectInside(const ScreenBox& inner, const ScreenBox& outer, const std::string& what) {
    EXPECT_GE(inner.x0, outer.x0 - 0.5f) << what;
    EXPECT_GE(inner.y0, outer.y0 - 0.5f) << what;
    EXPECT_LE(inner.x1, outer.x1 + 0.5f) << what;
    EXPECT_LE(inner.y1, outer.y1 + 0.5f) << what;
}

// The safe frame on the screen: centred, Scale of the screen's height, 16:9.
ScreenBox FrameOnScreen(GameApp& app) {
    const auto* frame = app.Engine().FindObjectOfType<Halvorn::SafeFrame::SafeFrame>();
    EXPECT_NE(frame, nullptr);
    const float w = float(app.Engine().ScreenWidth()), h = float(app.Engine().ScreenHeight());
    const float fw = w * frame->SafeFrameDimensions().x / frame->CameraDimensions().x;
    const float fh = h * frame->SafeFrameDimensions().y / frame->CameraDimensions().y;
    return {(w - fw) / 2, (h - fh) / 2, (w + fw) / 2, (h + fh) / 2};
}

class ScreenShapes : public ::testing::Test {
protected:
    void SetUp() override { AppTexts::Reset(); }
};

// The button and the hint keep their place on the table: the same fraction of the frame as on a
// 16:9 screen, so inside it on every shape.
TEST_F(ScreenShapes, HomesControlsSitOnTheTableWhateverTheScreen) {
    struct Case {
        int width, height;
    };
    for (const Case c : {Case{1024, 768}, Case{1280, 800}, Case{1600, 720}, Case{1280, 720}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        GameApp app({}, GameApp::Picture::None, c.width, c.height);
        app.Start(names::HomeScene);
        app.Frames(2);
        const ScreenBox frame = FrameOnScreen(app);
        EXPECT_NEAR((frame.x1 - frame.x0) / (frame.y1 - frame.y0), 16.0f / 9, 0.01f);
        for (const char* name : {names::PlayButton, "Hint"}) {
            const ScreenBox box = BoxOf(app, name);
            ExpectInside(box, frame, name);
            // Where a 1280×720 screen has it, in the frame's proportions.
            const float scale = (frame.y1 - frame.y0) / 720;
            const float centreY = (box.y0 + box.y1) / 2 - (frame.y0 + frame.y1) / 2;
            EXPECT_NEAR(centreY / scale, std::string(name) == "Hint" ? -248 : -95, 1.0f) << name;
        }
        // The table's picture fills the frame exactly.
        const auto* table = app.Find("Table")->GetComponent<engine::SpriteRenderer>();
        const auto extent = table->WorldExtent();
        ASSERT_TRUE(extent.has_value());
        const auto* safe = app.Engine().FindObjectOfType<Halvorn::SafeFrame::SafeFrame>();
        EXPECT_NEAR(extent->max.x - extent->min.x, safe->SafeFrameDimensions().x, 1e-3f);
        EXPECT_NEAR(extent->max.y - extent->min.y, safe->SafeFrameDimensions().y, 1e-3f);
    }
}

// A window resized while home shows: the frame, the table and the controls follow on the next frame.
TEST_F(ScreenShapes, HomeFollowsAResizedWindowOnTheNextFrame) {
    GameApp app({}, GameApp::Picture::None, 1280, 720);
    app.Start(names::HomeScene);
    app.Frames(2);
    const auto* frame = app.Engine().FindObjectOfType<Halvorn::SafeFrame::SafeFrame>();
    ASSERT_NE(frame, nullptr);
    EXPECT_FLOAT_EQ(frame->Scale(), 1.0f);
    app.Engine().SetScreenSize(1024, 768);
    app.Frames(1);
    EXPECT_NEAR(frame->Scale(), 0.75f, 1e-4f);
    EXPECT_NEAR(app.Find("Content")->GetTransform().LocalScale().x, 0.75f, 1e-4f);
    ExpectInside(BoxOf(app, "Hint"), FrameOnScreen(app), "Hint");
    const engine::Vector3 topStrip = app.Find("Strip_Top")->GetTransform().LocalScale();
    EXPECT_NEAR(topStrip.y, 1.25f, 1e-4f);
}

// On a 4:3 screen the game's picture is cropped to 16:9 with bars above and below; the score hangs
// from the picture's top edge, not from the bar's.
TEST_F(ScreenShapes, TheGamesScoreStaysOnThePicture) {
    GameApp app({}, GameApp::Picture::None, 1024, 768);
    app.Start(names::GameScene);
    app.Frames(2);
    const engine::Rect picture = engine::Camera::Main()->PixelRect();
    EXPECT_NEAR(picture.height, 576, 0.5f);
    const ScreenBox box{picture.x, picture.y, picture.x + picture.width, picture.y + picture.height};
    for (const char* name : {"ScoreCaption", "Score", "PointDifference", "CatchPhrase"})
        ExpectInside(BoxOf(app, name), box, name);
    // As high under the picture's top as on a 16:9 screen, at the picture's scale.
    const ScreenBox caption = BoxOf(app, "ScoreCaption");
    EXPECT_NEAR(box.y1 - caption.y1, 22 * 576.0f / 720, 1.0f);
}

// Each scene comes out of its cover: drawn and opaque when the scene starts, gone half a second on.
TEST_F(ScreenShapes, BothScenesComeOutOfTheirCover) {
    for (const char* scene : {names::HomeScene, names::GameScene}) {
        SCOPED_TRACE(scene);
        GameApp app;
        app.Start(scene);
        auto* cover = app.Engine().FindObjectOfType<Halvorn::Transition::TransitionCanvas>();
        ASSERT_NE(cover, nullptr);
        auto* image = cover->GetComponent<engine::Image>();
        EXPECT_TRUE(image->Enabled());
        EXPECT_GT(image->color.a, 0.95f);
        EXPECT_FALSE(image->raycastTarget) << "a player may act while the scene comes out";
        app.Step(0.25);
        EXPECT_TRUE(image->Enabled());
        EXPECT_LT(image->color.a, 0.95f);
        app.Step(0.35);
        EXPECT_FALSE(image->Enabled());
        EXPECT_FALSE(cover->IsFading());
    }
}

}  // namespace
