// Many seeded bot rounds in a row in one run: every frame as it should be, no error, and every
// round starting from what the first ones started from, so nothing is left behind by a round.
// `make test` plays a short soak; `make soak` plays 200 rounds under the sanitizers, where a leak
// fails the run at its end (DEJINY_SOAK_ROUNDS sets the number).
#include "bot/autoplay.h"
#include "engine/animator.h"
#include "engine/audio.h"
#include "engine/physics2d.h"
#include "engine/render/camera.h"
#include "engine/render/renderable.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/tween.h"
#include "game/app_texts.h"
#include "game/order_checker.h"
#include "game/scene_names.h"
#include "scenes/harness.h"
#include "scenes/round_checks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <string>
#include <vector>

using testing_support::GameApp;

namespace {

constexpr int kDefaultRounds = 10;

int SoakRounds() {
    const char* text = std::getenv("DEJINY_SOAK_ROUNDS");
    if (!text || !*text) return kDefaultRounds;
    int rounds = 0;
    const auto [end, error] = std::from_chars(text, text + std::char_traits<char>::length(text), rounds);
    if (error != std::errc() || *end != '\0' || rounds < 1) {
        ADD_FAILURE() << "DEJINY_SOAK_ROUNDS must be a number of rounds, 1 or more, not \"" << text << "\"";
        return kDefaultRounds;
    }
    return rounds;
}

// What the engine holds as a round begins: the same for every round once the run is warm.
struct Holdings {
    size_t components = 0, renderables = 0, cameras = 0, colliders = 0, routines = 0, tweens = 0, animators = 0,
           voices = 0;
    bool operator==(const Holdings&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Holdings& h) {
    return out << "components " << h.components << ", renderables " << h.renderables << ", cameras " << h.cameras
               << ", colliders " << h.colliders << ", routines " << h.routines << ", tweens " << h.tweens
               << ", animators " << h.animators << ", voices " << h.voices;
}

Holdings HoldingsOf(engine::Engine& engine) {
    return {engine.FindObjectsOfType<engine::Component>(true).size(),
            engine.Render().Renderables().Size(),
            engine.Render().Cameras().Size(),
            engine.Physics().ColliderCount(),
            engine.RunningRoutineCount(),
            engine.Tweens().RunningCount(),
            engine.Animation().AnimatorCount(),
            engine.Audio().VoiceCount()};
}

TEST(Soak, SeededBotRoundsInARowLeaveNothingBehind) {
    const int rounds = SoakRounds();
    GameApp app;
    app.Seed(77);
    app.SetDeviceDate({2026, 6, 1});
    Bot::Autoplay bot({.errorChance = 0.25f, .rounds = rounds});
    app.Start();

    std::vector<Holdings> atStart;  // one per round, on its first frame
    const engine::GameObject* row = nullptr;
    const long frameLimit = long(rounds) * 120L * 60L;  // two minutes of game time a round
    long frame = 0;
    size_t mostPicturesHeld = 0;
    for (; frame < frameLimit && !bot.Finished(); ++frame) {
        bot.BeforeFrame(app.Engine());
        app.Frames(1);
        mostPicturesHeld = std::max(mostPicturesHeld, engine::Textures::Shared().held);
        const std::vector<std::string> faults = testing_support::RoundFaults(app.Engine());
        ASSERT_TRUE(faults.empty()) << "round " << atStart.size() << ", frame " << frame << ": " << faults.front();
        const engine::GameObject* now = app.Find(names::OrderChecker);
        if (now && now != row) {
            row = now;
            atStart.push_back(HoldingsOf(app.Engine()));
        }
    }
    ASSERT_TRUE(bot.Finished()) << bot.Stats().roundsPlayed << " of " << rounds << " rounds played in " << frame / 60
                                << " s of game time";
    EXPECT_EQ(bot.Stats().roundsPlayed, rounds);
    ASSERT_EQ(int(atStart.size()), rounds);

    for (const auto& entry : app.Log().Entries()) ASSERT_NE(entry.level, engine::LogLevel::Error) << entry.text;

    // The first round warms what lasts for the run (the music, the application root); from the
    // second on, each round starts from the same holdings.
    for (size_t i = 2; i < atStart.size(); ++i) EXPECT_EQ(atStart[i], atStart[1]) << "round " << i + 1;
    // Pictures and glyph pages are kept for the run, as caches: at most one per card picture and
    // a few for the rest.
    EXPECT_LE(engine::Textures::Count(), AppTexts::cardValues.size() + 64);
    // The deck's pictures are held by the round that shows them and let go with it, so a run
    // keeps those of about one round (two while the next one loads) and the idle ones that fit
    // their budget, not every picture it has shown.
    EXPECT_LE(mostPicturesHeld, 40u);
    EXPECT_GT(engine::Textures::Shared().freed, 0u) << "the deck's pictures are let go once shown";
    app.Frames(1);
    EXPECT_LE(engine::Textures::Shared().idleBytes, engine::Textures::IdleBudget());
}

}  // namespace
