#pragma once
// The cards a round is played with, as plain records: nothing here knows a scene, a sprite or a
// clock, so a deck can come from the shipped file, from a test's table or from another era's file.
#include <functional>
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

// The step an axis over `span` years starts on: a decade for about a century, a quarter or half
// century for several centuries, a century for a millennium; a year for a short span.
int AxisStep(int span);

// The axis a deck is played on: from its earliest year rounded down to AxisStep of its span
// (1900 stays 1900, 863 becomes 800, 753 BC becomes 800 BC) to its latest year. There is no
// year 0: an axis that would start there starts at the year 1. When every card has the same year
// the axis runs from the year before it, so that it still has a length to put years along.
YearRange AxisFor(YearRange deckYears);

// The years of the row's two end markers for a range: the left one below every year of the
// range, the right one at its last year, so that any card of the range may go first or last.
struct MarkerYears {
    int left = 0;
    int right = 0;
};
MarkerYears MarkersFor(YearRange range);

// The round years strictly inside `axis`, every `step` (multiples of it, counted from the year
// 0), without the year 0, which no calendar has.
std::vector<int> TickYears(YearRange axis, int step);

// Where the axis' tick labels go. The axis is `length` long; a label of year y is `labelWidth(y)`
// wide in the same units and centred on its year. The finest round step (1, 2, 5, 10, 20, 25, 50,
// 100, ...) not finer than a fifteenth of the span at which neighbouring labels keep `gap` apart
// and every label stays between the axis' ends. No years (and step 0) when not even one label fits.
struct AxisTickLayout {
    int step = 0;
    std::vector<int> years;  // TickYears(axis, step)
};
AxisTickLayout AxisTicks(YearRange axis, float length, const std::function<float(int year)>& labelWidth, float gap);

}  // namespace RoundModel
