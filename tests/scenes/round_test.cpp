// A round of "2 Game" played as a child plays it: by pressing a card, dragging it over the row
// and letting go, on a fixed clock with a fixed deal.
#include "engine/animator.h"
#include "engine/audio.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/text/text_layout.h"
#include "engine/ui/text.h"
#include "game/app_texts.h"
#include "game/camera_movement.h"
#include "game/card.h"
#include "game/card_generator.h"
#include "game/cursor_sound.h"
#include "game/game_over.h"
#include "game/order_checker.h"
#include "game/score_system.h"
#include "game/timeline.h"
#include "scenes/harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>
#include <string>
#include <vector>

using testing_support::GameApp;

namespace {

class Round : public ::testing::Test {
protected:
    // Starts "2 Game" with a fixed deal and date and lets the deal finish.
    void StartGame(uint32_t seed = 7) {
        app.Seed(seed);
        app.SetDeviceDate({2026, 5, 1});
        app.Start("2 Game");
        app.Step(2.0);
        ASSERT_NE(app.Find("OrderChecker"), nullptr);
    }
    // Replaces the deck before the scene reads it (the scene's loader reads nothing then).
    static void UseDeck(const std::vector<int>& years) {
        AppTexts::Reset();
        for (size_t i = 0; i < years.size(); ++i) {
            AppTexts::cardNames.push_back("Událost " + std::to_string(i));
            AppTexts::cardValues.push_back(years[i]);
            AppTexts::cardExplanations.push_back("Vysvětlení " + std::to_string(i));
            AppTexts::cardResources.push_back("Zdroj " + std::to_string(i));
        }
        AppTexts::isLoaded = true;
    }

    OrderChecker& Row() { return *app.Find("OrderChecker")->GetComponent<OrderChecker>(); }
    engine::Transform& Container() { return *Row().RowContainer(); }
    engine::Transform& Hand() { return app.Find("Hand")->GetTransform(); }
    ScoreSystem& Score() { return *app.Find("Canvas_Score")->GetComponent<ScoreSystem>(); }
    CardGenerator& Dealer() { return *app.Find("CardGenerator")->GetComponent<CardGenerator>(); }
    Card& HandCard(int i) { return *Hand().GetChild(i)->GetGameObject().GetComponent<Card>(); }
    Card& RowCard(int i) { return *Container().GetChild(i)->GetGameObject().GetComponent<Card>(); }
    std::string PointsLabel() { return app.Find("PointDifference")->GetComponent<engine::Text>()->text; }
    std::string PhraseLabel() { return app.Find("CatchPhrase")->GetComponent<engine::Text>()->text; }

    // The world point of the gap after row child `p`: halfway between it and the next one.
    engine::Vector3 GapPoint(int p) {
        const engine::Vector3 a = Container().GetChild(p)->Position();
        const engine::Vector3 b = Container().GetChild(p + 1)->Position();
        return (a + b) / 2.0f;
    }
    // The gaps a card of this year may go to (after row child p), as a player who knows the
    // years would choose.
    std::vector<int> RightGaps(int year) {
        std::vector<int> gaps;
        const std::vector<int>& years = Row().addedCardsValues;
        for (int p = 0; p + 1 < int(years.size()); ++p)
            if (years[size_t(p)] <= year && year <= years[size_t(p + 1)]) gaps.push_back(p);
        return gaps;
    }
    std::optional<int> WrongGap(int year) {
        const std::vector<int>& years = Row().addedCardsValues;
        for (int p = 0; p + 1 < int(years.size()); ++p) {
            bool right = true;
            for (int i = 0; i < int(years.size()); ++i)
                if (i <= p ? years[size_t(i)] > year : years[size_t(i)] < year) right = false;
            if (!right) return p;
        }
        return std::nullopt;
    }

    // Presses the card, carries it to `target` over `moveFrames` frames and holds it there until
    // it has caught up with the pointer; releases it unless told not to.
    void Carry(Card& card, engine::Vector3 target, bool release = true, int moveFrames = 20, int holdFrames = 40) {
        const engine::Vector2 from = app.ScreenPointOf(card.GetTransform().Position());
        const engine::Vector2 to = app.ScreenPointOf(target);
        app.PointerDown(from);
        for (int i = 1; i <= moveFrames; ++i) app.PointerMove(from + (to - from) * (float(i) / float(moveFrames)));
        for (int i = 0; i < holdFrames; ++i) app.PointerMove(to);
        if (release) app.PointerUp(to);
    }
    void WaitUntilIdle() {
        for (int i = 0; i < 600 && Row().isInMovement; ++i) app.Frames(1);
    }

    // The row's years stand for the row's children, one for one, and are in order unless a wrong
    // card is still in the row.
    void ExpectRowInStep(bool inOrder = true) {
        const std::vector<int>& years = Row().addedCardsValues;
        ASSERT_EQ(int(years.size()), Container().ChildCount());
        EXPECT_EQ(years.front(), 1899);
        EXPECT_EQ(years.back(), 2025);
        for (int i = 1; i + 1 < Container().ChildCount(); ++i) EXPECT_EQ(years[size_t(i)], RowCard(i).CardValue) << i;
        if (inOrder) {
            EXPECT_TRUE(std::is_sorted(years.begin(), years.end()));
        }
    }
    // Drags the row by a placed card until the gap after row child `p` is well inside the part
    // of the table a dragged card may reach.
    void BringIntoView(int p) {
        const float x = GapPoint(p).x;
        if (std::abs(x) < 5.5f) return;
        // Held by the placed card nearest the middle of the screen.
        engine::Vector3 grip = RowCard(1).GetTransform().Position();
        for (int i = 1; i + 1 < Container().ChildCount(); ++i) {
            const engine::Vector3 at = RowCard(i).GetTransform().Position();
            if (std::abs(at.x) < std::abs(grip.x)) grip = at;
        }
        const engine::Vector2 from = app.ScreenPointOf(grip);
        const engine::Vector2 to = app.ScreenPointOf(grip - engine::Vector3(x, 0, 0));
        app.PointerDown(from);
        for (int i = 1; i <= 10; ++i) app.PointerMove(from + (to - from) * (float(i) / 10));
        for (int i = 0; i < 40; ++i) app.PointerMove(to);
        app.PointerUp(to);
    }
    // Plays a hand card into a gap where it belongs.
    void PlayRight(Card& card) {
        const int p = RightGaps(card.CardValue).front();
        BringIntoView(p);
        ASSERT_LT(std::abs(GapPoint(p).x), 7.0f) << "the gap after row child " << p << " is out of reach";
        Carry(card, GapPoint(p));
    }

    // Plays the first hand card that has a gap where it does not belong into that gap.
    void PlayWrong() {
        for (int i = 0; i < Hand().ChildCount(); ++i) {
            Card& card = HandCard(i);
            if (const std::optional<int> gap = WrongGap(card.CardValue)) {
                BringIntoView(*gap);
                ASSERT_LT(std::abs(GapPoint(*gap).x), 7.0f) << "the gap after row child " << *gap << " is out of reach";
                Carry(card, GapPoint(*gap));
                ASSERT_EQ(card.cardState, Card::CardState::Destroyed);
                return;
            }
        }
        FAIL() << "no card in the hand can be put in a wrong place";
    }

    GameApp app;
};

TEST_F(Round, TheDealPutsTheFirstCardOnTheTableAndFansFiveCardsSilentlyThenWithTheDealingSound) {
    app.Seed(3);
    app.SetDeviceDate({2026, 5, 1});
    app.Start("2 Game");
    app.Frames(1);
    auto* dealerSound = app.Find("CardGenerator")->GetComponent<engine::AudioSource>();
    EXPECT_FALSE(dealerSound->Enabled());
    EXPECT_FALSE(dealerSound->IsPlaying());
    EXPECT_EQ(Hand().ChildCount(), 5);
    EXPECT_EQ(Container().ChildCount(), 3);
    Card& first = RowCard(1);
    EXPECT_EQ(first.GetGameObject().Name(), "Card0");
    EXPECT_TRUE(first.GetGameObject().ActiveSelf());
    EXPECT_EQ(Row().addedCardsValues, (std::vector<int>{1899, first.CardValue, 2025}));
    EXPECT_EQ(first.CardValue, AppTexts::cardValues[size_t(first.CardIndex)]);

    // Every deck number is in one place: the table, the hand or the free pool.
    std::multiset<int> numbers(Dealer().freeCardIndexes.begin(), Dealer().freeCardIndexes.end());
    numbers.insert(first.CardIndex);
    for (int i = 0; i < 5; ++i) numbers.insert(HandCard(i).CardIndex);
    EXPECT_EQ(numbers.size(), AppTexts::cardValues.size());
    EXPECT_EQ(std::set<int>(numbers.begin(), numbers.end()).size(), numbers.size());

    // The axis shows the range, and the first card is joined to its year on it.
    EXPECT_EQ(app.Find("MinYear")->GetComponent<engine::Text>()->text, "1900");
    EXPECT_EQ(app.Find("MaxYear")->GetComponent<engine::Text>()->text, "2025");
    engine::GameObject& dot = first.GetTransform().GetChild(1)->GetGameObject();
    EXPECT_TRUE(dot.ActiveSelf());
    auto* line = dot.GetComponent<engine::LineRenderer>();
    EXPECT_NEAR(line->GetPosition(0).x, dot.GetTransform().Position().x, 1e-4);
    EXPECT_NEAR(line->GetPosition(1).y, app.Find("Timeline")->GetTransform().Position().y, 0.05);

    // The cards wait in a pile until the fan opens with the dealing sound after a second.
    const engine::Vector3 before = HandCard(0).GetTransform().Position();
    app.Step(0.9);
    EXPECT_EQ(HandCard(0).GetTransform().Position(), before);
    EXPECT_FALSE(dealerSound->IsPlaying());
    app.Step(0.2);
    EXPECT_TRUE(dealerSound->Enabled());
    EXPECT_TRUE(dealerSound->IsPlaying());
    EXPECT_EQ(dealerSound->clip->name, "sfx/deal_start");
    EXPECT_NE(HandCard(0).GetTransform().Position(), before);
    // The first card's entrance follows half a second later.
    EXPECT_FALSE(first.GetComponent<engine::Animator>()->Enabled());
    app.Step(0.5);
    EXPECT_TRUE(first.GetComponent<engine::Animator>()->Enabled());
    EXPECT_FALSE(Dealer().isFirstCardDeal);
    // The fan: left to right along the curve, the left card over its right neighbour.
    for (int i = 0; i + 1 < 5; ++i) {
        EXPECT_LT(HandCard(i).GetTransform().Position().x, HandCard(i + 1).GetTransform().Position().x);
        EXPECT_GT(HandCard(i).initialSortOrderIndex, HandCard(i + 1).initialSortOrderIndex);
    }
}

TEST_F(Round, ARightCardGoesIntoTheGapTheCursorShowsScoresAndBringsACardIntoTheRow) {
    StartGame();
    Card& card = HandCard(2);
    const int year = card.CardValue;
    const std::vector<int> gaps = RightGaps(year);
    ASSERT_FALSE(gaps.empty());
    const int p = gaps.front();

    Carry(card, GapPoint(p), /*release=*/false);
    EXPECT_EQ(card.cardState, Card::CardState::Moving);
    EXPECT_EQ(Hand().ChildCount(), 4);
    engine::GameObject& cursor = *Row().cursor;
    EXPECT_TRUE(cursor.ActiveSelf());
    EXPECT_NEAR(cursor.GetTransform().Position().x, GapPoint(p).x, 0.05);
    EXPECT_EQ(Row().cursorIdForNewPotentialCard, p);
    // The cursor clicked when it came up.
    EXPECT_GT(Container().GetGameObject().GetComponent<CursorSound>()->lastPlayedTime, 2.0f);

    app.PointerUp(app.ScreenPointOf(GapPoint(p)));
    EXPECT_EQ(card.GetTransform().Parent(), &Container());
    EXPECT_EQ(card.GetTransform().GetSiblingIndex(), p + 1);
    EXPECT_EQ(card.cardState, Card::CardState::Placed);
    EXPECT_FALSE(cursor.ActiveSelf());
    EXPECT_TRUE(Row().isInMovement);
    EXPECT_EQ(Score().currentScore, 10);
    EXPECT_EQ(PointsLabel(), "+ 10 bodů");
    EXPECT_NE(PhraseLabel(), "");
    ExpectRowInStep();
    EXPECT_TRUE(card.GetComponent<engine::Animator>()->IsInState("RotateCard"));

    // 1.35 s later the dealer brings a card straight into its place in the row.
    app.Step(1.3);
    EXPECT_EQ(Container().ChildCount(), 4);
    app.Step(0.1);
    app.Frames(1);
    ASSERT_EQ(Container().ChildCount(), 5);
    ExpectRowInStep();
    EXPECT_EQ(Hand().ChildCount(), 4);
    // The row centres on the new card.
    Card* dealt = nullptr;
    for (int i = 1; i < 4; ++i)
        if (RowCard(i).GetGameObject().Name() == "TableCard") dealt = &RowCard(i);
    ASSERT_NE(dealt, nullptr);
    // It glides in from the dealer's pile, in sight, for half a second.
    EXPECT_TRUE(dealt->ShowsDealtByGame());
    app.Step(0.6);
    EXPECT_NEAR(dealt->GetTransform().Position().x, Row().GetTransform().Position().x, 0.01);
    EXPECT_EQ(dealt->cardState, Card::CardState::Placed);
    // Dealt cards never score.
    EXPECT_EQ(Score().currentScore, 10);
    // The player may go on once the placement is resolved.
    app.Step(0.2);
    EXPECT_FALSE(Row().isInMovement);
}

TEST_F(Round, AWrongCardTurnsRedStaysBrieflyThenLeavesAndTheHandIsRefilled) {
    StartGame();
    std::optional<int> gap;
    Card* card = nullptr;
    for (int i = 0; i < 5 && !gap; ++i) {
        card = &HandCard(i);
        gap = WrongGap(card->CardValue);
    }
    ASSERT_TRUE(gap.has_value());
    const int number = card->CardIndex;
    Carry(*card, GapPoint(*gap));
    EXPECT_EQ(card->cardState, Card::CardState::Destroyed);
    EXPECT_EQ(card->GetTransform().Parent(), &Container());
    ExpectRowInStep(false);
    // At score 0 nothing is taken, and no penalty is shown.
    EXPECT_EQ(Score().currentScore, 0);
    EXPECT_EQ(PointsLabel(), "");
    EXPECT_NE(PhraseLabel(), "");
    EXPECT_NE(PhraseLabel(), "Ajajajaj!");
    EXPECT_EQ(Dealer().destroyedCardIndexes, std::vector<int>{number});
    EXPECT_TRUE(card->GetComponent<engine::Animator>()->IsInState("RotateWronglyPlacedCard"));
    engine::GameObject& dot = card->GetTransform().GetChild(1)->GetGameObject();
    EXPECT_TRUE(dot.ActiveSelf());

    // The wrong card shows its cross, not only its colour.
    app.Step(1.0);
    EXPECT_TRUE(card->GetTransform().Find("Body")->Find("Back")->Find("Cross")->GetGameObject().ActiveSelf());
    EXPECT_TRUE(card->GetGameObject().ActiveSelf());
    app.Step(0.3);
    EXPECT_EQ(Hand().ChildCount(), 4);
    app.Step(0.1);
    EXPECT_EQ(Hand().ChildCount(), 5);
    app.Step(0.2);
    EXPECT_FALSE(card->GetGameObject().ActiveSelf());
    EXPECT_EQ(card->GetTransform().Parent(), nullptr);
    EXPECT_EQ(Container().ChildCount(), 3);
    ExpectRowInStep();
    // The row closed up: the first card is back in the middle.
    app.Step(0.4);
    EXPECT_NEAR(RowCard(1).GetTransform().LocalPosition().x, 0, 1e-4);
    EXPECT_FALSE(Row().isInMovement);
}

// The streak lives in the row and the penalty in the score: a wrong card between two right ones
// takes five points and starts the streak again, so the right card after it is worth ten again.
TEST_F(Round, AWrongCardTakesFivePointsAndStartsTheStreakAgain) {
    StartGame();
    struct Move {
        bool right;
        int score;
        const char* shown;
    } moves[] = {{true, 10, "+ 10 bodů"},
                 {false, 5, "- 5 bodů"},
                 {true, 15, "+ 10 bodů"},
                 {true, 35, "+ 20 bodů"},
                 {false, 30, "- 5 bodů"}};
    const std::set<std::string> firstPraise = {"Dobrá práce!", "Hm, to sedí!", "Paráda!"};
    const std::set<std::string> secondPraise = {"Jen tak dál!", "Výborně!", "To se ti povedlo!"};
    for (size_t m = 0; m < std::size(moves); ++m) {
        SCOPED_TRACE("move " + std::to_string(m + 1));
        const Move& move = moves[m];
        if (move.right) {
            Card& card = HandCard(0);
            PlayRight(card);
            ASSERT_EQ(card.cardState, Card::CardState::Placed);
        } else {
            PlayWrong();
        }
        EXPECT_EQ(Score().currentScore, move.score);
        EXPECT_EQ(Score().currentScoreText->text, std::to_string(move.score));
        EXPECT_EQ(PointsLabel(), move.shown);
        if (move.right) {
            // Praise follows the streak: the first right card after a wrong one is a first again.
            const bool second = m > 0 && moves[m - 1].right;
            EXPECT_EQ((second ? secondPraise : firstPraise).count(PhraseLabel()), 1u) << PhraseLabel();
        }
        WaitUntilIdle();
        ASSERT_FALSE(Row().isInMovement);
        // As a player who lets the dealt card settle before the next one.
        app.Step(1.0);
    }
    // With less left than the penalty, the score stops at zero, and the whole penalty is shown.
    Score().currentScore = 3;
    PlayWrong();
    EXPECT_EQ(Score().currentScore, 0);
    EXPECT_EQ(Score().currentScoreText->text, "0");
    EXPECT_EQ(PointsLabel(), "- 5 bodů");
}

TEST_F(Round, ACardLetGoAwayFromTheRowGoesBackToTheEndOfTheHand) {
    StartGame();
    Card& card = HandCard(1);
    Carry(card, {0, -1.6f, 0}, /*release=*/false);
    EXPECT_FALSE(Row().cursor->ActiveSelf());
    EXPECT_EQ(Row().cursorIdForNewPotentialCard, -1000);
    app.PointerUp(app.ScreenPointOf(engine::Vector3(0, -1.6f, 0)));
    EXPECT_EQ(card.cardState, Card::CardState::InHand);
    EXPECT_EQ(card.GetTransform().Parent(), &Hand());
    EXPECT_EQ(card.GetTransform().GetSiblingIndex(), 4);
    EXPECT_EQ(card.initialSortOrderIndex, 3);
    EXPECT_EQ(Score().currentScore, 0);
    EXPECT_FALSE(Row().isInMovement);
}

TEST_F(Round, OverTheMarkersAloneACardGoesFirstOrLast) {
    StartGame();
    struct Case {
        const char* name;
        float side;  // beyond the left or the right end of the row
        int expected;
    };
    for (const Case& c : {Case{"left", -1, 0}, Case{"right", 1, 1}}) {
        SCOPED_TRACE(c.name);
        Card& card = HandCard(0);
        const engine::Vector3 end = Container().GetChild(c.side < 0 ? 0 : Container().ChildCount() - 1)->Position();
        Carry(card, end + engine::Vector3(c.side * 0.6f, 0, 0), /*release=*/false);
        EXPECT_EQ(Row().cursorIdForNewPotentialCard, c.expected);
        EXPECT_TRUE(Row().cursor->ActiveSelf());
        // Put back where it came from.
        Carry(card, {0, -1.6f, 0}, true, 10, 30);
        EXPECT_EQ(card.cardState, Card::CardState::InHand);
        app.Step(0.5);
    }
}

TEST_F(Round, PressesAreIgnoredWhileTheRowIsBusy) {
    StartGame();
    Card& card = HandCard(0);
    Carry(card, GapPoint(RightGaps(card.CardValue).front()));
    ASSERT_TRUE(Row().isInMovement);
    Card& other = HandCard(0);
    app.PointerDown(app.ScreenPointOf(other.GetTransform().Position()));
    EXPECT_EQ(other.cardState, Card::CardState::InHand);
    EXPECT_EQ(other.GetTransform().Parent(), &Hand());
    app.PointerUp(app.ScreenPointOf(other.GetTransform().Position()));
}

TEST_F(Round, DraggingAPlacedCardDragsTheRowWithinItsBounds) {
    StartGame();
    Carry(HandCard(0), GapPoint(RightGaps(HandCard(0).CardValue).front()));
    WaitUntilIdle();
    app.Step(0.5);
    ASSERT_EQ(Container().ChildCount(), 5);  // markers, the first card, the placed and the dealt one
    const float d = Row().distanceBetweenPlacedCards;
    EXPECT_NEAR(Row().XBorderValues.x, -2 * d, 1e-4);
    EXPECT_EQ(Row().XBorderValues.y, 0);

    Card& placed = RowCard(2);
    const engine::Vector2 from = app.ScreenPointOf(placed.GetTransform().Position());
    const float startX = Container().LocalPosition().x;
    app.PointerDown(from);
    EXPECT_TRUE(Row().isShiftingWithMouse);
    // It follows with a lag: a sixth of the way in a frame at 60 frames a second.
    const engine::Vector3 aim = placed.GetTransform().Position() + engine::Vector3(-1.2f, 0, 0);
    app.PointerMove(app.ScreenPointOf(aim));
    const float moved = Container().LocalPosition().x - startX;
    EXPECT_LT(moved, -0.1f);
    EXPECT_GT(moved, -0.3f);
    // Far beyond the end, it stops at its bound.
    for (int i = 0; i < 60; ++i) app.PointerMove(app.ScreenPointOf(aim + engine::Vector3(-20, 0, 0)));
    EXPECT_NEAR(Container().LocalPosition().x, Row().XBorderValues.x, 1e-4);
    app.PointerUp(app.ScreenPointOf(aim));
    EXPECT_FALSE(Row().isShiftingWithMouse);

    // A card held beyond the left drag limit scrolls the row rightwards, 4 units a second, to its end.
    Card& card = HandCard(0);
    const float before = Container().LocalPosition().x;
    Carry(card, {-8.5f, 1.75f, 0}, /*release=*/false, 20, 0);
    EXPECT_TRUE(Row().isShiftingWithCard);
    EXPECT_FALSE(Row().cursor->ActiveSelf());
    const float a = Container().LocalPosition().x;
    app.Frames(6);
    EXPECT_NEAR(Container().LocalPosition().x - a, 4.0f * 6 / 60, 1e-3);
    EXPECT_GT(a, before);
    app.Step(2.0);
    EXPECT_EQ(Container().LocalPosition().x, 0);
    EXPECT_LE(card.GetTransform().Position().x, -7.3f + 1e-3);
    app.PointerUp(app.ScreenPointOf(engine::Vector3(-8.5f, 1.75f, 0)));
}

TEST_F(Round, FiveRightCardsWinTheRoundThenTheCameraRisesAndThePlayAgainScreenComes) {
    StartGame();
    engine::GameObject* screens = app.Find("Canvas_GameOver&Back");
    ASSERT_NE(screens, nullptr);
    GameOver* gameOver = screens->GetComponent<GameOver>();
    if (!gameOver) {
        // The screen's own content is authored with the screens; any screen object shows the timing.
        gameOver = &screens->AddComponent<GameOver>();
        gameOver->playAgainScreen = &app.Engine().CreateObject("PlayAgainScreen", &screens->GetTransform());
        gameOver->playAgainScreen->SetActive(false);
    }
    ASSERT_NE(gameOver->playAgainScreen.Get(), nullptr);

    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE(round);
        Card& card = HandCard(0);
        PlayRight(card);
        ASSERT_EQ(card.cardState, Card::CardState::Placed);
        ExpectRowInStep();
        if (round < 4) {
            EXPECT_FALSE(app.Log().Contains("Vitezstvi!"));
            // As a player who waits for the dealt card to settle in the row.
            app.Step(3.4);
            EXPECT_FALSE(Row().isInMovement);
        }
    }
    EXPECT_TRUE(app.Log().Contains("Vitezstvi!"));
    EXPECT_EQ(Score().currentScore, 10 + 20 + 30 + 40 + 50);
    EXPECT_EQ(PhraseLabel(), "Ultimátní!");
    // No card is dealt after the last one; the row stays busy for good.
    const int children = Container().ChildCount();
    EXPECT_EQ(children, 2 + 1 + 5 + 4);
    engine::Camera& camera = *engine::Camera::Main();
    const float startY = camera.GetTransform().Position().y;
    app.Step(1.4);
    EXPECT_EQ(camera.GetTransform().Position().y, startY);
    app.Step(0.2);
    EXPECT_TRUE(camera.GetComponent<CameraMovement>()->isMoving);
    EXPECT_EQ(ScoreConstants::lastHighscore, 150);
    app.Step(0.8);
    EXPECT_FALSE(gameOver->playAgainScreen->ActiveSelf());
    EXPECT_FALSE(app.Log().Contains("Hura! Konec kola!"));
    app.Step(0.3);
    EXPECT_TRUE(gameOver->playAgainScreen->ActiveSelf());
    EXPECT_TRUE(app.Log().Contains("Hura! Konec kola!"));
    EXPECT_NEAR(camera.GetTransform().Position().y, Row().cameraGoalY, 0.03);
    // 150 points ask for the contest form, once in the run.
    EXPECT_TRUE(ScoreConstants::contestFormShowed);
    app.Step(3.0);
    // The row zoomed out to show all of itself, centred.
    EXPECT_NEAR(Row().GetTransform().LocalScale().x, 1 - 0.04f * float(children - 2), 1e-4);
    EXPECT_NEAR(Container().LocalPosition().x, Row().XBorderValues.x / 2, 1e-4);
    EXPECT_EQ(Container().ChildCount(), children);
    EXPECT_TRUE(Row().isInMovement);
    EXPECT_EQ(app.Log().Count("Vitezstvi!"), 1u);
}

TEST_F(Round, ASixCardDeckIsUsedUpByTheDealAndAWrongCardComesBackAsItsOwnReplacement) {
    UseDeck({1910, 1930, 1950, 1970, 1990, 2010});
    StartGame(11);
    EXPECT_TRUE(Dealer().freeCardIndexes.empty());
    EXPECT_FALSE(app.Log().ContainsPart("Nezbyvala"));
    // A right card: nothing is left to deal into the row.
    Card& right = HandCard(0);
    PlayRight(right);
    WaitUntilIdle();
    EXPECT_EQ(Container().ChildCount(), 4);
    ExpectRowInStep();
    // A wrong card: the only card left to replace it is itself.
    std::optional<int> gap;
    Card* wrong = nullptr;
    for (int i = 0; i < Hand().ChildCount() && !gap; ++i) {
        wrong = &HandCard(i);
        gap = WrongGap(wrong->CardValue);
    }
    ASSERT_TRUE(gap.has_value());
    const int number = wrong->CardIndex;
    Carry(*wrong, GapPoint(*gap));
    WaitUntilIdle();
    ASSERT_EQ(Hand().ChildCount(), 4);
    EXPECT_EQ(HandCard(3).CardIndex, number);
    EXPECT_NE(&HandCard(3), wrong);
    EXPECT_TRUE(Dealer().destroyedCardIndexes.empty());
    ExpectRowInStep();
}

TEST_F(Round, AShortDeckDealsAShortHandWithOneErrorPerMissingCard) {
    UseDeck({1920, 1940, 1960, 1980});
    StartGame();
    EXPECT_EQ(Hand().ChildCount(), 3);
    EXPECT_EQ(app.Log().Count("Nezbyvala zadna karta, ktera by mohla byt vygenerovana"), 2u);
}

TEST_F(Round, ACardOfTheCurrentYearReadsZeroYearsAgoAndTheYearBeforeOneYear) {
    struct Case {
        int year;
        const char* expected;
    } cases[] = {
        {2026, "(PŘED\n0 LETY)"}, {2025, "(PŘED\n1 ROKEM)"}, {2030, "(PŘED\n-4 LETY)"}, {1926, "(PŘED\n100 LETY)"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.year);
        UseDeck({c.year});
        app.SetDeviceDate({2026, 1, 1});
        app.Start("2 Game");
        app.Frames(2);
        Card& first = *app.Find("Card0")->GetComponent<Card>();
        EXPECT_EQ(first.CardYearsAgo, c.expected);
        engine::Transform& back = *first.GetTransform().Find("Body")->Find("Back");
        EXPECT_EQ(back.GetChild(1)->GetGameObject().GetComponent<engine::Text>()->text, c.expected);
        EXPECT_EQ(back.GetChild(2)->GetGameObject().GetComponent<engine::Text>()->text, std::to_string(c.year));
        engine::Transform& front = *first.GetTransform().Find("Body")->Find("Front");
        EXPECT_EQ(front.GetChild(1)->GetGameObject().GetComponent<engine::Text>()->text, "Událost 0");
    }
}

TEST_F(Round, TheBestScoreOfTheRunShowsFromTheSecondRoundOn) {
    StartGame();
    EXPECT_FALSE(app.Find("BestScore") != nullptr && app.Find("BestScore")->ActiveInHierarchy());
    ScoreConstants::lastHighscore = 70;
    app.Engine().LoadScene("2 Game");
    app.Frames(2);
    ASSERT_NE(app.Find("BestScore"), nullptr);
    EXPECT_EQ(app.Find("BestScoreValue")->GetComponent<engine::Text>()->text, "70");
    EXPECT_EQ(Score().highScore, 70);
    EXPECT_EQ(Score().currentScore, 0);
}

TEST_F(Round, AFingerPlaysACardAsTheMouseDoes) {
    StartGame();
    Card& card = HandCard(4);
    const int p = RightGaps(card.CardValue).front();
    const engine::Vector2 from = app.ScreenPointOf(card.GetTransform().Position());
    const engine::Vector2 to = app.ScreenPointOf(GapPoint(p));
    app.TouchDown(1, from);
    for (int i = 1; i <= 20; ++i) app.TouchMove(1, from + (to - from) * (float(i) / 20));
    for (int i = 0; i < 40; ++i) app.TouchMove(1, to);
    EXPECT_TRUE(Row().cursor->ActiveSelf());
    app.TouchUp(1, to);
    EXPECT_EQ(card.cardState, Card::CardState::Placed);
    EXPECT_EQ(card.GetTransform().GetSiblingIndex(), p + 1);
}

}  // namespace

namespace {

// Whether every line of the layout but the last ends at a blank: no word was cut in two.
bool BreaksOnlyBetweenWords(const engine::TextLayout& layout) {
    for (size_t l = 0; l + 1 < layout.lines.size(); ++l) {
        const engine::TextLine& line = layout.lines[l];
        const size_t end = line.firstGlyph + line.glyphCount;
        const bool blankAtEnd = line.glyphCount > 0 && layout.glyphs[end - 1].codepoint == U' ';
        const bool blankNext = end < layout.glyphs.size() &&
                               (layout.glyphs[end].codepoint == U' ' || layout.glyphs[end].codepoint == U'\n');
        const bool newline = line.glyphCount > 0 && layout.glyphs[end - 1].codepoint == U'\n';
        if (!blankAtEnd && !blankNext && !newline) return false;
    }
    return true;
}

TEST_F(Round, EveryCardNameFitsItsCardWithoutCuttingAWord) {
    StartGame();
    engine::Transform& first = RowCard(1).GetTransform();
    engine::Text& name = *first.Find("Body")->Find("Front")->GetChild(1)->GetGameObject().GetComponent<engine::Text>();
    engine::Text& yearsAgo =
        *first.Find("Body")->Find("Back")->GetChild(1)->GetGameObject().GetComponent<engine::Text>();
    ASSERT_GE(AppTexts::cardNames.size(), 100u);
    for (const std::string& text : AppTexts::cardNames) {
        name.text = text;
        const engine::TextLayout& layout = name.CurrentLayout();
        EXPECT_TRUE(layout.fits) << text;
        EXPECT_TRUE(BreaksOnlyBetweenWords(layout)) << text;
        // At 1280 × 720 a card is 158 pixels wide: 23 of its 300 units draw letters 12 pixels high.
        EXPECT_GE(layout.fontSize, 23) << text;
    }
    for (int years : {1, 99, 126, -4}) {
        yearsAgo.text = Card::YearsAgoText(years);
        const engine::TextLayout& layout = yearsAgo.CurrentLayout();
        EXPECT_TRUE(layout.fits) << years;
        EXPECT_EQ(layout.lines.size(), 2u) << years;
    }
}

}  // namespace

namespace {

TEST_F(Round, ACardsInfoButtonTakesItsPressAndTheCardStaysInTheHand) {
    StartGame();
    Card& card = HandCard(1);
    const engine::Vector3 info = card.GetTransform().GetChild(2)->Position();
    app.ClickAt(app.ScreenPointOf(info));
    EXPECT_EQ(card.cardState, Card::CardState::InHand);
    EXPECT_EQ(card.GetTransform().Parent(), &Hand());
    EXPECT_EQ(Hand().ChildCount(), 5);
}

TEST_F(Round, APressOnACardWhileThePointerIsOverAControlChangesNothing) {
    StartGame();
    Card& card = HandCard(0);
    // The way home is a control; a press that reaches the card there is not the card's.
    app.PointerMove(app.ScreenCentreOf("BackButton"));
    ASSERT_TRUE(Card::IsPointerOverControl());
    card.OnPointerDown({});
    EXPECT_EQ(card.cardState, Card::CardState::InHand);
    EXPECT_EQ(card.GetTransform().Parent(), &Hand());
    app.PointerMove(app.ScreenPointOf(card.GetTransform().Position()));
    EXPECT_FALSE(Card::IsPointerOverControl());
}

}  // namespace
