// The program's first seconds: the channel's intro in "0 Start", what skips it, what the settings
// record decides about it, and the frame-rate probes of the developer runs and the game.
#include "engine/audio.h"
#include "engine/render/camera.h"
#include "engine/render/post_processing.h"
#include "engine/ui/text.h"
#include "halvorn/diagnostics/frame_rate_probes.h"
#include "scenes/harness.h"
#include "support/png.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

using testing_support::GameApp;

namespace {

// The cast is to a reference, so a backend of another type throws std::bad_cast and fails the test
// instead of handing back a null to check.
const engine::SilentAudioBackend& Silent(GameApp& app) {
    return dynamic_cast<const engine::SilentAudioBackend&>(app.Engine().Audio().Backend());
}

// Whether the intro's tune sounds right now.
bool TuneSounds(GameApp& app) {
    // Looks through the voices the silent backend holds at this moment. A tune that has already
    // stopped is not found, which is why a test that must prove it never started counts starts
    // instead.
    for (const auto& [id, voice] : Silent(app).Voices())
        if (voice.clip && voice.clip->name == "sfx/jingle") return true;
    return false;
}

// Home has come, and comes once: the same home objects stay for the rest of the wait.
void ExpectHomeOnceFrom(GameApp& app, const std::string& when) {
    // An ASSERT in a helper leaves the helper alone, not the test that called it; the failure is
    // still recorded, and the text in when tells which caller it was.
    ASSERT_EQ(app.ActiveScene(), "1 Home") << when;
    // A Ref turns false once its object is destroyed. Loading home a second time would build a new
    // button under the same name, which Find could not tell from the first, while this reference
    // would go empty.
    const engine::Ref<engine::GameObject> play(app.Find("PlayButton"));
    ASSERT_TRUE(play) << when;
    // Longer than the whole intro, so a second hand-over still pending from it would show up
    // within the wait.
    app.Step(4.0);
    EXPECT_EQ(app.ActiveScene(), "1 Home") << when;
    EXPECT_TRUE(play) << when << ": home was loaded again";
    EXPECT_FALSE(TuneSounds(app)) << when;
}

TEST(Intro, PlaysItsAnimationWithItsTuneThenHomeComes) {
    GameApp app({}, GameApp::Picture::Software, 640, 360);
    app.Start();
    // The clock of this test: the picture is taken at 1.2 s, the intro must still run at 2.5 s,
    // and home must be there at 4.0 s.
    app.Step(1.2);
    ASSERT_EQ(app.ActiveScene(), "0 Start");
    EXPECT_TRUE(TuneSounds(app));

    const testing_support::TempDir folder;
    const std::string png = folder.File("intro.png");
    std::string error;
    ASSERT_TRUE(app.SaveScreenshot(png, &error)) << error;
    const auto picture = testing_support::ReadPng(png, &error);
    ASSERT_TRUE(picture) << error;
    // From the top-left: the logo's cream plaque, the owl's violet, the sky behind it, and the
    // table's cloth in the corner.
    using testing_support::Rgba;
    // The coordinates belong to the 640 x 360 picture asked for above; another size would need
    // other points. Each point has its own tolerance for how far the drawn colour may stray.
    const struct {
        int x, y;
        Rgba colour;
        int tolerance;
    } points[] = {
        {400, 150, {255, 246, 224}, 10}, {420, 175, {255, 246, 224}, 10}, {250, 180, {155, 123, 217}, 14},
        {230, 150, {91, 192, 235}, 14},  {20, 20, {17, 62, 52}, 20},
    };
    for (const auto& p : points)
        EXPECT_TRUE(picture->At(p.x, p.y).Near(p.colour, p.tolerance))
            << "at " << p.x << "," << p.y << ": " << picture->At(p.x, p.y) << ", not " << p.colour;

    // It runs for a good two seconds more, then hands over by itself.
    app.Step(1.3);
    EXPECT_EQ(app.ActiveScene(), "0 Start");
    EXPECT_TRUE(TuneSounds(app));
    app.Step(1.5);
    ExpectHomeOnceFrom(app, "after the intro");
    // Runs over the whole log since the app was built, so an error from any stage of the intro or
    // the change of scene fails here, with its text.
    for (const auto& e : app.Log().Entries()) EXPECT_NE(e.level, engine::LogLevel::Error) << e.text;
}

TEST(Intro, AClickSkipsItOnTheReleaseNotThePress) {
    GameApp app;
    app.Start();
    app.Step(0.5);
    ASSERT_TRUE(TuneSounds(app));
    const engine::Vector2 middle(640, 360);
    app.PointerDown(middle);
    // Eighteen frames with the button down, so a skip tied to the press or to a held button would
    // have had time to happen.
    app.Step(0.3);
    EXPECT_EQ(app.ActiveScene(), "0 Start") << "a press held down does not skip";
    EXPECT_TRUE(TuneSounds(app));
    app.PointerUp(middle);
    // PointerUp runs one frame, and the tune has to be silent by its end; the scene itself gets
    // one more frame to change.
    EXPECT_FALSE(TuneSounds(app)) << "the tune stops with the release";
    app.Frames(1);
    ExpectHomeOnceFrom(app, "after the click");
}

// The cases spell out one rule: the intro plays when playback is "Enabled" and the run is either a
// player's or has playInEditor set. So a player's run with playInEditor false still plays it, and
// "Disabled" wins even when playInEditor is true.
TEST(Intro, TheSettingsAndTheDeveloperRunDecideWhetherItPlays) {
    struct Case {
        bool editor;
        const char* playback;
        bool playInEditor;
        bool plays;
    };
    const Case cases[] = {
        {false, "Enabled", false, true}, {false, "Enabled", true, true},   {true, "Enabled", true, true},
        {true, "Enabled", false, false}, {false, "Disabled", true, false}, {true, "Disabled", true, false},
    };
    for (const Case& c : cases) {
        const std::string what = std::string(c.editor ? "developer run, " : "") + "playback " + c.playback +
                                 ", playInEditor " + (c.playInEditor ? "true" : "false");
        SCOPED_TRACE(what);
        // Clears the static state left by the case before, so the order of the table does not
        // matter.
        GameApp::ResetRunState();
        const testing_support::TempDir folder;
        const auto file = folder / "settings.json";
        // The stream is a temporary, destroyed at the end of the statement, so the file is written
        // out and closed before the app opens it. Each raw string ends at )" and the quotes around
        // the playback value therefore sit inside the pieces on both sides of it.
        std::ofstream(file) << R"({"verbose": false, "networkServises": "Disabled", "serverMobileAndEditor": "Test",)"
                            << R"( "UUID": "7d3f9a2e-5b1c-4e8a-9f60-2c4b8e1d7a35", "switchTokenKey": 3,)"
                            << R"( "playback": ")" << c.playback << R"(", "playInEditor": )"
                            << (c.playInEditor ? "true" : "false") << "}";
        Scenes::StartOptions options;
        options.configPath = file.string();
        GameApp app(options);
        // Set between construction and Start, because Start already loads the scene and runs its
        // first frame.
        app.Engine().SetEditor(c.editor);
        app.Start();
        app.Frames(2);
        if (c.plays) {
            app.Step(1.0);
            EXPECT_EQ(app.ActiveScene(), "0 Start");
            EXPECT_TRUE(TuneSounds(app));
            app.Step(3.0);
        } else {
            // Counting starts also catches a tune that began and was cut off at once, which
            // TuneSounds would miss.
            EXPECT_EQ(Silent(app).StartCount(), 1u) << "only the music started, no tune";
        }
        ExpectHomeOnceFrom(app, what);
    }
}

// The label in the corner of a developer run's scene, or null.
engine::Text* FrameRateLabel(GameApp& app) {
    // A missing object and one without the probe both give null, so callers can compare the result
    // with the editor flag directly.
    engine::GameObject* object = app.Find("FPSInfo");
    if (!object || !object->GetComponent<Halvorn::Diagnostics::FPSInfo>()) return nullptr;
    return object->GetComponent<engine::Text>();
}

TEST(FrameRateProbesInScenes, DeveloperRunsShowTheRateInHomeAndTheGame) {
    for (const bool editor : {false, true}) {
        SCOPED_TRACE(editor ? "developer run" : "player's run");
        GameApp::ResetRunState();
        GameApp app;
        app.Engine().SetEditor(editor);
        app.Start("1 Home");
        app.Step(0.5);
        engine::Text* home = FrameRateLabel(app);
        // Checks both directions: the label must be there in a developer run and must be absent in
        // a player's run.
        EXPECT_EQ(home != nullptr, editor);
        // A 60 Hz frame, as a float, is a hair longer than 1/60 s.
        if (home) {
            // The reciprocal of that float falls just short of 60, and the label drops the
            // fraction, hence 59.
            EXPECT_EQ(home->text, "59");
        }

        app.Click("PlayButton");
        app.Frames(3);
        ASSERT_EQ(app.ActiveScene(), "2 Game");
        app.Step(0.5);
        engine::Text* game = FrameRateLabel(app);
        EXPECT_EQ(game != nullptr, editor);
        if (game) {
            EXPECT_EQ(game->text, "59");
        }
    }
}

TEST(FrameRateProbesInScenes, TheGameGivesUpTheCameraEffectsOnASlowMachineOnly) {
    for (const double frame : {1.0 / 60.0, 1.0 / 15.0}) {
        SCOPED_TRACE(frame);
        GameApp::ResetRunState();
        GameApp app;
        app.Start("2 Game");
        ASSERT_NE(app.Find("FPSChecker"), nullptr);
        // The engine is stepped directly because the harness's Step works in frames of 1/60 s and
        // could not play a slow machine. Both rates cover about two seconds: 120 steps at 1/60 s
        // or 30 at 1/15 s.
        for (int i = 0; i < int(2.0 / frame); ++i) app.Engine().Step(frame);
        const engine::Camera* camera = engine::Camera::Main();
        ASSERT_NE(camera, nullptr);
        ASSERT_NE(camera->GetPostProcessing(), nullptr);
        // 1/20 s just separates the two rates tried here: at 1/60 s the effects must stay on, at
        // 1/15 s they must be off.
        EXPECT_EQ(camera->GetPostProcessing()->Enabled(), frame < 1.0 / 20.0);
    }
}

}  // namespace
