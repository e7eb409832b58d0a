// A window whose picture would not change is neither drawn nor presented again, and the first
// frame after something changed is drawn at once: a tween, a picture arriving, a press, a resize.
// The program in a real window on an X server of the test's own; presses go in through it.
#include "engine/engine.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/run_state.h"
#include "engine/tween.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/scene_names.h"
#include "platform/command_line.h"
#include "platform/sdl/desktop_app.h"
#include "scenes/scene_list.h"
#include "support/own_display.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <unistd.h>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

// Last: Xlib (which SDL_syswm.h brings) defines plain words (None, Bool) as macros that other
// headers use as names.
#include "support/real_window.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

using testing_support::PumpUntil;
using testing_support::TheWindow;
using testing_support::Xdotool;
using testing_support::XWindowId;

// Frames on the program's fixed clock after which the home screen stands still (its cover has
// faded out), and after which whatever a change set going has settled.
constexpr int kSettle = 90;
constexpr int kStillFrames = 10;

class Program {
public:
    explicit Program(const char* scene = names::HomeScene) : app_(Options(scene)) {
        engine::RunState::ResetAll();
        open_ = !app_.Open(Scenes::SceneList({})).has_value();
        EXPECT_TRUE(open_) << "the program did not start";
    }
    bool Open() const { return open_; }
    void Frames(int count) {
        for (int i = 0; i < count && open_; ++i) ASSERT_TRUE(app_.RunFrame());
    }
    engine::Engine& Engine() { return *app_.GetEngine(); }
    uint64_t FramesDrawn() { return Engine().Render().LastFrameStats().framesDrawn; }
    // Where the middle of a control is drawn, in the window's points (no high density here).
    SDL_Point WindowPointOf(const std::string& name) {
        engine::GameObject* object = Engine().FindObject(name);
        EXPECT_NE(object, nullptr) << name;
        if (!object) return {};
        const auto corners = object->GetComponent<engine::RectTransform>()->GetWorldCorners();
        int w = 0, h = 0;
        SDL_GetWindowSize(TheWindow(), &w, &h);
        return {int(std::lround((corners[0].x + corners[2].x) / 2)),
                int(std::lround(float(h) - (corners[0].y + corners[2].y) / 2))};
    }

private:
    static platform::CommandLine Options(const char* scene) {
        platform::CommandLine options;
        options.scene = scene;
        options.seed = 7;
        options.seconds = 1e6;  // the fixed clock: the same moment after as many frames
        return options;
    }
    platform::DesktopApp app_;
    bool open_ = false;
};

struct Change {
    const char* what;
    std::function<void(Program&)> make;  // the change; the next frame must be drawn
};

void MoveTheMouseTo(SDL_Point point) {
    const std::string id = XWindowId(TheWindow());
    ASSERT_TRUE(Xdotool({"mousemove", "--window", id, std::to_string(point.x), std::to_string(point.y)}));
    ASSERT_TRUE(PumpUntil([&] {
        int x = -1, y = -1;
        SDL_GetMouseState(&x, &y);
        return x == point.x && y == point.y;
    })) << "the pointer never came to the window";
}

const std::vector<Change>& Changes() {
    static const std::vector<Change> changes = {
        {"a tween",
         [](Program& program) {
             auto* text = program.Engine().FindObjectOfType<engine::Text>();
             ASSERT_NE(text, nullptr);
             const engine::Color from = text->color;
             program.Engine().Tweens().Start(*text, from, engine::Color(1, 0, 0, 1), {.duration = 0.2f},
                                             [text](engine::Color c) { text->color = c; });
         }},
        {"a picture arriving",
         [](Program& program) {
             // A picture on the screen gets its pixels, as a streamed one does when it arrives.
             const auto& items = program.Engine().Render().LastFrameOverlayItems();
             const engine::DrawItem* pictured = nullptr;
             for (const engine::DrawItem& item : items)
                 if (item.texture != engine::kWhiteTexture && engine::Textures::Get(item.texture)) pictured = &item;
             ASSERT_NE(pictured, nullptr) << "the home screen shows no picture";
             const engine::TextureData& data = *engine::Textures::Get(pictured->texture);
             std::vector<uint8_t> rgba = data.rgba;
             for (size_t i = 0; i < rgba.size(); i += 4) rgba[i] = uint8_t(255 - rgba[i]);
             engine::Textures::Update(pictured->texture, data.width, data.height, std::move(rgba));
         }},
        {"a press",
         [](Program& program) {
             MoveTheMouseTo(program.WindowPointOf(names::PlayButton));
             program.Frames(kSettle);
             ASSERT_TRUE(Xdotool({"mousedown", "1"}));
             ASSERT_TRUE(PumpUntil([] { return (SDL_GetMouseState(nullptr, nullptr) & SDL_BUTTON_LMASK) != 0; }));
         }},
        {"a resize",
         [](Program&) {
             SDL_SetWindowSize(TheWindow(), 1024, 768);
             ASSERT_TRUE(PumpUntil([] {
                 int w = 0, h = 0;
                 SDL_GetWindowSize(TheWindow(), &w, &h);
                 return w == 1024 && h == 768;
             }));
         }},
    };
    return changes;
}

void StillUntilChanged() {
    Program program;
    if (!program.Open()) return;
    for (const Change& change : Changes()) {
        SCOPED_TRACE(change.what);
        program.Frames(kSettle);
        const uint64_t settled = program.FramesDrawn();
        program.Frames(kStillFrames);
        EXPECT_EQ(program.FramesDrawn(), settled) << "a still screen was drawn again before " << change.what;
        change.make(program);
        if (::testing::Test::HasFatalFailure()) return;
        program.Frames(1);
        EXPECT_EQ(program.FramesDrawn(), settled + 1) << "the frame after " << change.what << " was not drawn";
    }
}

// The frame as the device holds it.
std::vector<uint8_t> FramePixels(engine::Engine& engine) {
    engine::RenderDevice* device = engine.Render().Device();
    std::vector<uint8_t> rgba;
    EXPECT_TRUE(device && device->ReadPixels({0, 0, device->Width(), device->Height()}, rgba));
    return rgba;
}

// What the X server shows in the window, as RGB rows from the top.
std::vector<uint8_t> ShownPixels() {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    std::vector<uint8_t> rgb;
    if (!SDL_GetWindowWMInfo(TheWindow(), &info)) return rgb;
    XWindowAttributes attributes;
    XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes);
    XImage* image = XGetImage(info.info.x11.display, info.info.x11.window, 0, 0, unsigned(attributes.width),
                              unsigned(attributes.height), AllPlanes, ZPixmap);
    if (!image) return rgb;
    for (int y = 0; y < attributes.height; ++y)
        for (int x = 0; x < attributes.width; ++x) {
            const unsigned long p = XGetPixel(image, x, y);
            rgb.insert(rgb.end(), {uint8_t((p >> 16) & 0xFF), uint8_t((p >> 8) & 0xFF), uint8_t(p & 0xFF)});
        }
    XDestroyImage(image);
    return rgb;
}

// Pixels of an RGBA picture whose colour is not the RGB picture's.
size_t Differing(const std::vector<uint8_t>& rgba, const std::vector<uint8_t>& rgb) {
    if (rgba.size() / 4 != rgb.size() / 3) return SIZE_MAX;
    size_t differing = 0;
    for (size_t p = 0; p < rgb.size() / 3; ++p) differing += std::memcmp(&rgba[p * 4], &rgb[p * 3], 3) != 0 ? 1 : 0;
    return differing;
}

// Through a round being dealt and laid out, the picture drawn a few rectangles at a time is, pixel
// for pixel, the one drawing each frame whole gives, and the window shows it.
void PartsMakeTheWhole() {
    Program program(names::GameScene);
    if (!program.Open()) return;
    constexpr int kChecks = 12, kFramesBetween = 15;
    uint64_t drawn = 0, redrawn = 0;
    for (int check = 0; check < kChecks; ++check) {
        for (int i = 0; i < kFramesBetween; ++i) {
            program.Frames(1);
            const engine::RenderStats& stats = program.Engine().Render().LastFrameStats();
            if (stats.drawn) ++drawn, redrawn += uint64_t(stats.redrawnPixels);
        }
        const std::vector<uint8_t> parts = FramePixels(program.Engine());
        // What the window shows is the frame too, presented in parts as it was drawn.
        EXPECT_EQ(Differing(parts, ShownPixels()), 0u) << "the window after frame " << (check + 1) * kFramesBetween;
        program.Engine().Render().ForgetDrawnFrame();
        program.Engine().Render().Render();
        const std::vector<uint8_t> whole = FramePixels(program.Engine());
        ASSERT_EQ(parts.size(), whole.size());
        size_t differing = 0;
        for (size_t p = 0; p < parts.size(); p += 4) differing += std::memcmp(&parts[p], &whole[p], 3) != 0 ? 1 : 0;
        EXPECT_EQ(differing, 0u) << "after frame " << (check + 1) * kFramesBetween;
    }
    // Not a test of nothing: frames were drawn, and not all of them whole.
    EXPECT_GT(drawn, 0u);
    EXPECT_LT(redrawn, drawn * 1280u * 720u) << "every frame was drawn whole";
}

TEST(WindowFrames, AStillScreenIsNotDrawnAgainAndAChangeIsDrawnAtOnce) {
    testing_support::OwnDisplay display(testing_support::OwnDisplay::Reuse::Never, "1600x1000x24");
    if (!display.Ready()) GTEST_SKIP() << "no Xvfb to make a display with";
    if (access(testing_support::kXdotool, X_OK) != 0) GTEST_SKIP() << "no xdotool to press with";
    // In a child that leaves without exit handlers: the display's client libraries keep
    // allocations to the end, which the leak checker would report as ours.
    EXPECT_EXIT(
        {
            setenv("SDL_AUDIODRIVER", "none", 1);
            StillUntilChanged();
            _exit(testing_support::ChildFailuresAsExitCode());
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(WindowFrames, AFrameDrawnInPartsIsTheWholeFramesPicture) {
    testing_support::OwnDisplay display(testing_support::OwnDisplay::Reuse::Never, "1600x1000x24");
    if (!display.Ready()) GTEST_SKIP() << "no Xvfb to make a display with";
    EXPECT_EXIT(
        {
            setenv("SDL_AUDIODRIVER", "none", 1);
            PartsMakeTheWhole();
            _exit(testing_support::ChildFailuresAsExitCode());
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
