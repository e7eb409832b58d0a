#include "game/round/deck.h"

#include <algorithm>

namespace RoundModel {

std::optional<YearRange> YearsOf(const Deck& deck) {
    if (deck.empty()) return std::nullopt;
    const auto [low, high] =
        std::minmax_element(deck.begin(), deck.end(), [](const auto& a, const auto& b) { return a.year < b.year; });
    return YearRange{low->year, high->year};
}

YearRange AxisFor(YearRange deckYears) {
    if (deckYears.first == deckYears.last) return {deckYears.first - 1, deckYears.last};
    return deckYears;
}

MarkerYears MarkersFor(YearRange range) { return {range.first - 1, range.last}; }

}  // namespace RoundModel
