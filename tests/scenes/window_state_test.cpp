// The window as a player leaves it, taken again at the next start: its place and size, and the
// full screen that F11 and Alt+Enter switch; its title and the logo as its icon. A real window
// on an X server of the test's own, the keys pressed through it, the preferences in a file.
#include "engine/engine.h"
#include "engine/run_state.h"
#include "engine/stores.h"
#include "game/scene_names.h"
#include "platform/command_line.h"
#include "platform/desktop/file_preferences.h"
#include "platform/flavour.h"
#include "platform/sdl/desktop_app.h"
#include "scenes/scene_list.h"
#include "support/own_display.h"
#include "support/temp_dir.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

// Last: Xlib (which SDL_syswm.h brings) defines plain words (None, Bool) as macros that other
// headers use as names.
#include "support/real_window.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

using testing_support::PumpUntil;
using testing_support::TheWindow;
using testing_support::Xdotool;
using testing_support::XWindowId;

constexpr int kScreenW = 1600, kScreenH = 1000;

// A start of the program with its preferences in `folder`, read afresh as a start reads them.
class Program {
public:
    explicit Program(const std::filesystem::path& folder) : app_(Options()) {
        engine::RunState::ResetAll();
        platform::InstallPictureDecoders();
        engine::Preferences::Install(std::make_unique<platform::FilePreferences>(folder));
        open_ = !app_.Open(Scenes::SceneList({})).has_value();
        EXPECT_TRUE(open_) << "the program did not start";
        Frames(5);
    }
    ~Program() { app_.Close(); }
    bool Open() const { return open_; }
    void Frames(int count) {
        for (int i = 0; i < count && open_; ++i) ASSERT_TRUE(app_.RunFrame());
    }

private:
    static platform::CommandLine Options() {
        platform::CommandLine options;  // no --size: the window's place is taken and kept
        options.scene = names::HomeScene;
        options.seconds = 1e6;
        return options;
    }
    platform::DesktopApp app_;
    bool open_ = false;
};

bool Fullscreen() { return (SDL_GetWindowFlags(TheWindow()) & SDL_WINDOW_FULLSCREEN) != 0; }

struct Shape {
    int x, y, width, height;
    bool operator==(const Shape&) const = default;
};
void PrintTo(const Shape& s, std::ostream* out) { *out << s.width << "x" << s.height << " at " << s.x << "," << s.y; }

Shape WindowShape() {
    Shape s{};
    SDL_GetWindowPosition(TheWindow(), &s.x, &s.y);
    SDL_GetWindowSize(TheWindow(), &s.width, &s.height);
    return s;
}

// A key as the X server gets it from a keyboard, taken in by the program's next frames.
void PressKeys(Program& program, const char* keys, bool fullscreenAfter) {
    ASSERT_TRUE(Xdotool({"key", "--window", XWindowId(TheWindow()), keys}));
    ASSERT_TRUE(PumpUntil([&] {
        program.Frames(1);
        return Fullscreen() == fullscreenAfter;
    })) << keys
        << " did not " << (fullscreenAfter ? "fill the screen" : "leave the full screen");
}

// The window's icon as the window system has it: its width and height, nothing when it has none.
std::optional<std::pair<long, long>> IconSize() {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(TheWindow(), &info)) return std::nullopt;
    Display* display = info.info.x11.display;
    const Atom icon = XInternAtom(display, "_NET_WM_ICON", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, info.info.x11.window, icon, 0, 2, False, XA_CARDINAL, &type, &format, &count,
                           &after, &data) != Success ||
        !data || count < 2) {
        if (data) XFree(data);
        return std::nullopt;
    }
    const auto* values = reinterpret_cast<const long*>(data);
    std::pair<long, long> size{values[0], values[1]};
    XFree(data);
    return size;
}

void LeftAsItWasLeft(const std::filesystem::path& folder) {
    const Shape left{200, 150, 900, 600};
    {
        Program first(folder);
        if (!first.Open()) return;
        EXPECT_STREQ(SDL_GetWindowTitle(TheWindow()), "Dějiny v kartách");
        EXPECT_EQ(IconSize(), std::make_pair(128L, 128L)) << "the window has not the logo as its icon";
        const std::string id = XWindowId(TheWindow());
        ASSERT_TRUE(Xdotool({"windowmove", id, std::to_string(left.x), std::to_string(left.y)}));
        ASSERT_TRUE(Xdotool({"windowsize", id, std::to_string(left.width), std::to_string(left.height)}));
        ASSERT_TRUE(PumpUntil([&] {
            first.Frames(1);
            return WindowShape() == left;
        })) << "the window never stood where it was moved";
        PressKeys(first, "F11", true);
        EXPECT_EQ(WindowShape(), (Shape{0, 0, kScreenW, kScreenH})) << "F11 did not fill the screen";
    }
    // What another copy of the program saves meanwhile stays beside the window's place.
    {
        platform::FilePreferences other(folder);
        other.Set("deck.id", "ceske_zeme");
        other.Save();
    }
    {
        Program second(folder);
        if (!second.Open()) return;
        EXPECT_TRUE(Fullscreen()) << "the full screen it was left in was not taken again";
        PressKeys(second, "alt+Return", false);
        ASSERT_TRUE(PumpUntil([&] {
            second.Frames(1);
            return WindowShape() == left;
        })) << "leaving the full screen did not bring back the window's place, it stands as "
            << ::testing::PrintToString(WindowShape());
    }
    Program third(folder);
    if (!third.Open()) return;
    EXPECT_FALSE(Fullscreen());
    EXPECT_EQ(WindowShape(), left) << "the window did not open where it was left";
    EXPECT_EQ(engine::Preferences::Current().Get("deck.id"), "ceske_zeme");
}

TEST(WindowState, PlaceSizeAndFullScreenAreTakenAgainAtTheNextStart) {
    testing_support::OwnDisplay display(testing_support::OwnDisplay::Reuse::Never,
                                        std::to_string(kScreenW) + "x" + std::to_string(kScreenH) + "x24");
    if (!display.Ready()) GTEST_SKIP() << "no Xvfb to make a display with";
    if (access(testing_support::kXdotool, X_OK) != 0) GTEST_SKIP() << "no xdotool to press keys with";
    testing_support::TempDir dir;
    EXPECT_EXIT(
        {
            setenv("SDL_AUDIODRIVER", "none", 1);
            LeftAsItWasLeft(dir.Path() / "config");
            _exit(testing_support::ChildFailuresAsExitCode());
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
