// A real window: on the display the tests run on, or on an X server of the test's own (Xvfb).
#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "platform/sdl/video.h"
#include "support/child_failures.h"
#include "support/own_display.h"
#include "support/temp_dir.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

void DrawIntoAWindow() {
    std::string error;
    auto video = platform::Video::CreateWindowed("Dějiny v kartách test", 320, 240, &error);
    ASSERT_TRUE(video) << error;
    ASSERT_NE(video->Window(), nullptr);
    EXPECT_TRUE(SDL_GetWindowFlags(video->Window()) & SDL_WINDOW_RESIZABLE);
    const auto [w, h] = video->DrawableSize();
    EXPECT_GE(w, 320);
    EXPECT_GE(h, 240);

    {
        engine::Engine engine;
        engine.Render().SetDevice(&video->Device());
        EXPECT_EQ(engine.ScreenWidth(), w);
        EXPECT_EQ(engine.ScreenHeight(), h);
        engine::GameObject& cam = engine.CreateObject("cam");
        cam.GetTransform().SetLocalPosition({0, 0, -10});
        cam.AddComponent<engine::Camera>().backgroundColor = engine::Color(0, 0, 1, 1);
        auto& square = engine.CreateObject("square").AddComponent<engine::SpriteRenderer>();
        square.sprite = engine::Sprite{};
        square.size = engine::Vector2(2, 2);
        square.color = engine::Color(1, 0, 0, 1);
        engine.Step(1.0 / 60);
        video->Present();
        engine.Render().SetDevice(nullptr);
    }

    // The window's own buffer is gone after presenting; the screenshot comes from the frame.
    const testing_support::TempDir folder;
    ASSERT_TRUE(video->SaveScreenshot(folder.File("window.png"), &error)) << error;
    std::vector<uint8_t> rgba;
    ASSERT_TRUE(video->Device().ReadPixels({0, 0, w, h}, rgba));
    const size_t centre = (size_t(h / 2) * size_t(w) + size_t(w / 2)) * 4;
    EXPECT_EQ(rgba[centre], 255);
    EXPECT_EQ(rgba[centre + 2], 0);
    EXPECT_EQ(rgba[4 * 3], 0);  // a corner shows the blue background
    EXPECT_EQ(rgba[4 * 3 + 2], 255);

    // After a resize, the next frame fits the new size and reads back whole.
    SDL_SetWindowSize(video->Window(), 400, 300);
    SDL_PumpEvents();
    const auto [w2, h2] = video->DrawableSize();
    EXPECT_GE(w2, 400);
    EXPECT_GE(h2, 300);
    video->Device().BeginFrame();
    video->Device().Clear({0, 0, w2, h2}, engine::Color(0, 1, 0, 1));
    video->Device().EndFrame();
    ASSERT_TRUE(video->Device().ReadPixels({0, 0, w2, h2}, rgba));
    EXPECT_EQ(rgba[(size_t(h2 - 1) * size_t(w2) + size_t(w2 - 1)) * 4 + 1], 255);
}

TEST(WindowedVideo, DrawsPresentsAndStillTakesTheScreenshotAfterPresenting) {
    testing_support::OwnDisplay display;
    if (!display.Ready()) GTEST_SKIP() << "no display and no Xvfb to make one";
    // In a child process that leaves without running exit handlers: the display's client
    // libraries (D-Bus, the GL driver) keep allocations to the end, which the leak checker of
    // sanitised builds would report as ours.
    EXPECT_EXIT(
        {
            DrawIntoAWindow();
            _exit(testing_support::ChildFailuresAsExitCode());
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
