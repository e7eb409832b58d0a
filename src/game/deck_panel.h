#pragma once
// The deck panel of "1 Home": the decks a teacher can play (the shipped ones and their own files),
// four to a page, each with its era, its number of cards and a sample picture; the groups of the
// chosen deck as tick boxes; and whether cards may come back before the deck is used up.
//
// Every change is kept at once (DeckChoice::Save) and made the deck of the next round when the
// panel closes (DeckCatalog::Apply), so a choice is never lost and never half made. A change that
// would leave fewer cards than one round needs is refused, and the panel says why.
#include "engine/object.h"
#include "engine/render/texture.h"
#include "game/card_generator.h"
#include "game/deck_catalog.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

// Czech words with their numbers, as the panel writes them.
namespace DeckWords {
std::string Cards(int count);         // "1 karta", "3 karty", "170 karet"
std::string InChoice(int count);      // "Ve výběru je 170 karet."
std::string LinesLeftOut(int lines);  // "1 řádek s chybou vynechán", "3 řádky ...", "7 řádků ..."
}  // namespace DeckWords

class DeckPanel : public engine::Component {
public:
    static constexpr int kRowsPerPage = 4;
    static constexpr int kGroupsPerPage = 8;

    // One place of the list's page, as the scene made it.
    struct Row {
        engine::Ref<engine::Button> button;
        engine::Ref<engine::Image> back;    // plain or chosen
        engine::Ref<engine::Image> sample;  // the deck's first picture
        engine::Ref<engine::Text> name;
        engine::Ref<engine::Text> info;  // era and number of cards
        engine::Ref<engine::Text> note;  // lines left out, or why the deck cannot be played
    };
    // One tick box of the groups' page.
    struct Tick {
        engine::Ref<engine::Button> button;
        engine::Ref<engine::Image> box;
        engine::Ref<engine::Text> label;
    };

    // The game's hand (CardGenerator::cardCount): what one round needs follows from it.
    int handSize = CardGenerator::kDefaultHandSize;

    // Shown while open: the dimming background over the whole screen, and the panel's 16:9 area.
    engine::Ref<engine::GameObject> dim;
    engine::Ref<engine::GameObject> window;
    std::vector<Row> rows;  // kRowsPerPage of them
    engine::Ref<engine::Button> previousPage, nextPage;
    engine::Ref<engine::Text> pageText;
    engine::Ref<engine::Text> groupsTitle;
    std::vector<Tick> ticks;  // kGroupsPerPage of them
    engine::Ref<engine::Button> allGroups;
    engine::Ref<engine::Button> previousGroups, nextGroups;
    engine::Ref<engine::Text> message;  // the number of cards chosen, or why a press was refused
    engine::Ref<engine::Image> noRepeatsBox;
    engine::Ref<engine::Text> chosenOnHome;  // under the hint of home: the choice, when it is not the default

    std::optional<engine::Sprite> rowPlain, rowChosen, tickOn, tickOff, noPicture;
    engine::Color messageColor{0.12f, 0.16f, 0.27f, 1};
    engine::Color warningColor{0.75f, 0.16f, 0.12f, 1};

    void Open();
    void Close();
    bool IsOpen() const;

    // What a press on each control does. A row shows the deck's groups and chooses it, when it
    // can be played with all of them.
    void PressRow(int place);
    void PressTick(int place);
    void TickAllGroups();
    void ToggleNoRepeats();
    void TurnPage(int by);
    void TurnGroupsPage(int by);

    const DeckChoice& Choice() const { return choice_; }
    const std::vector<DeckEntry>& Decks() const { return decks_; }
    int ViewedDeck() const { return viewed_; }
    int Page() const { return page_; }
    const std::string& MessageText() const { return messageText_; }
    bool MessageIsWarning() const { return warning_; }
    // The cards of the current choice.
    int ChosenCards() const;

    // The choice the rounds of this run are dealt from: the one the run started with
    // (DeckCatalog::ChoiceForTheRun, which the game's deck loader applies) until one is made here
    // and the panel closed. No value before home first comes up.
    static const std::optional<DeckChoice>& Applied();
    // A choice made and applied elsewhere while the program runs (the web page's own deck): the
    // panel shows it from its next opening, and home names it.
    static void SetApplied(const DeckChoice& choice);

    void Start() override;
    void Update() override;

private:
    void Show(bool shown);
    int Find(const std::string& deckId) const;
    const DeckEntry* ChosenDeck() const;
    bool Ticked(const DeckEntry& deck, const std::string& group) const;
    void Choose(DeckChoice choice);
    void Say(std::string text, bool warning);
    void SayCount();
    void Refresh();
    void RefreshRows();
    void RefreshGroups();
    void RefreshHome();
    void ApplyChoice();

    std::vector<DeckEntry> decks_;
    DeckChoice choice_;
    int viewed_ = -1;  // the deck whose groups show
    int page_ = 0;
    int groupsPage_ = 0;
    std::string messageText_;
    bool warning_ = false;
    bool open_ = false;
};
