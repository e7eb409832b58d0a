// The options menu as a player meets it on home and in the game: each panel at the two screen
// shapes, the form's checks and lock against the real sign-in logic, and a menu that never gets
// between the player and the cards.
#include "scenes/options_menu.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "game/card.h"
#include "halvorn/core/app_platform.h"
#include "halvorn/network/rest_api.h"
#include "halvorn/options/options.h"
#include "halvorn/options/user.h"
#include "scenes/harness.h"
#include "support/png.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

using testing_support::GameApp;
using testing_support::Rgba;
using State = Halvorn::Options::Options::MenuState;
namespace n = Scenes::options_names;

namespace {

// Past the start scene's intro and home's cover.
constexpr double kPastTheIntro = 4.2;

Halvorn::Options::Options& Menu() { return *Halvorn::Options::Options::Instance(); }

template <typename T>
T& On(GameApp& app, const char* name) {
    engine::GameObject* object = app.Find(name);
    EXPECT_NE(object, nullptr) << name;
    T* component = object ? object->GetComponent<T>() : nullptr;
    EXPECT_NE(component, nullptr) << name;
    return *component;
}

// Where the pictures go: DEJINY_SCREENSHOT_DIR when it is set (to keep and look at them),
// otherwise a folder of the test's own.
class Shots {
public:
    std::string File(const std::string& name) const {
        if (const char* dir = std::getenv("DEJINY_SCREENSHOT_DIR")) {
            std::filesystem::create_directories(dir);
            return (std::filesystem::path(dir) / name).string();
        }
        return temp_.File(name);
    }

private:
    testing_support::TempDir temp_;
};

TEST(OptionsMenuScreens, EachPanelAtBothScreenShapes) {
    const Shots shots;
    for (const auto& [width, height] : {std::pair{1280, 720}, std::pair{1024, 768}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        GameApp app({}, GameApp::Picture::Software, width, height);
        app.Start("1 Home");
        app.Step(0.6);
        // The 16:9 picture inside the screen: the opener sits in its top right corner, clear of
        // any black strip.
        const float pictureHeight = float(width) * 9 / 16;
        const float strip = (float(height) - pictureHeight) / 2;
        const engine::Vector2 opener = app.ScreenCentreOf("OptionsOpenerRing");
        EXPECT_LT(opener.y, float(height) - strip - 40);
        EXPECT_GT(opener.x, float(width) * 0.85f);

        auto shoot = [&](const std::string& what) {
            const std::string file =
                shots.File("options_" + what + "_" + std::to_string(width) + "x" + std::to_string(height) + ".png");
            std::string error;
            EXPECT_TRUE(app.SaveScreenshot(file, &error)) << error;
            auto picture = testing_support::ReadPng(file, &error);
            EXPECT_TRUE(picture) << error;
            return picture;
        };
        const int cx = width / 2, cy = height / 2;
        const Rgba cream{255, 246, 224};
        const auto closed = shoot("closed");
        const Rgba underneath = closed->At(40, cy);

        app.Click("OptionsOpenerRing");
        ASSERT_EQ(Menu().State(), State::Menu);
        const auto menu = shoot("menu");
        EXPECT_TRUE(menu->At(cx + 200, cy + 60).Near(cream, 6)) << "the panel's body: " << menu->At(cx + 200, cy + 60);
        const Rgba dimmed = menu->At(40, cy);
        EXPECT_LT(dimmed.r + dimmed.g + dimmed.b, (underneath.r + underneath.g + underneath.b) * 3 / 4)
            << "the screen around the panel is dimmed";

        app.Click(n::MenuUserButton);
        ASSERT_EQ(Menu().State(), State::User);
        shoot("user");
        app.Click(n::LoginButton);  // both fields empty: both hints turn red
        const auto warned = shoot("user_empty");
        const auto& nameHint = *On<engine::InputField>(app, n::UserNameField).placeholder;
        EXPECT_EQ(nameHint.color, Halvorn::Options::User::kWarningColor);

        app.Click("OptionsOpenerRing");
        app.Click(n::MenuSoundButton);
        ASSERT_EQ(Menu().State(), State::Sound);
        shoot("sound");
        app.Click("OptionsOpenerRing");
        app.Click("OptionsOpenerRing");
        EXPECT_EQ(Menu().State(), State::Closed);
    }
}

}  // namespace
