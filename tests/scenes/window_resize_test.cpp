// The program's window resized while it runs, as players do it: afterwards the screen shows what a
// start at the new size shows (the safe frame's letterbox included), and a press lands on what is
// drawn there. A real window on an X server of the test's own; the pictures are what the X
// server shows in the window, the presses go in through the X server too.
#include "engine/engine.h"
#include "engine/run_state.h"
#include "engine/ui/rect_transform.h"
#include "game/scene_names.h"
#include "platform/command_line.h"
#include "platform/sdl/desktop_app.h"
#include "scenes/scene_list.h"
#include "support/own_display.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

// Last: Xlib (which SDL_syswm.h brings too) defines plain words (None, Bool, Status) as macros
// that other headers use as names.
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include "support/real_window.h"

namespace {

using testing_support::kXdotool;
using testing_support::PumpUntil;
using testing_support::Xdotool;

// Frames on the program's fixed clock: after the home scene's cover has faded out, and after the
// resize has been taken in.
constexpr int kFramesBeforeResize = 90;
constexpr int kFramesAfterResize = 30;

struct Rgb {
    int r, g, b;
};

struct Picture {
    int width = 0, height = 0;
    std::vector<Rgb> pixels;
    const Rgb& At(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
};

SDL_SysWMinfo WindowSystemInfo(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) {
        ADD_FAILURE() << "the window is not an X window";
        info.info.x11 = {};
    }
    return info;
}

// What the X server shows in the window now. Asked on the connection SDL draws through, so
// everything drawn before has been done by the time the answer comes.
Picture Shown(SDL_Window* window) {
    const SDL_SysWMinfo info = WindowSystemInfo(window);
    Picture picture;
    if (!info.info.x11.display) return picture;
    XWindowAttributes attributes;
    XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes);
    XImage* image = XGetImage(info.info.x11.display, info.info.x11.window, 0, 0, unsigned(attributes.width),
                              unsigned(attributes.height), AllPlanes, ZPixmap);
    if (!image) {
        ADD_FAILURE() << "cannot read the window's picture";
        return picture;
    }
    picture.width = attributes.width;
    picture.height = attributes.height;
    picture.pixels.reserve(size_t(picture.width) * size_t(picture.height));
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            const unsigned long p = XGetPixel(image, x, y);
            picture.pixels.push_back({int((p >> 16) & 0xFF), int((p >> 8) & 0xFF), int(p & 0xFF)});
        }
    XDestroyImage(image);
    return picture;
}

// Mean difference per colour channel, 0 to 255; pictures of different sizes differ wholly.
double MeanDifference(const Picture& a, const Picture& b) {
    if (a.width != b.width || a.height != b.height || a.pixels.empty()) return 255;
    double sum = 0;
    for (size_t i = 0; i < a.pixels.size(); ++i)
        sum += std::abs(a.pixels[i].r - b.pixels[i].r) + std::abs(a.pixels[i].g - b.pixels[i].g) +
               std::abs(a.pixels[i].b - b.pixels[i].b);
    return sum / (3.0 * double(a.pixels.size()));
}

// Where two pictures of one size differ by more than rounding: the bounding box and the share of
// such pixels, so a failure says what changed (a control, a line of text, the whole table).
std::string WhereTheyDiffer(const Picture& a, const Picture& b) {
    if (a.width != b.width || a.height != b.height) return "the sizes differ";
    int x0 = a.width, y0 = a.height, x1 = -1, y1 = -1;
    size_t count = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            const Rgb &p = a.At(x, y), &q = b.At(x, y);
            if (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) <= 24) continue;
            ++count;
            x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
        }
    if (count == 0) return "no pixel differs by more than rounding";
    return std::to_string(count) + " pixels differ, within x " + std::to_string(x0) + ".." + std::to_string(x1) +
           ", y " + std::to_string(y0) + ".." + std::to_string(y1);
}

// The brightest channel of any pixel outside the centred 16:9 rectangle: the bars are black.
int BrightestOutsideTheFrame(const Picture& picture) {
    const double frameW = std::min(double(picture.width), picture.height * 16.0 / 9.0);
    const double frameH = std::min(double(picture.height), picture.width * 9.0 / 16.0);
    // A pixel row or column of the picture's edge may be shared with the frame.
    const int x0 = int(std::floor((picture.width - frameW) / 2)), x1 = int(std::ceil((picture.width + frameW) / 2));
    const int y0 = int(std::floor((picture.height - frameH) / 2)), y1 = int(std::ceil((picture.height + frameH) / 2));
    int brightest = 0;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            if (x >= x0 && x < x1 && y >= y0 && y < y1) continue;
            const Rgb& c = picture.At(x, y);
            brightest = std::max({brightest, c.r, c.g, c.b});
        }
    return brightest;
}

// The program as a player starts it, in its home scene, on a fixed clock.
class Program {
public:
    Program(int width, int height) : app_(Options(width, height)) {
        engine::RunState::ResetAll();
        open_ = !app_.Open(Scenes::SceneList({})).has_value();
        EXPECT_TRUE(open_) << "the program did not start at " << width << "x" << height;
    }
    bool Open() const { return open_; }
    void Frames(int count) {
        for (int i = 0; i < count && open_; ++i) ASSERT_TRUE(app_.RunFrame());
    }
    engine::Engine& Engine() { return *app_.GetEngine(); }
    static SDL_Window* Window() { return testing_support::TheWindow(); }
    std::string ActiveScene() {
        const engine::Scene* scene = Engine().ActiveScene();
        return scene ? scene->Name() : std::string();
    }
    // Where the middle of a control is drawn, in the window's points from its top-left corner.
    SDL_Point WindowPointOf(const std::string& name) {
        engine::GameObject* object = Engine().FindObject(name);
        EXPECT_NE(object, nullptr) << name;
        if (!object) return {};
        const auto corners = object->GetComponent<engine::RectTransform>()->GetWorldCorners();
        int pointsW = 0, pointsH = 0, pixelsW = 0, pixelsH = 0;
        SDL_GetWindowSize(Window(), &pointsW, &pointsH);
        SDL_GetWindowSizeInPixels(Window(), &pixelsW, &pixelsH);
        const float scale = pointsW > 0 ? float(pixelsW) / float(pointsW) : 1.0f;
        const float x = (corners[0].x + corners[2].x) / 2, y = (corners[0].y + corners[2].y) / 2;
        return {int(std::lround(x / scale)), int(std::lround((float(pixelsH) - y) / scale))};
    }

private:
    static platform::CommandLine Options(int width, int height) {
        platform::CommandLine options;
        options.width = width;
        options.height = height;
        options.scene = names::HomeScene;
        options.seconds = 1e6;  // the fixed clock: every run shows the same moment after as many frames
        return options;
    }

    platform::DesktopApp app_;
    bool open_ = false;
};

enum class ResizedBy { TheProgram, TheWindowSystem };

struct Size {
    int width, height;
};

struct Case {
    const char* what;  // the test's name
    ResizedBy by;
    Size from, to;
};

// Test names tell the case; the bytes of the record would not.
void PrintTo(const Case& c, std::ostream* out) { *out << c.what; }

void Resize(Program& program, ResizedBy by, Size to) {
    SDL_Window* window = program.Window();
    if (by == ResizedBy::TheProgram) {
        SDL_SetWindowSize(window, to.width, to.height);
    } else {
        const SDL_SysWMinfo info = WindowSystemInfo(window);
        ASSERT_TRUE(Xdotool(
            {"windowsize", std::to_string(info.info.x11.window), std::to_string(to.width), std::to_string(to.height)}));
    }
    ASSERT_TRUE(PumpUntil([&] {
        int w = 0, h = 0;
        SDL_GetWindowSize(window, &w, &h);
        return w == to.width && h == to.height;
    })) << "the window never got its new size";
}

// A press and release of the left button at a point of the window, as the X server gets them
// from a mouse. Each step is taken in by a frame of its own.
void PressAt(Program& program, SDL_Point point) {
    SDL_Window* window = program.Window();
    const std::string id = std::to_string(WindowSystemInfo(window).info.x11.window);
    ASSERT_TRUE(Xdotool({"mousemove", "--window", id, std::to_string(point.x), std::to_string(point.y)}));
    ASSERT_TRUE(PumpUntil([&] {
        int x = -1, y = -1;
        SDL_GetMouseState(&x, &y);
        return SDL_GetMouseFocus() == window && x == point.x && y == point.y;
    })) << "the pointer never came to the window";
    program.Frames(1);
    ASSERT_TRUE(Xdotool({"mousedown", "1"}));
    ASSERT_TRUE(PumpUntil([] { return (SDL_GetMouseState(nullptr, nullptr) & SDL_BUTTON_LMASK) != 0; }));
    program.Frames(1);
    ASSERT_TRUE(Xdotool({"mouseup", "1"}));
    ASSERT_TRUE(PumpUntil([] { return (SDL_GetMouseState(nullptr, nullptr) & SDL_BUTTON_LMASK) == 0; }));
    program.Frames(1);
}

void ResizeAndPlay(const Case& c) {
    // What a start at the new size shows, and where it draws the play button.
    Picture expected;
    SDL_Point play{};
    {
        Program start(c.to.width, c.to.height);
        if (!start.Open()) return;
        start.Frames(kFramesBeforeResize + kFramesAfterResize);
        expected = Shown(start.Window());
        play = start.WindowPointOf(names::PlayButton);
    }
    ASSERT_EQ(expected.width, c.to.width);
    ASSERT_EQ(expected.height, c.to.height);
    EXPECT_LE(BrightestOutsideTheFrame(expected), 8) << "a start at this size shows its bars black";

    Program program(c.from.width, c.from.height);
    if (!program.Open()) return;
    program.Frames(kFramesBeforeResize);
    ASSERT_EQ(program.ActiveScene(), names::HomeScene);
    Resize(program, c.by, c.to);
    program.Frames(kFramesAfterResize);

    const Picture shown = Shown(program.Window());
    EXPECT_EQ(shown.width, c.to.width);
    EXPECT_EQ(shown.height, c.to.height);
    // Only the rounding of the scaled drawings may differ; a stretched picture differs by tens.
    EXPECT_LT(MeanDifference(shown, expected), 2.0)
        << "the picture after the resize is not a start's at that size: " << WhereTheyDiffer(shown, expected);
    EXPECT_LE(BrightestOutsideTheFrame(shown), 8) << "the letterbox bars after the resize are not black";

    PressAt(program, play);
    if (::testing::Test::HasFatalFailure()) return;
    program.Frames(2);
    EXPECT_EQ(program.ActiveScene(), names::GameScene)
        << "the press on the play button at " << play.x << "," << play.y << " missed it";
}

class WindowResize : public ::testing::TestWithParam<Case> {};

TEST_P(WindowResize, ThePictureIsAStartsAtTheNewSizeAndAPressLandsOnWhatIsDrawn) {
    // Room for every size below wherever the window stands, so the whole window can be read.
    testing_support::OwnDisplay display(testing_support::OwnDisplay::Reuse::Never, "3200x2000x24");
    if (!display.Ready()) GTEST_SKIP() << "no Xvfb to make a display with";
    if (access(kXdotool, X_OK) != 0) GTEST_SKIP() << "no xdotool to resize the window and press with";
    // In a child process that leaves without running exit handlers: the display's client
    // libraries (D-Bus, the GL driver) keep allocations to the end, which the leak checker of
    // sanitised builds would report as ours.
    EXPECT_EXIT(
        {
            // No sound at all, as on a machine without a sound card, but without probing for one:
            // the probing fills the error stream this test's failures are told on.
            setenv("SDL_AUDIODRIVER", "none", 1);
            ResizeAndPlay(GetParam());
            _exit(testing_support::ChildFailuresAsExitCode());
        },
        ::testing::ExitedWithCode(0), "");
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, WindowResize,
    ::testing::Values(Case{"TallerByTheProgram", ResizedBy::TheProgram, {1280, 720}, {1024, 768}},
                      Case{"TallerFromOutside", ResizedBy::TheWindowSystem, {1280, 720}, {1024, 768}},
                      Case{"WiderAndLarger", ResizedBy::TheWindowSystem, {1024, 768}, {1600, 720}},
                      Case{"SmallerAtTheProjectsShape", ResizedBy::TheWindowSystem, {1600, 900}, {1280, 720}}),
    [](const ::testing::TestParamInfo<Case>& named) { return std::string(named.param.what); });

}  // namespace
