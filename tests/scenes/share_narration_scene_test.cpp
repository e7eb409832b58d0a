// A round played by the bot with someone listening to the narration, then the result copied from
// the play-again screen: what is said follows the round's own record, and the copied line is the
// one the screen's numbers and the chosen deck give.
#include "bot/autoplay.h"
#include "engine/clipboard.h"
#include "engine/ui/text.h"
#include "game/app_texts.h"
#include "game/card_generator.h"
#include "game/deck_catalog.h"
#include "game/game_over.h"
#include "game/order_checker.h"
#include "game/round_narration.h"
#include "game/scene_names.h"
#include "game/score_system.h"
#include "game/share_result.h"
#include "scenes/harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using testing_support::GameApp;

namespace {

bool StartsWith(const std::string& text, const std::string& start) { return text.rfind(start, 0) == 0; }

int CountStarting(const std::vector<std::string>& lines, const std::string& start) {
    return int(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return StartsWith(l, start); }));
}

// Listeners and the clipboard are the run's: each test leaves them as it found them.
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

TEST(ShareAndNarration, ABotRoundIsSaidCardByCardAndItsResultIsCopiedFromThePlayAgainScreen) {
    Listening listening;
    GameApp app;
    app.Seed(77);
    app.SetDeviceDate({2026, 6, 1});
    Bot::Autoplay bot({.errorChance = 0.35f, .rounds = 1});
    app.Start();
    const auto playAgainShown = [&] {
        const engine::GameObject* canvas = app.Find(names::GameOverCanvas);
        const GameOver* over = canvas ? canvas->GetComponent<GameOver>() : nullptr;
        return over && over->playAgainScreen && over->playAgainScreen->ActiveInHierarchy();
    };
    int frame = 0;
    for (; frame < 60 * 300 && !playAgainShown(); ++frame) {
        bot.BeforeFrame(app.Engine());
        app.Frames(1);
    }
    ASSERT_TRUE(playAgainShown()) << "no play-again screen after " << frame << " frames";
    app.Frames(30);

    const CardGenerator* dealer = app.Engine().FindObjectOfType<CardGenerator>();
    ASSERT_NE(dealer, nullptr);
    const RoundModel::Round* round = dealer->CurrentRound();
    ASSERT_NE(round, nullptr);
    int right = 0, wrong = 0, dealt = 0;
    for (size_t i = 1; i < round->History().size(); ++i) {  // the first is the opening card on the table
        const RoundModel::Placement& p = round->History()[i];
        (p.WasDealt() ? dealt : p.right ? right : wrong)++;
    }
    const std::vector<std::string>& said = listening.said;
    ASSERT_GT(wrong, 0) << "the seed should give a round with a miss";
    EXPECT_EQ(CountStarting(said, "Správně! "), right);
    EXPECT_EQ(CountStarting(said, "Špatně. "), wrong);
    EXPECT_EQ(CountStarting(said, "Hra přidala do řady kartu "), dealt);
    // Every card played was taken first, and was over a gap before it was let go.
    EXPECT_GE(CountStarting(said, "Držíš kartu „"), right + wrong);
    const int gaps = CountStarting(said, "Mezi roky ") + CountStarting(said, "Na začátek řady") +
                     CountStarting(said, "Na konec řady");
    EXPECT_GE(gaps, right + wrong);
    // Each line that judges a card follows the gap it was let go at, and before the next card is taken.
    for (size_t i = 0; i < said.size(); ++i) {
        if (!StartsWith(said[i], "Správně! ") && !StartsWith(said[i], "Špatně. ")) continue;
        ASSERT_GT(i, 0u);
        const std::string& before = said[i - 1];
        EXPECT_TRUE(StartsWith(before, "Mezi roky") || StartsWith(before, "Na začátek") ||
                    StartsWith(before, "Na konec"))
            << "'" << said[i] << "' came after '" << before << "'";
        // The points follow at once: a right card scores, a miss costs what is left to lose.
        ASSERT_LT(i + 1, said.size());
        const std::string& after = said[i + 1];
        if (StartsWith(said[i], "Správně! "))
            EXPECT_TRUE(StartsWith(after, "Plus ")) << after;
        else
            EXPECT_TRUE(StartsWith(after, "Mínus ") || StartsWith(after, "Bez bodů, celkem 0 bodů.")) << after;
    }
    const ScoreSystem* score = app.Find(names::ScoreCanvas)->GetComponent<ScoreSystem>();
    const std::string points = ShareResult::Count(score->currentScore, "bod", "body", "bodů");
    ASSERT_FALSE(said.empty());
    EXPECT_TRUE(StartsWith(said.back(), "Hurá! Konec kola! " + points + ", ")) << said.back();
    EXPECT_EQ(CountStarting(said, "Hurá! Konec kola!"), 1);
    // The last points line's total is the score on the screen.
    const auto lastPoints = std::find_if(said.rbegin(), said.rend(), [](const std::string& l) {
        return StartsWith(l, "Plus ") || StartsWith(l, "Mínus ") || StartsWith(l, "Bez bodů");
    });
    ASSERT_NE(lastPoints, said.rend());
    EXPECT_NE(lastPoints->find("celkem " + points + "."), std::string::npos) << *lastPoints;

    // The copy button on the play-again screen, pressed as a player does.
    const engine::GameObject* canvas = app.Find(names::GameOverCanvas);
    const ShareResult* share = canvas->GetComponent<ShareResult>();
    ASSERT_NE(share, nullptr);
    EXPECT_EQ(share->copyLabel->text, ShareResult::kCopy);
    app.Click("CopyResultButton");
    app.Frames(2);
    const RoundTally tally = ShareResult::Tally(round->History());
    EXPECT_EQ(tally.rightCards, right);
    const std::string line = "Dějiny v kartách – " + DeckCatalog::NameOf(AppTexts::deckId) + ": " + points + ", " +
                             ShareResult::Count(right, "karta", "karty", "karet") + " správně, nejdelší série " +
                             std::to_string(tally.longestStreak);
    EXPECT_EQ(listening.copied, std::vector<std::string>{line});
    EXPECT_EQ(share->copyLabel->text, ShareResult::kCopied);
    // The word comes back after a moment, for the next press.
    app.Step(3.0);
    EXPECT_EQ(share->copyLabel->text, ShareResult::kCopy);
}

TEST(ShareAndNarration, WithoutAClipboardThePressSaysItCouldNotCopy) {
    RoundNarration::SetListener({});
    engine::Clipboard::SetWriter({});
    GameApp app;
    app.Start(names::GameScene);
    app.Frames(5);
    engine::GameObject* canvas = app.Find(names::GameOverCanvas);
    ASSERT_NE(canvas, nullptr);
    ShareResult* share = canvas->GetComponent<ShareResult>();
    ASSERT_NE(share, nullptr);
    canvas->GetComponent<GameOver>()->ShowPlayAgainScreen();
    app.Frames(2);
    app.Click("CopyResultButton");
    app.Frames(2);
    EXPECT_EQ(share->copyLabel->text, ShareResult::kNotCopied);
}

}  // namespace
