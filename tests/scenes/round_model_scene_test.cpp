// A drag in "2 Game" ends in the round's Place: what the child does is recorded by the round, and
// the scene shows the round's verdict, points and deals.
#include "game/card.h"
#include "game/card_generator.h"
#include "game/order_checker.h"
#include "game/round/round.h"
#include "game/score_system.h"
#include "scenes/harness.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

using testing_support::GameApp;

namespace {

class RoundInTheScene : public ::testing::Test {
protected:
    void SetUp() override {
        app.Seed(7);
        app.SetDeviceDate({2026, 5, 1});
        app.Start("2 Game");
        app.Step(2.0);
        ASSERT_NE(Dealer().CurrentRound(), nullptr);
    }
    OrderChecker& Row() { return *app.Find("OrderChecker")->GetComponent<OrderChecker>(); }
    CardGenerator& Dealer() { return *app.Find("CardGenerator")->GetComponent<CardGenerator>(); }
    const RoundModel::Round& TheRound() { return *Dealer().CurrentRound(); }
    engine::Transform& Container() { return *Row().RowContainer(); }
    Card& HandCard(int i) {
        return *app.Find("Hand")->GetTransform().GetChild(i)->GetGameObject().GetComponent<Card>();
    }
    engine::Vector3 GapPoint(int p) {
        return (Container().GetChild(p)->Position() + Container().GetChild(p + 1)->Position()) / 2.0f;
    }
    // Carries a hand card to the gap after row child `p` and lets go there.
    void PlayAfter(Card& card, int p) {
        const engine::Vector2 from = app.ScreenPointOf(card.GetTransform().Position());
        const engine::Vector2 to = app.ScreenPointOf(GapPoint(p));
        app.PointerDown(from);
        for (int i = 1; i <= 20; ++i) app.PointerMove(from + (to - from) * (float(i) / 20));
        for (int i = 0; i < 40; ++i) app.PointerMove(to);
        ASSERT_EQ(Row().cursorIdForNewPotentialCard, p);
        app.PointerUp(to);
    }
    void WaitUntilIdle() {
        for (int i = 0; i < 600 && Row().isInMovement; ++i) app.Frames(1);
    }
    // The first hand card and a gap of the round's row where it fits or does not; the gap's row
    // child, as the cursor counts (the round's row has no markers).
    std::optional<std::pair<int, int>> HandCardAndGap(bool right) {
        const RoundModel::Round& round = TheRound();
        for (int slot = 0; slot < int(round.Hand().size()); ++slot) {
            const std::vector<int> gaps = round.RightGapsFor(slot);
            for (int gap = 0; gap <= int(round.Row().size()); ++gap)
                if ((std::find(gaps.begin(), gaps.end(), gap) != gaps.end()) == right)
                    return std::pair{round.Hand()[size_t(slot)], gap};
        }
        return std::nullopt;
    }
    Card& HandCardOf(int number) {
        engine::Transform& hand = app.Find("Hand")->GetTransform();
        for (int i = 0; i < hand.ChildCount(); ++i)
            if (HandCard(i).CardIndex == number) return HandCard(i);
        return HandCard(0);
    }

    GameApp app;
};

TEST_F(RoundInTheScene, EachCardLetGoIsPlacedByTheRoundAndTheSceneShowsItsAnswer) {
    const size_t before = TheRound().History().size();
    const auto right = HandCardAndGap(true);
    ASSERT_TRUE(right.has_value());
    PlayAfter(HandCardOf(right->first), right->second);
    ASSERT_EQ(TheRound().History().size(), before + 1);
    const RoundModel::Placement& placed = TheRound().History().back();
    EXPECT_EQ(placed.card, right->first);
    EXPECT_EQ(placed.gap, right->second);
    EXPECT_TRUE(placed.right);
    EXPECT_EQ(placed.streak, 1);
    EXPECT_EQ(placed.points, 10);
    EXPECT_EQ(app.Find("Canvas_Score")->GetComponent<ScoreSystem>()->currentScore, TheRound().Score());
    // The card the round deals into the row follows 1.35 s later, where the round put it.
    app.Step(1.5);
    ASSERT_EQ(TheRound().History().size(), before + 2);
    EXPECT_TRUE(TheRound().History().back().WasDealt());
    const int dealtGap = TheRound().History().back().gap;
    EXPECT_EQ(Container().GetChild(dealtGap + 1)->GetGameObject().GetComponent<Card>()->CardIndex,
              TheRound().History().back().card);
    WaitUntilIdle();

    const auto wrong = HandCardAndGap(false);
    ASSERT_TRUE(wrong.has_value());
    PlayAfter(HandCardOf(wrong->first), wrong->second);
    const RoundModel::Placement& missed = TheRound().History().back();
    EXPECT_EQ(missed.card, wrong->first);
    EXPECT_FALSE(missed.right);
    EXPECT_EQ(missed.streak, 0);
    EXPECT_EQ(missed.score, 5);
    EXPECT_NE(missed.rightGap, missed.gap);
    EXPECT_EQ(Row().successRowCount, 0);
    EXPECT_EQ(Dealer().destroyedCardIndexes, std::vector<int>{wrong->first});
    EXPECT_EQ(TheRound().Hand().size(), 3u);
    // Its replacement comes from the round, to the hand, 1.35 s later.
    app.Step(1.4);
    EXPECT_EQ(TheRound().Hand().size(), 4u);
    EXPECT_EQ(app.Find("Hand")->GetTransform().ChildCount(), 4);
}

}  // namespace
