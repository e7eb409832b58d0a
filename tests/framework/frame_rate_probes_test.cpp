// The frame-rate probes on frames of chosen lengths: where the line between slow and fast lies,
// when the probe gives up the camera's effects, and what the developer's label shows when.
#include "halvorn/diagnostics/frame_rate_probes.h"

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/render/camera.h"
#include "engine/render/post_processing.h"
#include "engine/ui/text.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

using Halvorn::Diagnostics::FPSChecker;
using Halvorn::Diagnostics::FPSInfo;
using Halvorn::Diagnostics::FrameRateSample;

namespace {

// Frame lengths whose rates truncate without doubt: 1/0.0495 = 20.2, 1/0.0475 = 21.05 and
// 1/0.016 = 62.5. (An exact 1/60 s, stored as a float, is a hair longer and gives 59.)
constexpr double k20Fps = 0.0495;
constexpr double k21Fps = 0.0475;
constexpr double k62Fps = 0.016;

std::vector<double> Repeat(double frame, int count) { return std::vector<double>(size_t(count), frame); }

// A main camera (with or without effects), another camera with effects, and the probes added.
class Bench {
public:
    explicit Bench(bool cameraHasEffects = true) {
        engine::BuildScope scope(engine);
        engine::GameObject& cam = engine.CreateObject("Main Camera");
        cam.SetTag("MainCamera");
        cam.AddComponent<engine::Camera>();
        if (cameraHasEffects) effects = &cam.AddComponent<engine::PostProcessing>();
        // Another camera's effects are none of the probe's business.
        engine::GameObject& other = engine.CreateObject("Minimap");
        other.AddComponent<engine::Camera>().depth = 1;
        otherEffects = &other.AddComponent<engine::PostProcessing>();
    }

    FPSInfo& AddInfo(bool initialFPS) {
        engine::BuildScope scope(engine);
        engine::GameObject& object = engine.CreateObject("FPSInfo");
        label = &object.AddComponent<engine::Text>();
        return object.Add<FPSInfo>([&](FPSInfo& info) { info.initialFPS = initialFPS; });
    }
    void AddChecker() { engine.CreateObject("FPSChecker").AddComponent<FPSChecker>(); }

    // Runs frames of the given lengths, noting every new text of the label and when it came.
    void Run(const std::vector<double>& frames) {
        for (double f : frames) Frame(f);
    }
    void Frame(double length) {
        engine.Step(length);
        if (label && label->text != lastText) {
            lastText = label->text;
            shown.push_back(lastText);
            shownAt.push_back(engine.Time().time);
        }
        effectsOnAfterFrame.push_back(!effects || effects->Enabled());
    }
    // Frames of one length until the label has shown `count` texts (at most `limit` frames).
    void RunUntilShown(double length, size_t count, int limit = 1000) {
        for (int i = 0; i < limit && shown.size() < count; ++i) Frame(length);
    }
    bool EffectsOn() const { return effects && effects->Enabled(); }

    engine::Engine engine;
    engine::PostProcessing* effects = nullptr;
    engine::PostProcessing* otherEffects = nullptr;
    engine::Text* label = nullptr;
    std::string lastText;
    std::vector<std::string> shown;
    std::vector<double> shownAt;
    std::vector<bool> effectsOnAfterFrame;
};

TEST(FrameRateProbes, ASampleIsTheTruncatedRateOfTheRealFrameTime) {
    Bench bench;
    engine::Engine& engine = bench.engine;
    struct Case {
        double frame;
        int rate;
    };
    const Case cases[] = {
        {0.06, 16},
        {k20Fps, 20},
        {k21Fps, 21},
        {k62Fps, 62},
        {1.0 / 60.0, 59},
        {0.5, 2},
        {3.0, 0},
        // A frame of no length is as fast as it gets, not a division by zero.
        {0.0, INT_MAX},
        {1e-12, INT_MAX},
    };
    for (const Case& c : cases) {
        engine.Step(c.frame);
        EXPECT_EQ(FrameRateSample(), c.rate) << c.frame;
    }
    // The game's time scale does not come into it.
    engine.Time().timeScale = 0.25f;
    engine.Step(0.06);
    EXPECT_EQ(FrameRateSample(), 16);
}

TEST(FrameRateProbes, TwentyFramesASecondCountAsSlowAndTwentyOnePasses) {
    struct Case {
        double frame;
        std::vector<std::string> labels;
        bool effectsStayOn;
    };
    const Case cases[] = {
        {k20Fps, {"20, i: 0", "20, i: 1", "20, i: 2"}, false},
        {k21Fps, {"21, i: 0"}, true},
        {k62Fps, {"62, i: 0"}, true},
        {0.19, {"5, i: 0", "5, i: 1", "5, i: 2"}, false},
    };
    for (const Case& c : cases) {
        Bench probes;
        probes.AddInfo(true);
        probes.Run(Repeat(c.frame, int(3.0 / c.frame)));
        EXPECT_EQ(probes.shown, c.labels) << c.frame;
        EXPECT_EQ(probes.EffectsOn(), c.effectsStayOn) << c.frame;
        EXPECT_TRUE(probes.otherEffects->Enabled()) << c.frame;
    }
}

TEST(FrameRateProbes, TheCheckerGivesUpTheEffectsAfterThreeSlowSamplesInARowOnly) {
    // Slow, slow, then a fast frame as the third sample is taken: the device passes.
    {
        Bench probes;
        probes.AddChecker();
        probes.AddInfo(true);  // shows the same probe's samples
        probes.RunUntilShown(k20Fps, 2);
        probes.RunUntilShown(k62Fps, 3);
        probes.Run(Repeat(k20Fps, 200));
        ASSERT_EQ(probes.shown.size(), 3u);
        EXPECT_EQ(probes.shown.back(), "62, i: 2");
        EXPECT_TRUE(probes.EffectsOn()) << "two slow samples and a fast one keep the effects";
    }
    // Three slow ones: off, and only as the third is taken.
    {
        Bench probes;
        probes.AddChecker();
        probes.AddInfo(true);
        probes.Run(Repeat(k20Fps, 100));
        ASSERT_EQ(probes.shown.size(), 3u);
        EXPECT_EQ(probes.shown.back(), "20, i: 2");
        EXPECT_FALSE(probes.EffectsOn());
        // The samples come 0.2 s apart.
        EXPECT_NEAR(probes.shownAt[1] - probes.shownAt[0], 0.2, k20Fps);
        EXPECT_NEAR(probes.shownAt[2] - probes.shownAt[1], 0.2, k20Fps);
        // Off from the frame of the third sample on, and on until then.
        size_t firstOff = 0;
        while (firstOff < probes.effectsOnAfterFrame.size() && probes.effectsOnAfterFrame[firstOff]) ++firstOff;
        ASSERT_LT(firstOff, probes.effectsOnAfterFrame.size());
        EXPECT_NEAR(double(firstOff) * k20Fps, probes.shownAt[2], 1e-6);
        // Frames that speed up later do not bring them back: the probe has ended.
        probes.Run(Repeat(k62Fps, 120));
        EXPECT_FALSE(probes.EffectsOn());
    }
    // The checker alone does the same.
    {
        Bench probes;
        probes.AddChecker();
        probes.Run(Repeat(k20Fps, 100));
        EXPECT_FALSE(probes.EffectsOn());
        EXPECT_TRUE(probes.otherEffects->Enabled());
    }
}

TEST(FrameRateProbes, AMainCameraWithoutEffectsIsLeftAlone) {
    Bench probes(false);
    probes.AddChecker();
    probes.AddInfo(true);
    probes.Run(Repeat(k20Fps, 100));
    ASSERT_FALSE(probes.shown.empty());
    EXPECT_EQ(probes.shown.back(), "20, i: 2") << "the probe ran to its end";
    const engine::Camera* main = engine::Camera::Main();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->GetPostProcessing(), nullptr);
    EXPECT_TRUE(main->Enabled());
    EXPECT_TRUE(probes.otherEffects->Enabled()) << "not the main camera's, so not switched off";
}

TEST(FrameRateProbes, TheContinuousDisplayShowsItsFirstValueAfterAThirdOfASecondAndGoesOn) {
    Bench b;
    b.AddInfo(false);
    auto Run = [&](const std::vector<double>& frames) { b.Run(frames); };
    const std::vector<std::string>& shown = b.shown;
    Run(Repeat(k62Fps, 19));  // the last one begins at 0.288 s
    EXPECT_TRUE(shown.empty()) << "nothing at once: " << (shown.empty() ? "" : shown.front());
    Run(Repeat(k62Fps, 3));
    ASSERT_EQ(shown, std::vector<std::string>{"62"});
    EXPECT_NEAR(b.shownAt[0], 0.3, k62Fps);

    // It follows the frame rate for as long as it lives, and leaves the effects alone.
    Run(Repeat(0.04, 60));
    EXPECT_EQ(b.lastText, "25");
    Run(Repeat(k20Fps, 200));
    EXPECT_EQ(b.lastText, "20");
    EXPECT_TRUE(b.EffectsOn());
}

// Without its label the display has nothing to show, says so once, and its probe still does the
// probe's work: a slow device still loses the camera's effects.
TEST(FrameRateProbes, ALabelMissingFromTheObjectIsReportedOnceAndTheProbeStillRuns) {
    for (const bool initialFPS : {false, true}) {
        SCOPED_TRACE(initialFPS ? "the start-up probe" : "the continuous display");
        engine::CaptureSink log;
        Bench b;
        b.engine.CreateObject("FPSInfo").Add<FPSInfo>([&](FPSInfo& info) { info.initialFPS = initialFPS; });
        b.Run(Repeat(k20Fps, 100));
        size_t reports = 0;
        for (const auto& e : log.Entries()) {
            const bool report = e.text.find("FPSInfo on FPSInfo has no text label") != std::string::npos;
            reports += report ? 1 : 0;
            if (report) {
                EXPECT_EQ(e.level, engine::LogLevel::Error);
            }
        }
        EXPECT_EQ(reports, 1u);
        EXPECT_EQ(b.EffectsOn(), !initialFPS) << "only the start-up probe gives up the effects";
        EXPECT_TRUE(b.otherEffects->Enabled());
    }
}

}  // namespace
