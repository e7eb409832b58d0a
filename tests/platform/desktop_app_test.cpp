// The program's frame loop driven one frame at a time, as a browser's animation-frame callback
// drives it.
#include "platform/sdl/desktop_app.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "support/png.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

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

namespace {

// A red square crossing a grey picture, one unit a second: each saved picture shows its moment.
class Crossing : public engine::Component {
public:
    void Update() override {
        const float t = float(GetEngine().Time().time);
        GetTransform().SetLocalPosition({-4.0f + t, 0, 0});
    }
};

void BuildCrossing(engine::Scene& scene) {
    engine::GameObject& cameraObject = engine::GameObject::Create(scene, "Main Camera");
    cameraObject.GetTransform().SetLocalPosition({0, 0, -10});
    cameraObject.Add<engine::Camera>([](engine::Camera& c) {
        c.orthographicSize = 5;  // 18 pixels a unit on a 320x180 picture
        c.backgroundColor = engine::Color(0.5f, 0.5f, 0.5f, 1);
    });
    engine::GameObject& square = engine::GameObject::Create(scene, "square");
    square.Add<engine::SpriteRenderer>([](engine::SpriteRenderer& s) {
        s.sprite = engine::Sprite{};
        s.size = {1, 1};
        s.color = engine::Color(1, 0, 0, 1);
    });
    square.Add<Crossing>();
}

// The middle of the red pixels' columns in the picture's middle row; -1 when there are none.
double RedColumn(const testing_support::Picture& picture) {
    double sum = 0;
    int count = 0;
    const int y = picture.height / 2;
    for (int x = 0; x < picture.width; ++x) {
        const testing_support::Rgba c = picture.At(x, y);
        if (c.r > 200 && c.g < 60 && c.b < 60) {
            sum += x;
            ++count;
        }
    }
    return count ? sum / count : -1;
}

}  // namespace

TEST(DesktopAppRecord, APictureEveryQuarterSecondOfGameTimeNamedInTimeOrder) {
    const testing_support::TempDir folder;
    platform::CommandLine options = Headless(1.0);
    options.record = folder.File("frames/run");  // made, parents and all
    platform::DesktopApp app(options);
    ASSERT_FALSE(app.Open({{"Crossing", BuildCrossing}}).has_value());
    while (app.RunFrame()) {
    }
    EXPECT_EQ(app.Close(), 0);

    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(options.record))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    // 0, 0.25, 0.5, 0.75 and 1 s.
    ASSERT_EQ(names.size(), 5u);
    double last = -1;
    for (size_t i = 0; i < names.size(); ++i) {
        std::string error;
        const auto picture =
            testing_support::ReadPng((std::filesystem::path(options.record) / names[i]).string(), &error);
        ASSERT_TRUE(picture) << names[i] << ": " << error;
        EXPECT_EQ(picture->width, 320);
        EXPECT_EQ(picture->height, 180);
        // Each picture is its own moment: the square a quarter unit (4.5 pixels) further on.
        const double column = RedColumn(*picture);
        ASSERT_GE(column, 0) << names[i];
        if (i > 0) {
            EXPECT_NEAR(column - last, 4.5, 1.0) << names[i - 1] << " to " << names[i];
        }
        last = column;
    }
}

TEST(DesktopAppRecord, AFolderThatCannotBeMadeEndsTheRunBeforeItStartsWithCode2) {
    const testing_support::TempDir folder;
    const std::string file = folder.File("a-file");
    std::ofstream(file) << "not a folder";
    for (const std::string& record : {file, file + "/below"}) {
        platform::CommandLine options = Headless(1.0);
        options.record = record;
        platform::DesktopApp app(options);
        int builds = 0;
        EXPECT_EQ(app.Open(OneScene(&builds)), std::optional<int>(2)) << record;
        EXPECT_EQ(builds, 0) << record;
        EXPECT_FALSE(app.RunFrame());
    }
}

TEST(DesktopAppSeed, TheSameSeedGivesTheSameRandomNumbersAndNoSeedDoesNot) {
    auto draws = [](std::optional<uint32_t> seed) {
        platform::CommandLine options = Headless(1.0);
        options.seed = seed;
        platform::DesktopApp app(options);
        int builds = 0;
        EXPECT_FALSE(app.Open(OneScene(&builds)).has_value());
        std::vector<int> out;
        for (int i = 0; i < 8; ++i) out.push_back(app.GetEngine()->Rng().Range(0, 1 << 30));
        app.Close();
        return out;
    };
    EXPECT_EQ(draws(7), draws(7));
    EXPECT_NE(draws(7), draws(8));
    EXPECT_NE(draws(std::nullopt), draws(std::nullopt)) << "an unseeded run must not repeat another";
}
