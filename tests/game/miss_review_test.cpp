// Learning from a miss and reading the row: the outline at the gap where a wrong card belonged,
// and the deck's lasting record in the preferences.
#include "engine/engine.h"
#include "engine/physics2d.h"
#include "engine/render/camera.h"
#include "engine/stores.h"
#include "engine/ui/text.h"
#include "game/card.h"
#include "game/deck_record.h"
#include "game/miss_outline.h"
#include "game/order_checker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A row built by hand, as the scene lays it: the row container first, the outline beside it.
class MissedRow : public ::testing::Test {
protected:
    void Build(const std::vector<int>& years) {
        row = &engine.CreateObject("OrderChecker").AddComponent<OrderChecker>();
        row->distanceBetweenPlacedCards = 2;
        container = &engine.CreateObject("PlacedCards", &row->GetTransform()).GetTransform();
        engine::GameObject& outlineObject = engine.CreateObject("MissOutline", &row->GetTransform());
        engine::GameObject& label = engine.CreateObject("Year", &outlineObject.GetTransform());
        outline = &outlineObject.AddComponent<MissOutline>();
        outline->yearText = &label.AddComponent<engine::Text>();
        outlineObject.SetActive(false);
        row->missOutline = outline;
        AddPlaced("Card_Left", 0);
        for (int year : years) AddPlaced("Card", year);
        AddPlaced("Card_Right", 0);
        row->addedCardsValues.push_back(1899);
        row->addedCardsValues.insert(row->addedCardsValues.end(), years.begin(), years.end());
        row->addedCardsValues.push_back(2025);
        row->refreshAllPlacedCards();
        engine.Step(1.0 / 60);
    }
    void AddPlaced(const std::string& name, int year) {
        engine::GameObject& object = engine.CreateObject(name, container);
        engine.CreateObject("Body", &object.GetTransform());
        object.AddComponent<engine::BoxCollider2D>().isTrigger = true;
        Card& card = object.AddComponent<Card>();
        card.cardState = Card::CardState::Placed;
        card.CardValue = year;
    }
    Card& LetGo(int year, int afterChild) {
        engine::GameObject& object = engine.CreateObject("Loose");
        engine.CreateObject("Body", &object.GetTransform());
        engine.CreateObject("Dot", &object.GetTransform());
        object.AddComponent<engine::BoxCollider2D>();
        Card& card = object.AddComponent<Card>();
        card.CardValue = year;
        card.cardState = Card::CardState::Busy;
        engine.Step(1.0 / 60);
        row->cursorIdForNewPotentialCard = afterChild;
        row->PlaceNewCard(card);
        return card;
    }
    void StepSeconds(double seconds) {
        for (int i = 0; i < int(seconds * 60 + 0.5); ++i) engine.Step(1.0 / 60);
    }

    engine::Engine engine;
    OrderChecker* row = nullptr;
    engine::Transform* container = nullptr;
    MissOutline* outline = nullptr;
};

TEST_F(MissedRow, TheOutlineStandsInTheGapWhereTheWrongCardBelongedUntilTheCardLeaves) {
    // Cards stand at 2 * (child - 1); the outline halfway between the two staying cards that
    // bracket the year, the wrong card still holding its own place among the children.
    struct Case {
        const char* what;
        std::vector<int> row;
        int year;
        int afterChild;  // where the player let it go
        float gapX;
    } cases[] = {
        // [L 1950 1960 1940 1970 R]: between the left marker (child 0) and 1950 (child 1)
        {"the first gap", {1950, 1960, 1970}, 1940, 2, -1},
        // [L 1980 1950 1960 1970 R]: between 1970 (child 4) and the right marker (child 5)
        {"the last gap", {1950, 1960, 1970}, 1980, 0, 7},
        // [L 1960 1950 1960 1960 1970 R]: before the first 1960 that stays (child 3), after 1950
        {"equal years", {1950, 1960, 1960, 1970}, 1960, 0, 3},
        // [L 1950 1960 1970 1955 R]: the wrong card itself lies right of the gap's neighbours
        {"a gap left of the card", {1950, 1960, 1970}, 1955, 3, 1},
        // [L 1950 1960 1960 1970 1960 R]: let go at the end, it belongs before the first 1960
        {"equal years, let go at the end", {1950, 1960, 1960, 1970}, 1960, 4, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Build(c.row);
        container->SetLocalPosition({-4, 0, 0});  // the row scrolled: the outline goes with it
        Card& wrong = LetGo(c.year, c.afterChild);
        ASSERT_EQ(wrong.cardState, Card::CardState::Destroyed);
        ASSERT_TRUE(outline->Shown());
        EXPECT_FLOAT_EQ(outline->GapX(), c.gapX);
        EXPECT_EQ(outline->yearText->text, std::to_string(c.year));
        engine.Step(1.0 / 60);
        EXPECT_NEAR(outline->GetTransform().LocalPosition().x, container->LocalPosition().x + c.gapX, 1e-4);

        StepSeconds(1.0);
        EXPECT_TRUE(outline->Shown()) << "the outline stays while the card shows red";
        StepSeconds(0.6);
        EXPECT_FALSE(wrong.GetGameObject().ActiveSelf());
        EXPECT_FALSE(outline->Shown()) << "the card has left and the row closed up";
        engine.Destroy(row->GetGameObject());
        engine.Step(1.0 / 60);
    }
}

TEST_F(MissedRow, ARightCardShowsNoOutline) {
    Build({1950, 1960, 1970});
    Card& right = LetGo(1965, 2);
    EXPECT_EQ(right.cardState, Card::CardState::Placed);
    EXPECT_FALSE(outline->Shown());
}

// With a camera on the table (orthographic, 5 up from its middle, 16:9: the view runs from
// -8.89 to 8.89), a gap scrolled out of view leaves the outline at that edge, its frame off and
// its arrow turned towards the gap; back in view it stands in the gap again.
TEST_F(MissedRow, AGapOutOfViewLeavesTheOutlineAtThatEdgePointingTowardsIt) {
    engine.SetScreenSize(1280, 720);
    engine::GameObject& eye = engine.CreateObject("Main Camera");
    eye.SetTag("MainCamera");
    eye.GetTransform().SetPosition({0, 0, -10});
    eye.AddComponent<engine::Camera>().orthographicSize = 5;
    Build({1950, 1960, 1970});
    // The outline's two parts the scene gives it.
    engine::GameObject& frame = engine.CreateObject("Frame", &outline->GetTransform());
    engine::GameObject& arrow = engine.CreateObject("Arrow", &outline->GetTransform());
    arrow.GetTransform().SetLocalPosition({0, 2, 0});  // over the slot
    outline->frame = &frame;
    outline->arrow = &arrow;
    outline->halfWidth = 0.5f;
    const float view = 5.0f * 16 / 9, inner = view * (1 - 2 * outline->viewMargin) - 0.5f;
    const struct {
        float scrolled;  // the row container's x
        int side;
        float x;  // where the outline stands
    } cases[] = {
        {-4, 0, -4 + 3},     // the gap after 1960 (at 3) in view
        {-10.5f, 0, -7.5f},  // only just
        {-20, -1, -inner},   // scrolled far left: the gap lies off to the left
        {20, 1, inner},      // and the other way
        {-4, 0, -4 + 3},     // back in view
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scrolled);
        container->SetLocalPosition({c.scrolled, 0, 0});
        if (!outline->Shown()) outline->ShowAt(3, 1965);
        engine.Step(1.0 / 60);
        EXPECT_EQ(outline->OutOfView(), c.side);
        EXPECT_NEAR(outline->GetTransform().Position().x, c.x, 0.02f);
        EXPECT_EQ(frame.ActiveSelf(), c.side == 0);
        // Where the arrow, pointing down unturned, points now.
        const engine::Vector3 tip = arrow.GetTransform().TransformPoint({0, -1, 0}) - arrow.GetTransform().Position();
        EXPECT_NEAR(tip.x, float(c.side), 1e-4f);
        EXPECT_NEAR(tip.y, c.side == 0 ? -1.0f : 0.0f, 1e-4f);
        // Sideways it moves into the slot, off the corners of the view; down, back over the slot.
        EXPECT_NEAR(arrow.GetTransform().LocalPosition().y, c.side == 0 ? 2.0f : outline->sideArrowAt.y, 1e-4f);
    }
}

class DeckRecordTest : public ::testing::Test {
protected:
    void TearDown() override { engine::Preferences::Install(nullptr); }
};

TEST_F(DeckRecordTest, EachDeckKeepsItsBestScoreAndOnlyABetterOneReplacesIt) {
    struct Step {
        const char* deck;
        int offered;
        int recordAfter;
    } steps[] = {
        {"karty", 40, 40},                     // the first score of a deck is its record
        {"karty", 30, 40},                     // a lower one leaves it
        {"karty", 40, 40},                     // an equal one too
        {"ceske-zeme", 20, 20},                // another deck has its own
        {"karty", 55, 55},                     // a better one replaces it
        {"ceske-zeme", 0, 20},                 //
        {"soubor:/tmp/ročník 5.csv", 10, 10},  // a teacher's file, its path in the key
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string(s.deck) + " " + std::to_string(s.offered));
        EXPECT_EQ(DeckRecord::Offer(s.deck, s.offered), s.recordAfter);
        EXPECT_EQ(DeckRecord::Read(s.deck), s.recordAfter);
    }
    EXPECT_EQ(engine::Preferences::Current().GetString("rekord:karty"), "55");
    EXPECT_EQ(engine::Preferences::Current().GetString("rekord:ceske-zeme"), "20");
}

TEST_F(DeckRecordTest, NoDeckKeepsNothingAndAStoredValueThatIsNoScoreCountsAsNone) {
    EXPECT_EQ(DeckRecord::Offer("", 90), 0);
    EXPECT_FALSE(engine::Preferences::Current().HasKey("rekord:"));
    for (const char* stored : {"", "abc", "12abc", "-5", "99999999999999999999"}) {
        SCOPED_TRACE(stored);
        engine::Preferences::Current().Set("rekord:karty", stored);
        EXPECT_EQ(DeckRecord::Read("karty"), 0);
        EXPECT_EQ(DeckRecord::Offer("karty", 15), 15) << "a real score replaces it";
    }
}

}  // namespace
