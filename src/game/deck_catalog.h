#pragma once
// The decks a player can choose on "1 Home": the ones the game ships, every `*.csv` in the user's
// decks folder, and a file given with `--deck`. Each is read and checked (RoundModel::CheckDeck)
// when the list is made, so the list can say how many cards a deck has, which groups it holds and
// what is wrong with its lines. The choice (deck, ticked groups, whether cards may come back
// before the deck is used up) is kept in the preferences; Apply() makes it the deck the next
// round is dealt from (AppTexts).
#include "game/round/deck_check.h"

#include <optional>
#include <string>
#include <vector>

struct DeckGroup {
    std::string name;  // as the deck's `skupina` column writes it
    int cards = 0;
};

struct DeckEntry {
    std::string id;    // "karty" and "ceske-zeme" for the shipped decks; "soubor:" + the file's full path for a file
    std::string name;  // Czech, for the list: "Od roku 1900 po dnešek"; a file's name without ".csv"
    std::string era;  // the span of its years as a card writes them: "1900–2025", "863–1899", "753 př. n. l.–476"
    bool shipped = false;
    std::string file;                 // shipped: the asset name ("karty"); else the file's full path
    std::string picturePrefix;        // shipped: "art/cards/card_" and the card's number in three digits
    RoundModel::CheckedDeck checked;  // the deck's cards, in file order; each record's `picture` is
                                      // filled (an asset name for a shipped deck, a full path for a
                                      // file's own picture, empty for a card that gets a generated face)
    std::vector<DeckGroup> groups;    // in the order the deck first names them
    std::string samplePicture;        // the first card's picture, for the list
};

// What the player chose. The default is the shipped deck of today, all groups, no repeats.
struct DeckChoice {
    std::string deckId = "karty";
    std::vector<std::string> groups;  // the ticked groups; empty: all of them
    bool noRepeats = true;            // across the rounds of a run, cards come back only once the deck is used up

    static DeckChoice FromPreferences();
    void Save() const;  // into the preferences, and saved
    friend bool operator==(const DeckChoice&, const DeckChoice&) = default;
};

class DeckCatalog {
public:
    // The user's decks folder: $XDG_DATA_HOME/dejiny/decks, else ~/.local/share/dejiny/decks (the
    // web build's is a folder of its in-memory file system the page fills). Set by the platform at
    // start; empty: no folder is looked at.
    static void SetUserFolder(std::string folder);
    static const std::string& UserFolder();
    // A file given on the command line: listed after the folder's and chosen for the run.
    static void SetCommandLineDeck(std::string path);
    // What the run plays until the player chooses: the file given on the command line, with all
    // its groups, else the choice kept in the preferences.
    static DeckChoice ChoiceForTheRun();

    // Every deck, the shipped ones first; read again on every call (a teacher may have added one).
    static std::vector<DeckEntry> List();
    static std::optional<DeckEntry> Find(const std::string& id);
    // The deck's name as the list shows it, without reading the deck: a shipped deck's Czech
    // name, a file's name without ".csv"; an id of neither shape as it is.
    static std::string NameOf(const std::string& id);
    // A deck file wherever it is, read and checked as the list reads the folder's (its pictures
    // looked for beside it): for `--check-deck` and `--deck`.
    static DeckEntry ReadFile(const std::string& path);

    // Why `choice` cannot be played with a hand of `handSize`, in Czech ("V tomto výběru je jen 7
    // karet, na jedno kolo je potřeba aspoň 10."); empty when it can.
    static std::string WhyNotPlayable(const DeckEntry& deck, const std::vector<std::string>& groups, int handSize);
    // The cards of `deck` in the ticked groups, in file order, pictures filled.
    static RoundModel::Deck CardsOf(const DeckEntry& deck, const std::vector<std::string>& groups);

    // Puts the chosen deck into AppTexts for the next round; a choice that cannot be played (or a
    // deck that is gone) falls back to the shipped deck of today, with a log line. Whether the
    // choice itself was applied.
    static bool Apply(const DeckChoice& choice, int handSize);
};
