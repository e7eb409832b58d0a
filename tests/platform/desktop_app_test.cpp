// The program's frame loop driven one frame at a time, as a browser's animation-frame callback
// drives it.
#include "platform/desktop_app.h"
#include "engine/engine.h"
#include "engine/object.h"

#include <gtest/gtest.h>

namespace {

platform::CommandLine Headless(double seconds) {
    platform::CommandLine options;
    options.headless = true;
    options.seconds = seconds;
    options.width = 320;
    options.height = 180;
    return options;
}

std::vector<engine::SceneEntry> OneScene(int* builds) {
    return {{"Only", [builds](engine::Scene&) { ++*builds; }}};
}

}  // namespace

TEST(DesktopAppFrames, AHostRunsOneFrameAtATimeUntilTheGameTimeIsUp) {
    int builds = 0;
    platform::DesktopApp app(Headless(0.5));
    ASSERT_FALSE(app.Open(OneScene(&builds)).has_value());
    ASSERT_NE(app.GetEngine(), nullptr);
    int frames = 0;
    while (app.RunFrame()) ++frames;
    ++frames;  // the frame that said stop ran too
    // Frame 1 lasts 0 s, then 1/60 s frames: 0.5 s of game time is 31 frames.
    EXPECT_EQ(frames, 31);
    EXPECT_EQ(app.GetEngine()->Time().frameCount, 31u);
    EXPECT_EQ(builds, 1);
    EXPECT_EQ(app.SecondsUntilNextFrame(), 0.0) << "a fixed clock never waits";
    EXPECT_EQ(app.Close(), 0);
    EXPECT_EQ(app.GetEngine(), nullptr);
    EXPECT_FALSE(app.RunFrame()) << "a closed loop runs nothing";
}

TEST(DesktopAppFrames, AQuitRequestEndsTheNextFrameAndAnUnknownSceneEndsWithCode2) {
    int builds = 0;
    platform::DesktopApp app(Headless(100));
    ASSERT_FALSE(app.Open(OneScene(&builds)).has_value());
    EXPECT_TRUE(app.RunFrame());
    app.RequestQuit();
    EXPECT_FALSE(app.RunFrame());
    EXPECT_EQ(app.Close(), 0);

    platform::CommandLine options = Headless(1);
    options.scene = "Missing";
    platform::DesktopApp missing(options);
    EXPECT_EQ(missing.Open(OneScene(&builds)), std::optional<int>(2));
    EXPECT_FALSE(missing.RunFrame());
}
