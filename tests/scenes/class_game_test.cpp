// A class on one screen: the "Třída" button of home chooses how many teams play, the teams take
// turns at the same hand and row with the team on turn at the top of the table, and the
// play-again screen shows every team's score and the winner. One team is the single player's game.
#include "bot/autoplay.h"
#include "engine/clipboard.h"
#include "engine/stores.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "game/app_texts.h"
#include "game/card_generator.h"
#include "game/class_button.h"
#include "game/class_teams.h"
#include "game/deck_catalog.h"
#include "game/deck_record.h"
#include "game/game_over.h"
#include "game/round/round.h"
#include "game/round/score_rules.h"
#include "game/round_narration.h"
#include "game/scene_names.h"
#include "game/score_system.h"
#include "game/share_result.h"
#include "game/team_board.h"
#include "scenes/harness.h"
#include "scenes/round_checks.h"
#include "scenes/round_screens.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using testing_support::FindOn;
using testing_support::GameApp;
using testing_support::PlayAgainShown;

namespace {

bool Shown(const engine::GameObject* object) { return object && object->ActiveInHierarchy(); }

std::string TextOf(const engine::Ref<engine::Text>& label) { return label ? label->text : "<none>"; }

bool StartsWith(const std::string& text, const std::string& start) { return text.rfind(start, 0) == 0; }

// The narration and the clipboard are the run's: the test leaves them as it found them.
struct Listening {
    std::vector<std::string> said;
    std::vector<std::string> copied;
    Listening() {
        RoundNarration::SetListener([this](const std::string& line) { said.push_back(line); });
        engine::Clipboard::SetWriter([this](const std::string& text) {
            copied.push_back(text);
            return true;
        });
    }
    ~Listening() {
        RoundNarration::SetListener({});
        engine::Clipboard::SetWriter({});
    }
};

// What a seeded bot round from home showed and logged.
struct Played {
    bool finished = false;
    std::vector<std::string> log;
    std::vector<RoundModel::Placement> history;
    std::vector<int> scores;          // the score canvas's, team by team, on the play-again screen
    std::vector<int> bannersSeen;     // the teams the banner named, each change once
    std::vector<std::string> faults;  // the first fault of a frame, if any
    std::vector<std::string> errors;  // error lines of the log
};

Played PlaySeededRound(GameApp& app, uint32_t seed) {
    Played played;
    app.Seed(seed);
    app.SetDeviceDate({2026, 6, 1});
    Bot::Autoplay bot({.errorChance = 0.3f});
    app.Start();
    for (int frame = 0; frame < 60 * 150 && !bot.Finished(); ++frame) {
        bot.BeforeFrame(app.Engine());
        app.Frames(1);
        const std::vector<std::string> faults = testing_support::RoundFaults(app.Engine());
        if (!faults.empty() && played.faults.empty())
            played.faults.push_back("frame " + std::to_string(frame) + ": " + faults.front());
        const TeamBoard* board = app.Engine().FindObjectOfType<TeamBoard>();
        if (board && Shown(board->banner.root.Get())) {
            const int team = board->scoreSystem->shownTeam;
            if (played.bannersSeen.empty() || played.bannersSeen.back() != team) played.bannersSeen.push_back(team);
            // The banner names the team whose score shows under it.
            if (TextOf(board->banner.name) != std::string(TeamBoard::kOnTurn) + ClassTeams::LookOf(team).upper)
                played.faults.push_back("the banner says " + TextOf(board->banner.name));
            // And the board shows that team larger than the others.
            for (int place = 0; place < board->scoreSystem->TeamCount(); ++place)
                if ((board->board[size_t(place)].root->GetTransform().LocalScale().x > 1) != (place == team))
                    played.faults.push_back("team " + std::to_string(place + 1) + " stands out on the board wrongly");
        }
    }
    played.finished = bot.Finished() && PlayAgainShown(app);
    if (const CardGenerator* dealer = FindOn<CardGenerator>(app, names::CardGenerator))
        if (const RoundModel::Round* round = dealer->CurrentRound()) played.history = round->History();
    if (const ScoreSystem* score = FindOn<ScoreSystem>(app, names::ScoreCanvas)) played.scores = score->TeamScores();
    for (const auto& entry : app.Log().Entries()) {
        played.log.push_back(entry.text);
        if (entry.level == engine::LogLevel::Error) played.errors.push_back(entry.text);
    }
    return played;
}

TEST(ClassGame, TheClassButtonGoesRoundTheTeamCountsAndKeepsTheChoice) {
    GameApp app;
    app.Start(names::HomeScene);
    app.Step(1.0);
    const ClassButton* button = FindOn<ClassButton>(app, ClassButton::kName);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(TextOf(button->label), "Třída");
    struct Step {
        int teams;
        const char* word;
        std::optional<std::string> kept;  // in the preferences
    } steps[] = {
        {2, "Třída: 2 týmy", "2"}, {3, "Třída: 3 týmy", "3"}, {4, "Třída: 4 týmy", "4"}, {1, "Třída", std::nullopt}};
    for (const Step& step : steps) {
        app.Click(ClassButton::kName);
        app.Step(0.2);
        EXPECT_EQ(ClassTeams::Count(), step.teams);
        EXPECT_EQ(TextOf(button->label), step.word);
        EXPECT_EQ(engine::Preferences::Current().Get(ClassTeams::kPreferenceKey), step.kept);
    }
}

TEST(ClassGame, AKeptCountIsReadAndOneThatIsNoCountIsOnePlayer) {
    struct Case {
        const char* kept;
        int teams;
    } cases[] = {{"3", 3}, {"1", 1}, {"9", 1}, {"0", 1}, {"dva", 1}, {"", 1}};
    for (const Case& c : cases) {
        GameApp::ResetRunState();
        engine::Preferences::Current().Set(ClassTeams::kPreferenceKey, c.kept);
        EXPECT_EQ(ClassTeams::Count(), c.teams) << '"' << c.kept << '"';
    }
    // The run's own count stands until a choice is made on home.
    GameApp::ResetRunState();
    engine::Preferences::Current().Set(ClassTeams::kPreferenceKey, "3");
    ClassTeams::SetForTheRun(2);
    EXPECT_EQ(ClassTeams::Count(), 2);
    EXPECT_EQ(engine::Preferences::Current().Get(ClassTeams::kPreferenceKey), "3");
    ClassTeams::Choose(4);
    EXPECT_EQ(ClassTeams::Count(), 4);
}

// The whole class game, as the bot plays it from home: turns alternate with every placement, right
// or wrong, the banner follows them, the scene's scores and streaks are the round's in every frame,
// and the play-again screen names the winner and shows both scores.
TEST(ClassGame, ASeededTwoTeamRoundEndsWithBothScoresOnThePlayAgainScreen) {
    ClassTeams::Choose(2);
    Listening listening;
    GameApp app;
    const Played played = PlaySeededRound(app, 7);
    ASSERT_TRUE(played.finished);
    EXPECT_TRUE(played.faults.empty()) << played.faults.front();

    // Every placement was the turn of the team after the one before it.
    int placements = 0, misses = 0;
    for (const RoundModel::Placement& p : played.history) {
        if (p.WasDealt()) continue;
        EXPECT_EQ(p.team, placements % 2) << "placement " << placements;
        ++placements;
        misses += p.right ? 0 : 1;
    }
    EXPECT_GE(placements, 5);
    EXPECT_GE(misses, 1) << "the seed gives a miss, which passes the turn as a right card does";
    ASSERT_GE(played.bannersSeen.size(), 2u);
    for (size_t i = 0; i < played.bannersSeen.size(); ++i) EXPECT_EQ(played.bannersSeen[i], int(i % 2));

    const GameOver* gameOver = FindOn<GameOver>(app, names::GameOverCanvas);
    ASSERT_NE(gameOver, nullptr);
    EXPECT_FALSE(Shown(gameOver->singleResult.Get()));
    EXPECT_TRUE(Shown(gameOver->teamsResult.Get()));
    ASSERT_EQ(played.scores.size(), 2u);
    EXPECT_EQ(TextOf(gameOver->winnersText), ClassTeams::ResultLine(RoundModel::Winners(played.scores)));
    for (int team = 0; team < ClassTeams::kMaxTeams; ++team) {
        const TeamBoard::Chip& chip = gameOver->teamScores[size_t(team)];
        EXPECT_EQ(Shown(chip.root.Get()), team < 2) << team;
        if (team >= 2) continue;
        EXPECT_EQ(TextOf(chip.name), ClassTeams::LookOf(team).name);
        EXPECT_EQ(TextOf(chip.score), std::to_string(played.scores[size_t(team)]));
        ASSERT_TRUE(chip.back);
        EXPECT_EQ(chip.back->color, ClassTeams::LookOf(team).color);
    }
    // No team is on turn once the round is over; the board of scores stays.
    const TeamBoard* board = app.Engine().FindObjectOfType<TeamBoard>();
    ASSERT_NE(board, nullptr);
    EXPECT_FALSE(Shown(board->banner.root.Get()));
    EXPECT_TRUE(Shown(board->board[0].root.Get()));
    EXPECT_TRUE(Shown(board->board[1].root.Get()));
    EXPECT_FALSE(Shown(board->board[2].root.Get()));
    for (int team : {0, 1}) EXPECT_EQ(board->board[size_t(team)].root->GetTransform().LocalScale().x, 1.0f);
    // The single player's best of the run and the deck's record are not a class's.
    EXPECT_EQ(ScoreConstants::lastHighscore, 0);
    EXPECT_EQ(DeckRecord::Read(AppTexts::deckId), 0);
    for (const std::string& line : played.errors) ADD_FAILURE() << line;

    // Said for a screen reader: each team as it comes up, with its own score (never as points won
    // or lost), and at the end every team's score and the winners.
    const std::vector<std::string>& said = listening.said;
    std::vector<std::string> turns;
    for (size_t i = 0; i < said.size(); ++i) {
        if (StartsWith(said[i], "Na řadě jsou ")) turns.push_back(said[i]);
        if (!StartsWith(said[i], "Plus ") && !StartsWith(said[i], "Mínus ") && !StartsWith(said[i], "Bez bodů"))
            continue;
        ASSERT_GT(i, 0u);
        EXPECT_TRUE(StartsWith(said[i - 1], "Správně! ") || StartsWith(said[i - 1], "Špatně. "))
            << "'" << said[i] << "' came after '" << said[i - 1] << "'";
    }
    ASSERT_EQ(turns.size(), played.bannersSeen.size());
    EXPECT_EQ(turns.front(), "Na řadě jsou Červení, mají 0 bodů.");
    EXPECT_TRUE(StartsWith(turns[1], "Na řadě jsou Modří, mají ")) << turns[1];
    ASSERT_FALSE(said.empty());
    EXPECT_EQ(said.back(), "Hurá! Konec kola! " + ShareResult::TeamsResult(played.scores));

    // The result copied from the play-again screen is the class's.
    app.Click("CopyResultButton");
    app.Frames(2);
    EXPECT_EQ(listening.copied,
              std::vector<std::string>{ShareResult::TeamsLine(DeckCatalog::NameOf(AppTexts::deckId), played.scores)});
}

// One team, whether never chosen or chosen back after the others, is the single player's game:
// the same deal, moves, points and log lines, with nothing of the teams on the screen.
TEST(ClassGame, OneTeamIsTheSinglePlayersGame) {
    Played never;
    {
        GameApp fresh;
        never = PlaySeededRound(fresh, 3);
        ASSERT_TRUE(never.finished);
        EXPECT_TRUE(never.faults.empty()) << never.faults.front();
        EXPECT_TRUE(never.bannersSeen.empty());
        const ScoreSystem* score = FindOn<ScoreSystem>(fresh, names::ScoreCanvas);
        const GameOver* gameOver = FindOn<GameOver>(fresh, names::GameOverCanvas);
        const TeamBoard* board = fresh.Engine().FindObjectOfType<TeamBoard>();
        ASSERT_TRUE(score && gameOver && board);
        EXPECT_EQ(score->TeamCount(), 1);
        EXPECT_TRUE(Shown(gameOver->singleResult.Get()));
        EXPECT_FALSE(Shown(gameOver->teamsResult.Get()));
        for (const TeamBoard::Chip& chip : board->board) EXPECT_FALSE(Shown(chip.root.Get()));
        EXPECT_TRUE(Shown(board->singlePlayerDisplays[0].Get())) << "the caption SKÓRE";
        EXPECT_EQ(ScoreConstants::lastHighscore, score->currentScore);
    }

    GameApp::ResetRunState();
    for (int teams : {2, 3, 4, 1}) ClassTeams::Choose(teams);
    GameApp chosen;
    const Played back = PlaySeededRound(chosen, 3);
    ASSERT_TRUE(back.finished);
    EXPECT_EQ(back.log, never.log);
    ASSERT_EQ(back.history.size(), never.history.size());
    for (size_t i = 0; i < back.history.size(); ++i) {
        EXPECT_EQ(back.history[i].card, never.history[i].card) << i;
        EXPECT_EQ(back.history[i].gap, never.history[i].gap) << i;
        EXPECT_EQ(back.history[i].score, never.history[i].score) << i;
        EXPECT_EQ(back.history[i].team, 0) << i;
    }
    EXPECT_EQ(back.scores, never.scores);
}

}  // namespace
