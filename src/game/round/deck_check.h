#pragma once
// A deck file as a teacher writes it, checked line by line: the cards that can be played, and for
// every line that cannot, its number and what is wrong with it, in Czech, so that the teacher can
// mend the file. One checker serves the game, `dejiny --check-deck` and the web page. Nothing here
// reads a file or knows a picture format: the caller hands over the file's bytes and a way to ask
// whether a picture named in it can be read.
#include "game/round/deck.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace RoundModel {

// Larger files are refused whole: no deck a class plays needs more.
inline constexpr size_t kMaxDeckBytes = size_t(1) << 20;
// The longest card name the card face shows whole, in characters (not bytes).
inline constexpr size_t kMaxCardNameCharacters = 40;

// The group of a card whose `skupina` is left empty: every card needs one for the colour and motif
// of its face and for choosing themes, so an empty one is no fault and the card joins this one.
inline constexpr const char* kNoGroup = "Bez skupiny";

// One bad line. `line` counts from 1 as an editor does (the header is line 1); 0 speaks of the
// whole file.
struct DeckProblem {
    int line = 0;
    std::string message;  // Czech, for a teacher: "řádek 7: rok „17a“ není celé číslo"
    friend bool operator==(const DeckProblem&, const DeckProblem&) = default;
};

struct CheckedDeck {
    Deck cards;                         // the playable cards, in the file's order
    std::vector<int> lines;             // the line each card came from
    std::vector<DeckProblem> problems;  // every line left out, in line order
    // Set when the file is refused whole (not text, over kMaxDeckBytes, no playable card); then
    // `cards` is empty and this one Czech sentence says why.
    std::string refusal;
    bool Playable() const { return refusal.empty() && !cards.empty(); }
};

struct DeckCheckOptions {
    // Whether the picture a card names (the optional sixth column `obrazek`) can be read: an empty
    // answer when it can, else why not, in Czech. Only plain names reach it (no folder, no "..",
    // a .png or .svg ending): any other text is a bad line before it is asked. Null: pictures are
    // not looked at, and a card keeps the name it gives.
    std::function<std::string(const std::string& pictureName)> checkPicture;
};

CheckedDeck CheckDeck(std::string_view fileBytes, const DeckCheckOptions& options = {});

// The ways an explanation or a source names the year of its own card, so that a card's details
// would give away where it belongs: the year itself, its last two digits ("Charta 77"), its
// decade ("60. léta", "šedesátých let") or a count of years back ("před sto lety"). Each as a
// Czech phrase for a message ("rok 1918"); empty when the text keeps the year to itself.
std::vector<std::string> YearLeaks(std::string_view text, int year);

// The cards one round needs at least: the first card, the hand, and a card dealt into the row
// after every right card but the last.
int CardsForARound(int handSize);

// A year as a card shows it: "1918", and for a year before the common era "753 př. n. l.".
std::string YearText(int year);
// Whole years from `year` to `today`, counted across the start of the common era, which has no
// year 0: from -1 to 1 is one year.
int YearsBetween(int year, int today);

}  // namespace RoundModel
