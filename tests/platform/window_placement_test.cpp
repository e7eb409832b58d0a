// Where the window opens from what the preferences kept, on the displays there are now.
#include "platform/sdl/window_placement.h"
#include "engine/stores.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using platform::FitToDisplays;
using platform::ScreenRect;
using platform::WindowPlacement;

const ScreenRect kLaptop{0, 0, 1366, 768};
const ScreenRect kRightOfIt{1366, 0, 1920, 1080};

struct FitCase {
    const char* what;
    ScreenRect kept;
    std::vector<ScreenRect> displays;
    std::optional<ScreenRect> place;  // empty: the default place
    int width, height;
};

TEST(WindowPlacement, OpensWhereItWasLeftWhileADisplayStillShowsItsTopEdge) {
    const std::vector<FitCase> cases = {
        {"on the one display", {100, 80, 900, 600}, {kLaptop}, ScreenRect{100, 80, 900, 600}, 900, 600},
        {"on the second display",
         {1500, 100, 1280, 720},
         {kLaptop, kRightOfIt},
         ScreenRect{1500, 100, 1280, 720},
         1280,
         720},
        {"half off the side, its top still to grab",
         {-400, 50, 800, 600},
         {kLaptop},
         ScreenRect{-400, 50, 800, 600},
         800,
         600},
        {"the second display unplugged", {1500, 100, 1280, 720}, {kLaptop}, std::nullopt, 1280, 720},
        {"unplugged, larger than what is left", {1500, 100, 1920, 1080}, {kLaptop}, std::nullopt, 1366, 768},
        {"its top edge above every display", {100, -300, 800, 600}, {kLaptop}, std::nullopt, 800, 600},
        {"larger than its display", {0, 0, 2000, 1200}, {kLaptop}, ScreenRect{0, 0, 1366, 768}, 1366, 768},
        {"no display known", {10, 10, 800, 600}, {}, std::nullopt, 800, 600},
    };
    for (const FitCase& c : cases) {
        SCOPED_TRACE(c.what);
        const platform::OpeningPlacement opening = FitToDisplays({c.kept, true}, c.displays);
        EXPECT_EQ(opening.place, c.place);
        EXPECT_EQ(opening.width, c.width);
        EXPECT_EQ(opening.height, c.height);
        EXPECT_TRUE(opening.fullscreen) << "filling the screen is kept wherever the window opens";
    }
}

TEST(WindowPlacement, IsKeptInThePreferencesAndWhatCannotBeAWindowIsIgnored) {
    engine::MemoryPreferences preferences;
    const WindowPlacement placement{{-20, 40, 1024, 700}, true};
    placement.Write(preferences);
    EXPECT_EQ(WindowPlacement::Read(preferences), placement);

    const std::vector<std::pair<const char*, const char*>> broken = {
        {"window.width", "wide"}, {"window.width", "12"},     {"window.height", "99999"},
        {"window.x", "1e3"},      {"window.y", "3000000000"}, {"window.x", ""},
    };
    for (const auto& [key, value] : broken) {
        SCOPED_TRACE(std::string(key) + "=" + value);
        engine::MemoryPreferences edited;
        placement.Write(edited);
        edited.Set(key, value);
        EXPECT_EQ(WindowPlacement::Read(edited), std::nullopt);
    }
    engine::MemoryPreferences none;
    EXPECT_EQ(WindowPlacement::Read(none), std::nullopt) << "a first start has no placement";
}

}  // namespace
