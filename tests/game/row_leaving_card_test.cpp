// A wrong card stays in the row for a moment before it leaves, wherever it was put. Meanwhile it
// is no longer part of the row: a card let go or dealt then is judged and placed among the cards
// that stay.
#include "engine/engine.h"
#include "engine/physics2d.h"
#include "game/card.h"
#include "game/order_checker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

class LeavingCard : public ::testing::Test {
protected:
    // The markers and real cards of 1900 and 1950, and a wrong card of 2000 let go before 1900.
    void SetUp() override {
        row = &engine.CreateObject("OrderChecker").AddComponent<OrderChecker>();
        row->distanceBetweenPlacedCards = 2;
        container = &engine.CreateObject("PlacedCards", &row->GetTransform()).GetTransform();
        AddPlaced("Card_Left", 0);
        for (int year : {1900, 1950}) AddPlaced("Card", year);
        AddPlaced("Card_Right", 0);
        row->addedCardsValues = {1899, 1900, 1950, 2025};
        row->refreshAllPlacedCards();
        engine.Step(1.0 / 60);
        wrong = &Loose(2000, Card::CardState::Busy);
        row->cursorIdForNewPotentialCard = 0;
        row->PlaceNewCard(*wrong);
        ASSERT_EQ(wrong->cardState, Card::CardState::Destroyed);
        ASSERT_EQ(row->addedCardsValues, (std::vector<int>{1899, 2000, 1900, 1950, 2025}));
        row->isInMovement = false;  // as when a dealt card's routine ends meanwhile
    }
    void AddPlaced(const std::string& name, int year) {
        engine::GameObject& object = engine.CreateObject(name, container);
        engine.CreateObject("Body", &object.GetTransform());
        object.AddComponent<engine::BoxCollider2D>().isTrigger = true;
        Card& card = object.AddComponent<Card>();
        card.cardState = Card::CardState::Placed;
        card.CardValue = year;
    }
    Card& Loose(int year, Card::CardState state) {
        engine::GameObject& object = engine.CreateObject("Loose");
        engine.CreateObject("Body", &object.GetTransform());
        engine.CreateObject("Dot", &object.GetTransform());
        object.AddComponent<engine::BoxCollider2D>();
        Card& card = object.AddComponent<Card>();
        card.CardValue = year;
        card.cardState = state;
        engine.Step(1.0 / 60);
        return card;
    }
    // Once the wrong card has left, the row is in order.
    void ExpectInOrderAfterTheWrongCardLeft(const std::vector<int>& years) {
        for (int i = 0; i < 100; ++i) engine.Step(1.0 / 60);
        EXPECT_FALSE(wrong->GetGameObject().ActiveSelf());
        EXPECT_EQ(row->addedCardsValues, years);
        EXPECT_TRUE(std::is_sorted(row->addedCardsValues.begin(), row->addedCardsValues.end()));
    }

    engine::Engine engine;
    OrderChecker* row = nullptr;
    engine::Transform* container = nullptr;
    Card* wrong = nullptr;
};

TEST_F(LeavingCard, ACardDealtMeanwhileGoesToItsPlaceAmongTheCardsThatStay) {
    // 2000 is later than 1960, but it is leaving: 1960 goes after 1950, not before 2000.
    Card& dealt = Loose(1960, Card::CardState::GeneratedToTable);
    row->PlaceNewCard(dealt);
    EXPECT_EQ(dealt.GetTransform().GetSiblingIndex(), 4);
    ExpectInOrderAfterTheWrongCardLeft({1899, 1900, 1950, 1960, 2025});
}

TEST_F(LeavingCard, ACardLetGoMeanwhileIsJudgedAmongTheCardsThatStay) {
    struct Case {
        int year;
        int after;  // the row child it is let go after: 2 is 1900, 3 is 1950
        bool right;
    } cases[] = {{1920, 2, true}, {1960, 2, false}, {1960, 3, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.year) + " after child " + std::to_string(c.after));
        EXPECT_EQ(row->FitsAfterChild(c.after, c.year), c.right);
    }
    // The round's row holds 1900 and 1950: after child 2 lies its gap 1.
    EXPECT_EQ(row->GapAfterChild(2), 1);
    Card& card = Loose(1920, Card::CardState::Busy);
    row->cursorIdForNewPotentialCard = 2;
    row->PlaceNewCard(card);
    EXPECT_EQ(card.cardState, Card::CardState::Placed);
    ExpectInOrderAfterTheWrongCardLeft({1899, 1900, 1920, 1950, 2025});
}

}  // namespace
