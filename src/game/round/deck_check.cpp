#include "game/round/deck_check.h"

namespace RoundModel {

int CardsForARound(int handSize) { return handSize < 1 ? 1 : 1 + handSize + (handSize - 1); }

std::string YearText(int year) {
    if (year < 0) return std::to_string(-static_cast<long long>(year)) + " př. n. l.";
    return std::to_string(year);
}

int YearsBetween(int year, int today) {
    const long long span = static_cast<long long>(today) - year;
    // The years -1 and 1 are neighbours: a span that crosses the start of the era is one shorter.
    const bool crosses = (year < 0) != (today < 0) && year != 0 && today != 0;
    return static_cast<int>(crosses ? (span > 0 ? span - 1 : span + 1) : span);
}

}  // namespace RoundModel
