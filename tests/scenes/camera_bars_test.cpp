// The bars around a picture kept at 16:9, as they reach the screen.
#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "game/camera_fit.h"
#include "platform/sdl/video.h"
#include "scenes/harness.h"
#include "support/png.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using testing_support::Rgba;

const Rgba kBlack{0, 0, 0, 255};

Rgba PixelAt(engine::RenderDevice& device, int x, int y) {
    std::vector<uint8_t> rgba;
    if (!device.ReadPixels({x, y, 1, 1}, rgba)) return {-1, -1, -1, -1};
    return {rgba[0], rgba[1], rgba[2], rgba[3]};
}

// A camera over a plain green world, and a red overlay that paints the whole screen while it is
// on: once it goes off, the bars show only what something paints there afterwards.
TEST(CameraBars, PaintedBlackBeforeTheCameraDrawsExceptInTheEditor) {
    struct Case {
        const char* what;
        bool editor;
        Rgba bar;
    };
    const Case cases[] = {{"a player's run", false, kBlack}, {"inside the editor", true, {255, 0, 0, 255}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        std::unique_ptr<platform::Video> video = platform::Video::CreateHeadless(1024, 768, &error);
        ASSERT_TRUE(video) << error;
        engine::Engine engine;
        engine.SetEditor(c.editor);
        engine.Render().SetDevice(&video->Device());
        engine::GameObject& cameraObject = engine.CreateObject("Main Camera");
        cameraObject.SetTag("MainCamera");
        cameraObject.AddComponent<engine::Camera>().backgroundColor = engine::Color(0, 0.5f, 0, 1);
        cameraObject.AddComponent<CameraResolution>();
        engine::GameObject& overlay = engine.CreateObject("Overlay");
        overlay.AddComponent<engine::Canvas>();
        engine::GameObject& flood = engine.CreateObject("Flood", &overlay.GetTransform());
        flood.AddComponent<engine::RectTransform>().SetStretched();
        flood.AddComponent<engine::Image>().color = engine::Color(1, 0, 0, 1);

        engine.Step(1.0 / 60.0);
        EXPECT_EQ(PixelAt(video->Device(), 512, 20), (Rgba{255, 0, 0, 255}));
        flood.SetActive(false);
        engine.Step(1.0 / 60.0);
        engine.Step(1.0 / 60.0);

        // 4:3 keeps the middle 1024×576: bars of 96 rows above and below, cropped either way.
        for (const int y : {5, 90, 680, 760}) EXPECT_EQ(PixelAt(video->Device(), 512, y), c.bar) << "row " << y;
        for (const int y : {100, 384, 668})
            EXPECT_TRUE(PixelAt(video->Device(), 512, y).Near({0, 128, 0, 255}, 2)) << "row " << y;
        engine.Render().SetDevice(nullptr);
    }
}

// The real scenes, on screens that are not 16:9: the table's picture in the middle, black beside it
// (the game's camera crops its picture, home bars it with its safe frame).
TEST(CameraBars, HomeAndGameOnScreensOfOtherShapes) {
    struct Case {
        const char* scene;
        int width, height;
        std::vector<std::pair<int, int>> barPoints;
        std::pair<int, int> inside;
    };
    const Case cases[] = {
        {"1 Home", 1024, 768, {{300, 40}, {700, 730}}, {300, 150}},
        {"2 Game", 1024, 768, {{600, 40}, {600, 730}}, {300, 160}},  // beside the score, which keeps to the picture
        {"1 Home", 2400, 1080, {{100, 540}, {2300, 540}}, {400, 540}},
        {"2 Game", 2400, 1080, {{100, 900}, {2300, 900}}, {400, 300}},  // above the dealer's pile
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " " + std::to_string(c.width) + "x" + std::to_string(c.height));
        testing_support::GameApp app({}, testing_support::GameApp::Picture::Software, c.width, c.height);
        app.Start(c.scene);
        // Past the cover each scene comes out of, which lies over the bars too while it fades.
        app.Step(1.0);
        engine::RenderDevice* device = app.Engine().Render().Device();
        ASSERT_NE(device, nullptr);
        // Home's bars are its safe frame's strips, drawn through the camera's warm post-processing,
        // which lifts black by a shade.
        for (const auto& [x, y] : c.barPoints)
            EXPECT_TRUE(PixelAt(*device, x, y).Near(kBlack, 2)) << x << "," << y << ": " << PixelAt(*device, x, y);
        const Rgba inside = PixelAt(*device, c.inside.first, c.inside.second);
        EXPECT_NE(inside, kBlack);
        EXPECT_GT(inside.g, inside.r) << "the green felt";
    }
}

}  // namespace
