// What the options menu tells a player besides the colours the form turns: why an attempt to sign
// in failed, and that the sound is muted.
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "halvorn/network/events/token_events.h"
#include "halvorn/options/options.h"
#include "halvorn/options/user.h"
#include "scenes/harness.h"
#include "scenes/options_menu.h"
#include "support/png.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <string>

using testing_support::GameApp;
namespace n = Scenes::options_names;

namespace {

// Past the start scene's intro and home's cover.
constexpr double kPastTheIntro = 4.2;

size_t Lines(const GameApp& app, const std::string& part) {
    size_t count = 0;
    for (const auto& e : app.Log().Entries()) count += e.text.find(part) != std::string::npos ? 1 : 0;
    return count;
}

// The line under the password field, or none while it is hidden.
const engine::Text* FailedLine(GameApp& app) {
    engine::GameObject* line = app.Find(n::SignInFailed);
    return line ? line->GetComponent<engine::Text>() : nullptr;
}

// With the application root's service client and no network under the tests, every attempt the
// form makes fails before the gateway could judge the name and password: the line asks the child
// to try again rather than blame what they typed (a wrong password against a real gateway is the
// network tests' case).
TEST(SignInFeedback, AFailedAttemptSaysWhyAndTheNextAttemptClearsIt) {
    GameApp app;
    app.Start();
    app.Step(kPastTheIntro);
    ASSERT_EQ(app.ActiveScene(), "1 Home");
    app.Click("OptionsOpenerRing");
    app.Click(n::MenuUserButton);
    EXPECT_EQ(FailedLine(app), nullptr) << "nothing failed yet";

    app.Find(n::UserNameField)->GetComponent<engine::InputField>()->text = "Anička";
    app.Find(n::PasswordField)->GetComponent<engine::InputField>()->text = "špatné";
    // The first step's result is heard here before the sign-in logic hears it, while the attempt
    // still runs.
    using Halvorn::Network::Events::Token_CreateTokenEvent;
    bool clearedWhileRunning = false;
    Token_CreateTokenEvent::AddEventListener(
        Token_CreateTokenEvent::Type::CreateToken,
        [&](const Token_CreateTokenEvent::Response&) { clearedWhileRunning = FailedLine(app) == nullptr; });
    for (size_t attempt = 1; attempt <= 2; ++attempt) {
        SCOPED_TRACE("attempt " + std::to_string(attempt));
        clearedWhileRunning = false;
        app.Click(n::LoginButton);
        for (int i = 0; i < 60 && Lines(app, "User signed: False") < attempt; ++i) app.Frames(1);
        ASSERT_EQ(Lines(app, "User signed: False"), attempt);
        EXPECT_TRUE(clearedWhileRunning) << "a new attempt clears the last one's line";
        const engine::Text* line = FailedLine(app);
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->text, "Přihlášení se nepovedlo, zkus to znovu");
        EXPECT_EQ(line->color, Halvorn::Options::User::kWarningColor);
    }

    // Signed in at last: the form is gone, and with it the line, should the form come back.
    Halvorn::Options::Options::Instance()->UserSigned(true);
    app.Frames(1);
    EXPECT_EQ(FailedLine(app), nullptr);
}

// An attempt that never reached the gateway did not find the name or the password wrong.
TEST(SignInFeedback, AnAttemptThatCouldNotStartBlamesNeitherNameNorPassword) {
    GameApp app;  // home on its own: no service client for the sign-in to call
    app.Start("1 Home");
    app.Frames(2);
    app.Click("OptionsOpenerRing");
    app.Click(n::MenuUserButton);
    app.Find(n::UserNameField)->GetComponent<engine::InputField>()->text = "Anička";
    app.Find(n::PasswordField)->GetComponent<engine::InputField>()->text = "tajné";
    app.Click(n::LoginButton);
    ASSERT_TRUE(app.Log().ContainsPart("The sign-in could not start"));
    EXPECT_EQ(FailedLine(app), nullptr);
}

// The level bars as drawn: sunflower while the sound is on, grey while the player's mute holds,
// at the same length, and sunflower again once the sound is back.
TEST(SoundPanelLook, MutedBarsLookMuted) {
    GameApp app({}, GameApp::Picture::Software);
    app.Start("1 Home");
    app.Step(0.6);  // out of the scene's cover
    app.Click("OptionsOpenerRing");
    app.Click(n::MenuSoundButton);
    testing_support::TempDir dir;
    const auto barColours = [&](const std::string& shot) {
        std::string error;
        const std::string file = dir.File(shot + ".png");
        EXPECT_TRUE(app.SaveScreenshot(file, &error)) << error;
        const auto picture = testing_support::ReadPng(file, &error);
        EXPECT_TRUE(picture) << error;
        std::vector<testing_support::Rgba> colours;
        if (!picture) return colours;
        for (const char* track : {"HudbaTrack", "Zvuky a hlasTrack"}) {
            const engine::Vector2 at = app.ScreenCentreOf(track);
            colours.push_back(picture->At(int(at.x), picture->height - 1 - int(at.y)));
        }
        return colours;
    };
    const testing_support::Rgba sunflower{255, 201, 60, 255};
    const auto heard = barColours("heard");
    ASSERT_EQ(heard.size(), 2u);
    for (const auto& c : heard) EXPECT_TRUE(c.Near(sunflower, 12)) << c;

    app.Click(n::Mute);
    const auto muted = barColours("muted");
    ASSERT_EQ(muted.size(), 2u);
    for (const auto& c : muted) {
        EXPECT_FALSE(c.Near(sunflower, 60)) << c;
        // Grey: no colour stands out, and the bar still stands apart from the navy track.
        EXPECT_LE(std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}), 24) << c;
        EXPECT_GT(c.r + c.g + c.b, 3 * 120) << c;
    }

    app.Click(n::Mute);
    for (const auto& c : barColours("heard_again")) EXPECT_TRUE(c.Near(sunflower, 12)) << c;
}

}  // namespace
