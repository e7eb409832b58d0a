// Rounds played from the home scene by the autoplay bot, through the pointer alone, with what
// must hold checked in every frame.
#include "bot/autoplay.h"
#include "engine/ui/text.h"
#include "game/card.h"
#include "game/detail_canvas.h"
#include "game/game_over.h"
#include "game/order_checker.h"
#include "game/scene_names.h"
#include "game/score_system.h"
#include "scenes/harness.h"
#include "scenes/round_checks.h"
#include "scenes/round_screens.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using testing_support::DetailsShown;
using testing_support::FindOn;
using testing_support::GameApp;
using testing_support::PlayAgainShown;

namespace {

bool WrongCardInTheRow(GameApp& app) {
    const OrderChecker* row = FindOn<OrderChecker>(app, names::OrderChecker);
    const engine::Transform* container = row ? row->RowContainer() : nullptr;
    if (!container) return false;
    for (int i = 0; i < container->ChildCount(); ++i) {
        const Card* card = container->GetChild(i)->GetGameObject().GetComponent<Card>();
        if (card && card->cardState == Card::CardState::Destroyed) return true;
    }
    return false;
}

// What one round showed, as the frames went by.
struct RoundSeen {
    const engine::GameObject* row = nullptr;  // the round's row object, which a reload replaces
    int bestShownAtStart = -1;                // the best score the score canvas shows
    bool bestDisplayShown = false;
    int score = -1;  // when the play-again screen came
    bool wrongCard = false;
    bool details = false;
};

TEST(BotRounds, TwoRoundsFromHomeKeepRowDeckAndScoreInStepInEveryFrame) {
    GameApp app;
    app.Seed(2024);
    app.SetDeviceDate({2026, 6, 1});
    Bot::Autoplay bot({.errorChance = 0.3f, .rounds = 2, .detailsChance = 0.12f, .rowLookChance = 0.12f});
    app.Start();

    std::vector<std::string> scenes;
    std::vector<RoundSeen> rounds;
    constexpr int kFrameLimit = 60 * 300;  // five minutes of game time
    int frame = 0;
    for (; frame < kFrameLimit && !bot.Finished(); ++frame) {
        bot.BeforeFrame(app.Engine());
        app.Frames(1);
        if (scenes.empty() || scenes.back() != app.ActiveScene()) scenes.push_back(app.ActiveScene());

        const std::vector<std::string> faults = testing_support::RoundFaults(app.Engine());
        ASSERT_TRUE(faults.empty()) << "frame " << frame << " (round " << rounds.size() << "): " << faults.front()
                                    << (faults.size() > 1 ? " (and " + std::to_string(faults.size() - 1) + " more)"
                                                          : "");

        const OrderChecker* row = FindOn<OrderChecker>(app, names::OrderChecker);
        const ScoreSystem* score = FindOn<ScoreSystem>(app, names::ScoreCanvas);
        if (!row || !score) continue;
        if (rounds.empty() || rounds.back().row != &row->GetGameObject()) rounds.push_back({&row->GetGameObject()});
        RoundSeen& round = rounds.back();
        if (round.bestShownAtStart < 0 && score->HasStarted()) {
            round.bestShownAtStart = score->highScore;
            const engine::Text* best = score->highScoreText.Get();
            round.bestDisplayShown = best && best->GetTransform().Parent() &&
                                     best->GetTransform().Parent()->GetGameObject().ActiveInHierarchy();
        }
        round.wrongCard = round.wrongCard || WrongCardInTheRow(app);
        round.details = round.details || DetailsShown(app);
        if (round.score < 0 && PlayAgainShown(app)) round.score = score->currentScore;
    }
    ASSERT_TRUE(bot.Finished()) << "two rounds were not played in " << frame / 60 << " s of game time; rounds seen "
                                << rounds.size();

    // The intro, home, then the game, then the game again (a fresh load for the second round).
    EXPECT_EQ(scenes, (std::vector<std::string>{names::StartScene, names::HomeScene, names::GameScene}))
        << "the reload of the game scene keeps its name";
    ASSERT_EQ(rounds.size(), 2u);
    EXPECT_NE(rounds[0].row, rounds[1].row);
    for (const RoundSeen& round : rounds) EXPECT_GE(round.score, 0) << "every round reached the play-again screen";

    // The first round of a run shows no best score; the second shows the first round's.
    EXPECT_EQ(rounds[0].bestShownAtStart, 0);
    EXPECT_FALSE(rounds[0].bestDisplayShown);
    EXPECT_EQ(rounds[1].bestShownAtStart, rounds[0].score);
    EXPECT_EQ(rounds[1].bestDisplayShown, rounds[0].score > 0);
    EXPECT_EQ(ScoreConstants::lastHighscore, std::max(rounds[0].score, rounds[1].score));

    // The bot played as a child does: right and wrong cards, a detail screen, the row dragged.
    const Bot::AutoplayStats& stats = bot.Stats();
    EXPECT_EQ(stats.roundsPlayed, 2);
    EXPECT_GE(stats.placements, 10);
    EXPECT_GE(stats.aimedWrong, 1);
    EXPECT_TRUE(rounds[0].wrongCard || rounds[1].wrongCard) << "no wrong card was ever seen leaving the row";
    EXPECT_GE(stats.detailScreens, 1);
    EXPECT_TRUE(rounds[0].details || rounds[1].details);
    EXPECT_GE(stats.rowDrags, 1);

    for (const auto& entry : app.Log().Entries()) EXPECT_NE(entry.level, engine::LogLevel::Error) << entry.text;

    // After its last round the bot stays on the play-again screen.
    for (int i = 0; i < 5 * 60; ++i) {
        bot.BeforeFrame(app.Engine());
        app.Frames(1);
    }
    EXPECT_TRUE(PlayAgainShown(app));
    EXPECT_EQ(FindOn<OrderChecker>(app, names::OrderChecker)->GetGameObject().Name(), names::OrderChecker);
    EXPECT_EQ(&FindOn<OrderChecker>(app, names::OrderChecker)->GetGameObject(), rounds[1].row);
}

// The same seed gives the same game, the bot's choices included; another seed another game.
TEST(BotRounds, ASeedReplaysTheWholeRound) {
    auto play = [](uint32_t seed) {
        GameApp::ResetRunState();
        GameApp app;
        app.Seed(seed);
        app.SetDeviceDate({2026, 6, 1});
        Bot::Autoplay bot;
        app.Start();
        std::vector<int> years;  // the row as the round ends
        for (int frame = 0; frame < 60 * 120 && !bot.Finished(); ++frame) {
            bot.BeforeFrame(app.Engine());
            app.Frames(1);
        }
        EXPECT_TRUE(bot.Finished());
        if (const OrderChecker* row = FindOn<OrderChecker>(app, names::OrderChecker)) years = row->addedCardsValues;
        const ScoreSystem* score = FindOn<ScoreSystem>(app, names::ScoreCanvas);
        years.push_back(score ? score->currentScore : -1);
        years.push_back(int(app.Engine().Time().frameCount));
        return years;
    };
    const std::vector<int> first = play(5);
    EXPECT_EQ(play(5), first);
    EXPECT_NE(play(6), first);
}

}  // namespace
