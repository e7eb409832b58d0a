// The card detail screen: what it shows of a card and where its browse buttons lead, with cards
// standing in a row between its two end markers and in a hand.
#include "game/detail_canvas.h"
#include "engine/audio.h"
#include "engine/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "game/card.h"
#include "game/info_button.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Button;
using engine::GameObject;
using engine::Text;
using State = Card::CardState;

// Builds the screen and its cards by hand in one engine. The order of the members matters: the
// label and button members call helpers that use engine and panel, so both must be declared above
// them.
class DetailScreen : public ::testing::Test {
protected:
    engine::Engine engine;
    GameObject& canvasObject = engine.CreateObject("Canvas_CardInfo");
    // A child of the canvas, so hiding the panel leaves the canvas object active, with the screen
    // component and its sound source on it.
    GameObject& panel = engine.CreateObject("Panel", &canvasObject.GetTransform());
    Text& name = AddLabel("CardName");
    Text& value = AddLabel("Year");
    Text& info = AddLabel("Explanation");
    Text& yearsAgo = AddLabel("YearsAgo");
    Text& resource = AddLabel("Source");
    engine::Image& picture = engine.CreateObject("Picture", &panel.GetTransform()).AddComponent<engine::Image>();
    Button& close = AddButton("Close");
    Button& previous = AddButton("Previous");
    Button& next = AddButton("Next");
    DetailCanvas* screen = nullptr;

    // A row: its end markers around three cards of 1950, 1960 and 1970. A hand of three.
    GameObject& row = engine.CreateObject("Row");
    GameObject& hand = engine.CreateObject("Hand");
    // The markers are at index 0 and 4, the cards that can be shown at 1 to 3.
    std::vector<Card*> rowCards;   // the markers included, in child order
    std::vector<Card*> handCards;  // in child order

    void SetUp() override {
        // The source is on the screen's own object, and its clip gives each press something that
        // can be counted.
        canvasObject.AddComponent<engine::AudioSource>().clip = engine::AudioClips::Load("sfx/button_click");
        screen = &canvasObject.Add<DetailCanvas>([&](DetailCanvas& d) {
            d.cardName = &name;
            d.value = &value;
            d.detailInfo = &info;
            d.yearsAgo = &yearsAgo;
            d.resource = &resource;
            d.detailImage = &picture;
            d.detailCloseBut = &close;
            d.previousBut = &previous;
            d.nextBut = &next;
        });
        // Starts closed, so a test that finds it open knows that the screen opened it.
        panel.SetActive(false);
        rowCards.push_back(&MakeCard(row, "Card_Left", State::Placed, 1899));
        for (int year : {1950, 1960, 1970})
            rowCards.push_back(&MakeCard(row, "Row" + std::to_string(year), State::Placed, year));
        rowCards.push_back(&MakeCard(row, "Card_Right", State::Placed, 2025));
        for (int year : {1911, 1922, 1933})
            handCards.push_back(&MakeCard(hand, "Hand" + std::to_string(year), State::InHand, year));
        // The screen connects its buttons when it starts; the cards need not.
        for (Card* card : rowCards) card->SetEnabled(false);
        // Must come before the first frame, as a component that is still enabled then would start.
        for (Card* card : handCards) card->SetEnabled(false);
        // This frame lets the screen start and connect its listeners; without it the
        // onClick.Invoke calls below would reach nobody.
        engine.Step(1.0 / 60.0);
    }

    Text& AddLabel(const std::string& label) {
        return engine.CreateObject(label, &panel.GetTransform()).AddComponent<Text>();
    }
    Button& AddButton(const std::string& label) {
        return engine.CreateObject(label, &panel.GetTransform()).AddComponent<Button>();
    }
    // Cards become children in the order of the calls, and browsing goes by that order, so the
    // order in SetUp decides which cards are neighbours.
    Card& MakeCard(GameObject& parent, const std::string& cardName, State state, int year) {
        GameObject& object = engine.CreateObject(cardName, &parent.GetTransform());
        return object.Add<Card>([&](Card& c) {
            c.cardState = state;
            c.CardValue = year;
            c.CardName = cardName;
            c.CardExplanation = "Co se stalo: " + cardName;
            c.CardResource = "Zdroj: " + cardName;
            // The break after the first word is there on purpose: the screen has to show it as a
            // space. For 1950 the number is 2026 - 1950 = 76.
            c.CardYearsAgo = "(PŘED\n" + std::to_string(2026 - year) + " LETY)";
        });
    }
    // The names differ from card to card, so the name label is enough to tell which card is shown.
    const std::string& Shown() const { return name.text; }
    // The count covers the engine's whole life, so tests compare it before and after a press.
    uint64_t Sounds() { return dynamic_cast<const engine::SilentAudioBackend&>(engine.Audio().Backend()).StartCount(); }
};

TEST_F(DetailScreen, APlacedCardShowsItsYearOnOneLineAHandCardNoYearAtAll) {
    struct Case {
        Card* card;
        const char* year;
        const char* yearsAgo;
    };
    // Row and hand cards take turns, so a year left over from the card before would be seen on the
    // hand card after it.
    const Case cases[] = {
        {rowCards[1], "1950", "(PŘED 76 LETY)"},
        {handCards[0], "", ""},
        {rowCards[3], "1970", "(PŘED 56 LETY)"},
        {handCards[2], "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.card->CardName);
        // Closed again for each card, so an open panel is the work of this call.
        panel.SetActive(false);
        screen->SetCardDetails(*c.card);
        EXPECT_TRUE(panel.ActiveSelf()) << "the panel opens";
        EXPECT_EQ(screen->displayedCard.Get(), c.card);
        EXPECT_EQ(name.text, c.card->CardName);
        EXPECT_EQ(info.text, "Co se stalo: " + c.card->CardName);
        EXPECT_EQ(resource.text, "Zdroj: " + c.card->CardName);
        EXPECT_EQ(value.text, c.year);
        EXPECT_EQ(yearsAgo.text, c.yearsAgo);
    }
}

TEST_F(DetailScreen, BrowseButtonsStopAtTheRowsEndsAndTheHandsEnds) {
    // One real card in a row of its own, and one card alone in a hand.
    GameObject& shortRow = engine.CreateObject("ShortRow");
    // The outer two stand in for the end markers, which makes the card between them both first and
    // last.
    MakeCard(shortRow, "L", State::Placed, 1899);
    Card& lone = MakeCard(shortRow, "Lone", State::Placed, 1980);
    MakeCard(shortRow, "R", State::Placed, 2025);
    GameObject& smallHand = engine.CreateObject("SmallHand");
    Card& single = MakeCard(smallHand, "Single", State::InHand, 1990);
    // A middle card with a neighbour on each side, so the states of judging and disappearing are
    // tried where both buttons have somewhere to go.
    Card& judged = *rowCards[2];

    struct Case {
        const char* what;
        Card* card;
        State state;
        bool previousOn, nextOn;
    };
    // The hand runs the opposite way to the row: previous leads to a later child and next to an
    // earlier one. So its first child has previous on and next off, the reverse of the row's first
    // card.
    const Case cases[] = {
        {"first card of the row", rowCards[1], State::Placed, false, true},
        {"middle of the row", rowCards[2], State::Placed, true, true},
        {"last card of the row", rowCards[3], State::Placed, true, false},
        {"the row's only card", &lone, State::Placed, false, false},
        {"first child of the hand", handCards[0], State::InHand, true, false},
        {"middle of the hand", handCards[1], State::InHand, true, true},
        {"last child of the hand", handCards[2], State::InHand, false, true},
        {"the hand's only card", &single, State::InHand, false, false},
        {"a card being judged", &judged, State::Busy, true, true},
        {"a card disappearing", &judged, State::Destroyed, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Set before the call, because the state tells the screen which way round to browse.
        c.card->cardState = c.state;
        // Both buttons are first set to the opposite of what is expected, so the check cannot pass
        // on a value left from the case before.
        previous.interactable = !c.previousOn;
        next.interactable = !c.nextOn;
        screen->SetCardDetails(*c.card);
        EXPECT_EQ(previous.interactable, c.previousOn);
        EXPECT_EQ(next.interactable, c.nextOn);
    }
}

TEST_F(DetailScreen, BrowsingWalksTheRowLeftToRightAndTheHandTheOtherWayRound) {
    struct Step {
        Button* press;
        const char* shows;
    };
    struct Case {
        const char* what;
        Card* start;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"the row",
         rowCards[1],
         {{&next, "Row1960"},
          {&next, "Row1970"},
          {&next, "Row1970"},  // refused at the last card: the right marker is no card to show
          {&previous, "Row1960"},
          {&previous, "Row1950"},
          {&previous, "Row1950"}}},
        {"the hand",
         handCards[0],
         {{&next, "Hand1911"},  // refused: nothing before the first child
          {&previous, "Hand1922"},
          {&previous, "Hand1933"},
          {&previous, "Hand1933"},
          {&next, "Hand1922"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Called once for a case; after that each press starts from the card that the last one
        // left on the screen.
        screen->SetCardDetails(*c.start);
        for (const Step& s : c.steps) {
            const uint64_t before = Sounds();
            // Straight to the listeners, as a press would if the button let it through: the
            // screen refuses by itself too.
            s.press->onClick.Invoke();
            EXPECT_EQ(Shown(), s.shows);
            // A refused press sounds as well, which is why the count goes up even where the shown
            // card stays the same.
            EXPECT_EQ(Sounds(), before + 1) << "every press sounds";
        }
    }
}

TEST_F(DetailScreen, CloseHidesThePanelWithItsSound) {
    screen->SetCardDetails(*rowCards[2]);
    ASSERT_TRUE(panel.ActiveSelf());
    // Taken after the screen was opened, so the one extra sound can be put down to the close
    // button.
    const uint64_t before = Sounds();
    close.onClick.Invoke();
    EXPECT_FALSE(panel.ActiveSelf());
    EXPECT_EQ(Sounds(), before + 1);
}

TEST_F(DetailScreen, ACardThatIsGoneLeavesNothingToBrowseTo) {
    screen->SetCardDetails(*rowCards[2]);
    engine.Destroy(rowCards[2]->GetGameObject());
    // After this frame the Ref to the card reads as empty, though the panel and its texts are
    // untouched.
    engine.Step(1.0 / 60.0);
    EXPECT_FALSE(screen->displayedCard);
    // Both listeners have to cope with an empty displayedCard: they leave the labels as they were
    // and look for no neighbour.
    next.onClick.Invoke();
    previous.onClick.Invoke();
    EXPECT_EQ(Shown(), "Row1960") << "still showing what it showed";
}

TEST_F(DetailScreen, TheInfoButtonOpensTheScreenOnlyForACardInTheHandOrTheRow) {
    Card& card = *handCards[1];
    GameObject& buttonObject = engine.CreateObject("InfoButton", &card.GetGameObject().GetTransform());
    Button& button = buttonObject.AddComponent<Button>();
    buttonObject.AddComponent<engine::AudioSource>().clip = engine::AudioClips::Load("sfx/button_click");
    // The button is given its card and nothing else; no reference to the screen is passed to it
    // here.
    buttonObject.Add<InfoButton>([&](InfoButton& i) { i.card = &card; });
    // The button was added after the fixture's first frame, so it needs a frame of its own before
    // its listener can answer.
    engine.Step(1.0 / 60.0);

    struct Case {
        State state;
        bool opens;
    };
    // Only the two states of a card at rest in the hand or the row open the screen; the other five
    // are refused.
    const Case cases[] = {
        {State::InHand, true},
        {State::Placed, true},
        {State::Busy, false},
        {State::Moving, false},
        {State::Destroyed, false},
        {State::None, false},
        {State::GeneratedToTable, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.state));
        card.cardState = c.state;
        panel.SetActive(false);
        // Cleared so that the name seen below was written by this press, and a refused press
        // leaves the label empty.
        name.text.clear();
        const uint64_t before = Sounds();
        button.onClick.Invoke();
        EXPECT_EQ(panel.ActiveSelf(), c.opens);
        EXPECT_EQ(Shown(), c.opens ? card.CardName : "");
        // An opening press adds one sound, not two, although both the button's object and the
        // canvas have a source.
        EXPECT_EQ(Sounds(), before + (c.opens ? 1 : 0)) << "a refused press is silent";
    }
}

}  // namespace
