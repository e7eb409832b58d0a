#pragma once
// The cards a round is played with, as plain records: nothing here knows a scene, a sprite or a
// clock, so a deck can come from the shipped file, from a test's table or from another era's file.
#include <optional>
#include <string>
#include <vector>

namespace RoundModel {

struct CardRecord {
    std::string name;
    int year = 0;  // the value cards are ordered by
    std::string group;
    std::string explanation;
    std::string source;   // the resource text shown beside the explanation
    std::string picture;  // an asset name; empty when the picture follows from the card's number
};

// A card is known by its number: its index in the deck.
using Deck = std::vector<CardRecord>;

// The first and the last year of an axis, both included.
struct YearRange {
    int first = 0;
    int last = 0;
    friend bool operator==(const YearRange&, const YearRange&) = default;
};

// The span of the deck's years, earliest to latest; no value for an empty deck.
std::optional<YearRange> YearsOf(const Deck& deck);

// The axis a deck is played on: the deck's span, or, when every card has the same year, the year
// before it and that year, so that the axis still has a length to put years along.
YearRange AxisFor(YearRange deckYears);

// The years of the row's two end markers for a range: the left one below every year of the
// range, the right one at its last year, so that any card of the range may go first or last.
struct MarkerYears {
    int left = 0;
    int right = 0;
};
MarkerYears MarkersFor(YearRange range);

}  // namespace RoundModel
