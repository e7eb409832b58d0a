// The row's rule of order, where dealt cards go, what a wrong card leaves behind, and the hand's fan.
#include "engine/engine.h"
#include "engine/physics2d.h"
#include "game/card.h"
#include "game/cards_in_hand_positioning.h"
#include "game/order_checker.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// A row built by hand: the two markers and real cards of the given years, without a scene.
class Row : public ::testing::Test {
protected:
    void Build(const std::vector<int>& years) {
        row = &engine.CreateObject("OrderChecker").AddComponent<OrderChecker>();
        row->distanceBetweenPlacedCards = 2;
        container = &engine.CreateObject("PlacedCards", &row->GetTransform()).GetTransform();
        AddPlaced("Card_Left", 0);
        for (int year : years) AddPlaced("Card", year);
        AddPlaced("Card_Right", 0);
        row->addedCardsValues.push_back(1899);
        row->addedCardsValues.insert(row->addedCardsValues.end(), years.begin(), years.end());
        row->addedCardsValues.push_back(2025);
        row->refreshAllPlacedCards();
        engine.Step(1.0 / 60);
    }
    Card& AddPlaced(const std::string& name, int year) {
        engine::GameObject& object = engine.CreateObject(name, container);
        engine.CreateObject("Body", &object.GetTransform());
        object.AddComponent<engine::BoxCollider2D>().isTrigger = true;
        Card& card = object.AddComponent<Card>();
        card.cardState = Card::CardState::Placed;
        card.CardValue = year;
        return card;
    }
    // A card of this year let go by the player, or dealt to the table.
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
    std::vector<int> ChildYears() const {
        std::vector<int> years;
        for (int i = 0; i < container->ChildCount(); ++i) {
            const auto& object = container->GetChild(i)->GetGameObject();
            years.push_back(object.Name() == "Card_Left"    ? 1899
                            : object.Name() == "Card_Right" ? 2025
                                                            : object.GetComponent<Card>()->CardValue);
        }
        return years;
    }
    void StepSeconds(double seconds) {
        for (int i = 0; i < int(seconds * 60 + 0.5); ++i) engine.Step(1.0 / 60);
    }

    engine::Engine engine;
    OrderChecker* row = nullptr;
    engine::Transform* container = nullptr;
};

TEST_F(Row, ACardIsRightWhereNoEarlierYearFollowsItAndNoLaterOnePrecedesIt) {
    Build({1950, 1960, 1960, 1970});
    // Index k: the card would follow row child k - 1 (child 0 is the left marker).
    struct Case {
        int year;
        int index;
        bool right;
    } cases[] = {
        {1950, 1, true},  {1950, 2, true},  {1950, 3, false},  // equal years on either side
        {1960, 2, true},  {1960, 3, true},  {1960, 4, true},  {1960, 1, false},
        {1960, 5, false}, {1930, 1, true},  {1930, 2, false},  // before the first card
        {1990, 5, true},  {1990, 4, false},                    // after the last one
        {1970, 5, true},  {1899, 1, true},  {2025, 5, true},   // as early or late as the markers
    };
    for (const Case& c : cases) EXPECT_EQ(row->IsCorrectAt(c.index, c.year), c.right) << c.year << " at " << c.index;
}

TEST_F(Row, ADealtCardGoesBeforeTheFirstCardOfItsYearOrLater) {
    struct Case {
        int year;
        int index;
    } cases[] = {{1940, 1}, {1950, 1}, {1955, 2}, {1960, 2}, {1965, 4}, {1980, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.year);
        Build({1950, 1960, 1960, 1970});
        Card& dealt = Loose(c.year, Card::CardState::GeneratedToTable);
        row->PlaceNewCard(dealt);
        EXPECT_EQ(dealt.GetTransform().Parent(), container);
        EXPECT_EQ(dealt.GetTransform().GetSiblingIndex(), c.index);
        EXPECT_EQ(dealt.cardState, Card::CardState::Placed);
        EXPECT_EQ(row->addedCardsValues, ChildYears());
        // The row centres on it once its quarter-second glide is over.
        StepSeconds(0.5);
        EXPECT_NEAR(container->LocalPosition().x, -2.0f * float(c.index - 1), 1e-4);
        engine.Destroy(row->GetGameObject());
        engine.Step(1.0 / 60);
    }
}

TEST_F(Row, AWrongCardTakesItsOwnYearOutOfTheRowNotAnEqualOneBeforeIt) {
    Build({1950, 1960, 1970});
    Card& wrong = Loose(1950, Card::CardState::Busy);
    row->cursorIdForNewPotentialCard = 3;  // after 1970
    row->PlaceNewCard(wrong);
    EXPECT_EQ(wrong.cardState, Card::CardState::Destroyed);
    EXPECT_EQ(row->addedCardsValues, (std::vector<int>{1899, 1950, 1960, 1970, 1950, 2025}));
    EXPECT_EQ(row->addedCardsValues, ChildYears());

    StepSeconds(1.6);
    EXPECT_FALSE(wrong.GetGameObject().ActiveSelf());
    EXPECT_EQ(row->addedCardsValues, (std::vector<int>{1899, 1950, 1960, 1970, 2025}));
    EXPECT_EQ(row->addedCardsValues, ChildYears());
    // The row closed up: every card is back on its step.
    StepSeconds(0.3);
    for (int i = 0; i < container->ChildCount(); ++i)
        EXPECT_NEAR(container->GetChild(i)->LocalPosition().x, 2.0f * float(i - 1), 1e-4) << i;
}

TEST_F(Row, TakingAYearOutByValueRemovesTheFirstEqualEntry) {
    Build({1950, 1960, 1950});
    row->DeleteCardFromAddedList(1950);
    EXPECT_EQ(row->addedCardsValues, (std::vector<int>{1899, 1960, 1950, 2025}));
    // A place that does not hold the year falls back to the first equal entry.
    row->DeleteCardFromAddedList(1950, 1);
    EXPECT_EQ(row->addedCardsValues, (std::vector<int>{1899, 1960, 2025}));
    row->DeleteCardFromAddedList(1234);
    EXPECT_EQ(row->addedCardsValues, (std::vector<int>{1899, 1960, 2025}));
}

TEST_F(Row, ACardLetGoWithoutAnInsertionPointChangesNothingInTheRow) {
    Build({1950});
    engine::GameObject& hand = engine.CreateObject("Hand");
    engine::GameObject& object = engine.CreateObject("Loose", &hand.GetTransform());
    engine.CreateObject("Body", &object.GetTransform());
    Card& card = object.AddComponent<Card>();
    engine.Step(1.0 / 60);
    card.GetTransform().SetParent(nullptr);
    card.cardState = Card::CardState::Busy;
    card.initialSortOrderIndex = 6;
    // Overlaps heard while the row was busy leave their cards behind; a return must forget them,
    // or the cursor stays stuck for the rest of the round.
    row->selectedCards.emplace_back(&card);
    row->PlaceNewCard(card);
    EXPECT_TRUE(row->selectedCards.empty());
    EXPECT_EQ(card.cardState, Card::CardState::InHand);
    EXPECT_EQ(card.GetTransform().Parent(), &hand.GetTransform());
    EXPECT_FALSE(row->isInMovement);
    EXPECT_EQ(row->addedCardsValues, (std::vector<int>{1899, 1950, 2025}));
}

// ---- the hand --------------------------------------------------------------------------------

class Fan : public ::testing::Test {
protected:
    void Deal(int count) {
        hand = &engine.CreateObject("Hand").AddComponent<CardsInHandPositioning>();
        hand->defaultBezierCardCount = 5;
        hand->bezierControlP0 = {-4, 0};
        hand->bezierControlP1 = {0, 2};
        hand->bezierControlP2 = {4, 0};
        for (int i = 0; i < count; ++i) {
            engine::GameObject& object = engine.CreateObject("Card", &hand->GetTransform());
            engine.CreateObject("Body", &object.GetTransform());
            object.AddComponent<Card>();
        }
    }
    Card& At(int i) { return *hand->GetTransform().GetChild(i)->GetGameObject().GetComponent<Card>(); }
    static float Tilt(const Card& card) { return engine::EulerAngles(card.goalRotation).z; }
    static float Signed(float degrees) { return degrees > 180 ? degrees - 360 : degrees; }
    // Lets every glide end.
    void Settle() {
        for (int i = 0; i < 30; ++i) engine.Step(1.0 / 60);
    }

    engine::Engine engine;
    CardsInHandPositioning* hand = nullptr;
};

TEST_F(Fan, OneCardStandsUprightInTheMiddle) {
    Deal(1);
    hand->AssignCardsGoalPositionsAndRotations();
    EXPECT_EQ(At(0).goalShiftingPosition, engine::Vector3(0, 1, -0.1f));
    EXPECT_EQ(At(0).goalRotation, engine::IdentityRotation());
    EXPECT_TRUE(At(0).isCardShifting);
}

TEST_F(Fan, CardsSpreadOverACentredStretchOfTheCurveAndLeanOutwards) {
    struct Case {
        int count;
        std::vector<engine::Vector2> positions;
    } cases[] = {
        // Two of five: at t = 0.3 and 0.7 of the curve (-4 + 8t, 4t(1 - t)).
        {2, {{-1.6f, 0.84f}, {1.6f, 0.84f}}},
        // The design count spans the whole curve, end to end.
        {5, {{-4, 0}, {-2, 0.75f}, {0, 1}, {2, 0.75f}, {4, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        Deal(c.count);
        hand->AssignCardsGoalPositionsAndRotations();
        for (int i = 0; i < c.count; ++i) {
            const Card& card = At(i);
            EXPECT_NEAR(card.goalShiftingPosition.x, c.positions[size_t(i)].x, 1e-4) << i;
            EXPECT_NEAR(card.goalShiftingPosition.y, c.positions[size_t(i)].y, 1e-4) << i;
            EXPECT_NEAR(card.goalShiftingPosition.z, float(i - c.count) * 0.1f, 1e-5) << i;
            EXPECT_NEAR(card.GetTransform().LocalPosition().z, float(i - c.count) * 0.1f, 1e-5) << i;
            // The first card is drawn on top, the last under its neighbour.
            EXPECT_EQ(card.initialSortOrderIndex, c.count + 2 - i);
        }
        // Left of the middle the cards lean left, right of it right; the middle one stands upright.
        EXPECT_GT(Signed(Tilt(At(0))), 5);
        EXPECT_LT(Signed(Tilt(At(c.count - 1))), -5);
        EXPECT_NEAR(Signed(Tilt(At(0))), -Signed(Tilt(At(c.count - 1))), 1e-3);
        if (c.count == 5) {
            EXPECT_NEAR(Signed(Tilt(At(2))), 0, 1e-3);
        }
        engine.Destroy(hand->GetGameObject());
        engine.Step(1.0 / 60);
    }
}

TEST_F(Fan, LayingTheHandOutAgainKeepsEachCardsTilt) {
    Deal(5);
    hand->AssignCardsGoalPositionsAndRotations();
    const float first = Tilt(At(0));
    Settle();
    for (int round = 0; round < 4; ++round) {
        hand->AssignCardsGoalPositionsAndRotations();
        Settle();
    }
    EXPECT_NEAR(Tilt(At(0)), first, 1e-3);
    EXPECT_NEAR(engine::EulerAngles(At(0).GetTransform().Rotation()).z, first, 1e-3);
}

TEST_F(Fan, PickingUpTheMiddleCardLaysOutTheOtherFourFromWhereTheyStand) {
    Deal(5);
    hand->AssignCardsGoalPositionsAndRotations();
    Settle();
    Card& middle = At(2);
    middle.GetTransform().SetParent(nullptr);
    const engine::Vector3 standing = At(2).GetTransform().LocalPosition();
    hand->AssignCardsGoalPositionsAndRotations();
    ASSERT_EQ(hand->GetTransform().ChildCount(), 4);
    EXPECT_EQ(At(2).startShiftingPosition, standing);
    EXPECT_TRUE(At(2).isCardShifting);
    // Four of five: t from 0.1 to 0.9.
    EXPECT_NEAR(At(0).goalShiftingPosition.x, -3.2f, 1e-4);
    EXPECT_NEAR(At(3).goalShiftingPosition.x, 3.2f, 1e-4);
    EXPECT_EQ(At(3).initialSortOrderIndex, 3);
}

TEST_F(Fan, AGlideTakesAQuarterOfASecondAndASlowOneIsSpedUpAgainAfterwards) {
    Deal(1);
    Card& card = At(0);
    engine.Step(1.0 / 60);
    card.cardShiftingSpeed = 2;
    card.ShiftCardToLocalPosition({4, 0, 0});
    for (int i = 0; i < 15; ++i) engine.Step(1.0 / 60);
    EXPECT_NEAR(card.GetTransform().LocalPosition().x, 2, 1e-3);
    // A new glide starts from where the card is.
    card.ShiftCardToLocalPosition({0, 4, 0});
    EXPECT_NEAR(card.startShiftingPosition.x, 2, 1e-3);
    for (int i = 0; i < 30; ++i) engine.Step(1.0 / 60);
    EXPECT_EQ(card.GetTransform().LocalPosition(), engine::Vector3(0, 4, 0));
    EXPECT_FALSE(card.isCardShifting);
    EXPECT_EQ(card.cardShiftingSpeed, 4);
    card.ShiftCardToLocalPosition({0, 0, 0});
    for (int i = 0; i < 14; ++i) engine.Step(1.0 / 60);
    EXPECT_TRUE(card.isCardShifting);
    engine.Step(1.0 / 60);
    engine.Step(1.0 / 60);
    EXPECT_FALSE(card.isCardShifting);
}

}  // namespace
