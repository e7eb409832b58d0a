// A real window: on the display the tests run on, or on an X server of the test's own (Xvfb).
#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "platform/video.h"
#include "support/temp_dir.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

extern char** environ;

namespace {

// Starts Xvfb when the tests have no display, and stops it after. The server chooses a free
// display number itself and writes it to a pipe once it accepts connections (-displayfd), so
// there is no guessing of numbers that another run may be taking, and no second server.
class OwnDisplay {
public:
    OwnDisplay() {
        if (std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY")) {
            ready_ = true;
            return;
        }
        const char* xvfb = "/usr/bin/Xvfb";
        if (access(xvfb, X_OK) != 0) return;
        int fds[2];
        if (pipe(fds) != 0) return;
        // Only the write end goes to the server.
        fcntl(fds[0], F_SETFD, FD_CLOEXEC);
        std::vector<std::string> args{xvfb,        "-displayfd", std::to_string(fds[1]), "-screen", "0", "640x480x24",
                                      "-nolisten", "tcp"};
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        const bool spawned = posix_spawn(&pid_, xvfb, nullptr, nullptr, argv.data(), environ) == 0;
        close(fds[1]);  // ours: the pipe ends when the server exits
        if (!spawned) pid_ = 0;
        const std::string number = spawned ? ReadDisplayNumber(fds[0]) : std::string();
        close(fds[0]);
        if (number.empty()) {
            Stop();
            return;
        }
        setenv("DISPLAY", (":" + number).c_str(), 1);
        ready_ = true;
    }
    ~OwnDisplay() {
        if (pid_ > 0) unsetenv("DISPLAY");
        Stop();
    }
    OwnDisplay(const OwnDisplay&) = delete;
    OwnDisplay& operator=(const OwnDisplay&) = delete;
    bool Ready() const { return ready_; }

private:
    // The digits the server writes once it is ready; empty when it exits first or says nothing
    // for a long time (a server that hangs is stopped, never replaced).
    static std::string ReadDisplayNumber(int fd) {
        std::string number;
        for (;;) {
            pollfd p{fd, POLLIN, 0};
            const int polled = poll(&p, 1, 60'000);
            if (polled < 0 && errno == EINTR) continue;
            if (polled <= 0) return {};
            char c = 0;
            const ssize_t n = read(fd, &c, 1);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return {};
            if (c == '\n') return number;
            if (c < '0' || c > '9') return {};
            number += c;
        }
    }
    void Stop() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
        pid_ = 0;
    }

    pid_t pid_ = 0;
    bool ready_ = false;
};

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
    video->Device().BeginFrame();
    video->Device().Clear({0, 0, w2, h2}, engine::Color(0, 1, 0, 1));
    video->Device().EndFrame();
    ASSERT_TRUE(video->Device().ReadPixels({0, 0, w2, h2}, rgba));
    EXPECT_EQ(rgba[(size_t(h2 - 1) * size_t(w2) + size_t(w2 - 1)) * 4 + 1], 255);
}

// The child's failed checks, told on its error stream (which the parent shows), as an exit code.
int ReportFailures() {
    const ::testing::TestResult* result = ::testing::UnitTest::GetInstance()->current_test_info()->result();
    for (int i = 0; i < result->total_part_count(); ++i) {
        const ::testing::TestPartResult& part = result->GetTestPartResult(i);
        if (part.failed())
            std::fprintf(stderr, "%s:%d: %s\n", part.file_name() ? part.file_name() : "?", part.line_number(),
                         part.message());
    }
    std::fflush(stderr);
    return ::testing::Test::HasFailure() ? 1 : 0;
}

TEST(WindowedVideo, DrawsPresentsAndStillTakesTheScreenshotAfterPresenting) {
    OwnDisplay display;
    if (!display.Ready()) GTEST_SKIP() << "no display and no Xvfb to make one";
    // In a child process that leaves without running exit handlers: the display's client
    // libraries (D-Bus, the GL driver) keep allocations to the end, which the leak checker of
    // sanitised builds would report as ours.
    EXPECT_EXIT(
        {
            DrawIntoAWindow();
            _exit(ReportFailures());
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
