// The program's scenes as a player meets them: start, home, game and back.
#include "engine/audio.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "game/app_texts.h"
#include "halvorn/core/pomvik.h"
#include "halvorn/tools/trace.h"
#include "scenes/harness.h"
#include "support/png.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using testing_support::GameApp;

namespace {

// The intro (about 3.1 s), then the cover that home lifts over half a second.
constexpr double kPastTheIntro = 4.2;

// The texts and the listener's volume are static and outlive an app, so each test begins by
// putting them back to a known state. A test may then check the volume or isLoaded without caring
// what ran before.
class SceneFlow : public ::testing::Test {
protected:
    void SetUp() override {
        AppTexts::Reset();
        engine::AudioListener::SetVolume(1);
    }
    // Done here and not at the end of the test that turns it on, since TearDown also runs when an
    // ASSERT leaves a test early.
    void TearDown() override { Halvorn::Tools::Trace::SetVerbose(false); }

    // Counts the components in the engine. Instance can name one root at most, so it could not
    // reveal a duplicate.
    static size_t RootCount(GameApp& app) { return app.Engine().FindObjectsOfType<Halvorn::Core::Pomvik>().size(); }
    static bool HasErrors(const GameApp& app) {
        for (const auto& e : app.Log().Entries())
            if (e.level == engine::LogLevel::Error) return true;
        return false;
    }
};

TEST_F(SceneFlow, StartHandsOverToHomeAndTheRootLasts) {
    GameApp app;
    app.Start();
    // Home arrives after about 3.1 s; the rest lets its cover lift.
    app.Step(kPastTheIntro);
    EXPECT_EQ(app.ActiveScene(), "1 Home");
    ASSERT_NE(Halvorn::Core::Pomvik::Instance(), nullptr);
    EXPECT_EQ(Halvorn::Core::Pomvik::Instance()->GetGameObject().Name(), "Pomvik");
    EXPECT_EQ(RootCount(app), 1u);
    EXPECT_FALSE(HasErrors(app));
}

TEST_F(SceneFlow, PlayWaitsForThePressThenBackReturnsHome) {
    GameApp app;
    app.Start();
    app.Step(kPastTheIntro);
    ASSERT_EQ(app.ActiveScene(), "1 Home");
    // The game scene is loaded in the background but held back until the press.
    app.Step(2.0);
    EXPECT_EQ(app.ActiveScene(), "1 Home");

    app.Click("PlayButton");
    // The press asks for the change of scene, and these few frames let it take effect.
    app.Frames(3);
    ASSERT_EQ(app.ActiveScene(), "2 Game");
    EXPECT_TRUE(AppTexts::isLoaded);
    ASSERT_GE(AppTexts::cardNames.size(), 12u);

    app.Click("BackButton");
    EXPECT_TRUE(app.Log().Contains("Přecházím zpět"));
    // The fade runs first; home follows once it has covered the screen.
    EXPECT_EQ(app.ActiveScene(), "2 Game");
    // The two waits bracket the change: after 0.3 s the game is still there under a veil more than
    // 0.7 opaque, and by 0.6 s home has replaced it. A change without the fade would fail the
    // first check, a fade that hangs the last.
    app.Step(0.3);
    ASSERT_EQ(app.ActiveScene(), "2 Game");
    EXPECT_GT(app.Find("Veil")->GetComponent<engine::Image>()->color.a, 0.7f);
    app.Step(0.3);
    EXPECT_EQ(app.ActiveScene(), "1 Home");
    // The way back must not bring a second root along with home.
    EXPECT_EQ(RootCount(app), 1u);

    // And round again: a fresh game scene each time.
    app.Step(0.5);
    // The half second before this press lets home's cover lift, so that the click reaches the
    // button.
    app.Click("PlayButton");
    app.Frames(3);
    EXPECT_EQ(app.ActiveScene(), "2 Game");
    EXPECT_FALSE(HasErrors(app));
}

TEST_F(SceneFlow, MissingSettingsStopStartWithAnErrorScreen) {
    Scenes::StartOptions options;
    // The path names no file, so loading fails at the file itself; the next test covers a file
    // that exists but cannot be parsed.
    options.configPath = "config/no_such_settings.json";
    GameApp app(options);
    app.Start();
    app.Step(1.0);
    // The program stops where it is: no home behind the error screen, even after a second.
    EXPECT_EQ(app.ActiveScene(), "0 Start");
    EXPECT_TRUE(app.Log().ContainsPart("Application config is missing!"));
    ASSERT_NE(app.Find("Canvas_Error"), nullptr);
}

TEST_F(SceneFlow, BrokenSettingsFileCountsAsMissing) {
    const testing_support::TempDir folder;
    const auto file = folder / "broken-settings.json";
    // The text breaks off inside the word true, so it is no valid JSON. The temporary stream
    // closes the file at the end of the statement, before the app reads it.
    std::ofstream(file) << "{ \"verbose\": tru";
    Scenes::StartOptions options;
    options.configPath = file.string();
    GameApp app(options);
    app.Start();
    app.Step(0.5);
    EXPECT_EQ(app.ActiveScene(), "0 Start");
    EXPECT_TRUE(app.Log().ContainsPart("Application config is missing!"));
}

TEST_F(SceneFlow, LoadingTheStartSceneAgainKeepsOneRoot) {
    GameApp app;
    app.Start();
    app.Step(kPastTheIntro);
    ASSERT_EQ(app.ActiveScene(), "1 Home");
    // Kept to prove below that the root which survives is the old one and not a replacement; the
    // count alone would be 1 in both cases.
    Halvorn::Core::Pomvik* first = Halvorn::Core::Pomvik::Instance();
    app.Engine().LoadScene("0 Start");
    app.Frames(3);
    // The duplicate root leaves at once and starts nothing, so the start scene stays.
    EXPECT_EQ(app.ActiveScene(), "0 Start");
    EXPECT_EQ(Halvorn::Core::Pomvik::Instance(), first);
    EXPECT_EQ(RootCount(app), 1u);
}

TEST_F(SceneFlow, StartingInAnotherSceneLoadsNothingMore) {
    GameApp app;
    // The root comes with the start scene, so a run begun at home has none, and Instance stays
    // null.
    app.Start("1 Home");
    app.Step(1.0);
    EXPECT_EQ(app.ActiveScene(), "1 Home");
    EXPECT_EQ(Halvorn::Core::Pomvik::Instance(), nullptr);
}

TEST_F(SceneFlow, PageMessagesReachTheRootByName) {
    GameApp app;
    app.Start();
    // The messages below are addressed by object name, so the root has to exist before they are
    // queued.
    app.Frames(2);
    Halvorn::Tools::Trace::SetVerbose(true);

    // Blanks and capitals around the value must not matter: " TRUE " mutes and takes the volume
    // from 1 to 0. Queued messages are delivered in a frame, hence the Frames after each.
    app.Engine().QueueMessage("Pomvik", "SoundMute", " TRUE ");
    app.Frames(1);
    EXPECT_EQ(engine::AudioListener::Volume(), 0.0f);
    EXPECT_TRUE(app.Log().ContainsPart("SoundMute( 0 )"));

    // Not a boolean: the handler fails and the volume stays.
    app.Engine().QueueMessage("Pomvik", "SoundMute", "maybe");
    app.Frames(1);
    EXPECT_EQ(engine::AudioListener::Volume(), 0.0f);

    app.Engine().QueueMessage("Pomvik", "SoundMute", "False");
    app.Frames(1);
    EXPECT_EQ(engine::AudioListener::Volume(), 1.0f);

    // Both private values carry the same marker, so one search of the log finds either of them.
    app.Engine().QueueMessage("Pomvik", "ApplicationStart",
                              R"({"token":"tok-SECRET","sessionTicket":"tick-SECRET","lang":"cs"})");
    app.Frames(1);
    bool logged = false;
    for (const auto& e : app.Log().Entries()) {
        // Looks at each entry, not just the one for this call, because the values could also slip
        // out through another message.
        EXPECT_EQ(e.text.find("SECRET"), std::string::npos) << e.text;
        if (e.text.find("ApplicationStart( ") != std::string::npos) logged = true;
    }
    // Without this the search above would pass on a log that never mentioned the call at all.
    EXPECT_TRUE(logged);
}

TEST_F(SceneFlow, HomeSceneDrawsItsPicture) {
    GameApp app({}, GameApp::Picture::Software, 640, 360);
    app.Start();
    app.Step(kPastTheIntro);
    ASSERT_EQ(app.ActiveScene(), "1 Home");
    const testing_support::TempDir folder;
    const std::string png = folder.File("home.png");
    std::string error;
    ASSERT_TRUE(app.SaveScreenshot(png, &error)) << error;
    const auto picture = testing_support::ReadPng(png, &error);
    ASSERT_TRUE(picture) << error;
    // The size is asserted before the points are read, since their coordinates hold for 640 x 360
    // alone.
    ASSERT_EQ(picture->width, 640);
    ASSERT_EQ(picture->height, 360);
    // From the top-left: the frame's wood, the table's green felt, the play button's face and
    // the white arrow on it.
    using testing_support::Rgba;
    // The points are spread over the frame, the cloth and the button, so a layer that is absent or
    // covers another shows up as a wrong colour at one of them.
    const struct {
        int x, y;
        Rgba colour;
        int tolerance;
    } points[] = {
        {320, 6, {183, 132, 78}, 25},   {5, 180, {159, 100, 52}, 25},   {320, 165, {38, 128, 107}, 20},
        {100, 225, {38, 111, 92}, 20},  {500, 250, {38, 111, 92}, 20},  {295, 240, {123, 201, 80}, 12},
        {345, 210, {123, 201, 80}, 12}, {320, 227, {255, 255, 255}, 8},
    };
    for (const auto& p : points)
        EXPECT_TRUE(picture->At(p.x, p.y).Near(p.colour, p.tolerance))
            << "at " << p.x << "," << p.y << ": " << picture->At(p.x, p.y) << ", not " << p.colour;
    // A guard against a picture made of flat areas: the eight points could match while textures
    // and shading are gone.
    EXPECT_GT(picture->DistinctColours(), 500u);
}

}  // namespace
