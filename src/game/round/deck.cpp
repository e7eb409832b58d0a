#include "game/round/deck.h"

#include <algorithm>
#include <climits>

namespace RoundModel {

namespace {

// The round steps, finest first; beyond the table they go on by tens.
int LadderStep(size_t index, const std::vector<int>& pattern) {
    long long step = pattern[index % pattern.size()];
    for (size_t tens = index / pattern.size(); tens > 0 && step < INT_MAX / 10; --tens) step *= 10;
    return int(std::min<long long>(step, INT_MAX / 10));
}

const std::vector<int> kAxisSteps{1, 5, 10, 25, 50};
const std::vector<int> kTickSteps{1, 2, 5, 10, 20, 25, 50};

int FloorTo(int value, int step) {
    const long long q = value / step - ((value % step != 0 && value < 0) ? 1 : 0);
    return int(std::max<long long>(q * step, INT_MIN));
}

}  // namespace

std::optional<YearRange> YearsOf(const Deck& deck) {
    if (deck.empty()) return std::nullopt;
    const auto [low, high] =
        std::minmax_element(deck.begin(), deck.end(), [](const auto& a, const auto& b) { return a.year < b.year; });
    return YearRange{low->year, high->year};
}

int AxisStep(int span) {
    // The coarsest step that still cuts the span into eight parts or more.
    constexpr int kParts = 8;
    int chosen = 1;
    for (size_t i = 0;; ++i) {
        const int step = LadderStep(i, kAxisSteps);
        if (step >= INT_MAX / 10 || static_cast<long long>(step) * kParts > span) break;
        chosen = step;
    }
    return chosen;
}

YearRange AxisFor(YearRange deckYears) {
    if (deckYears.first >= deckYears.last) {
        const int before = deckYears.first == 1 ? -1 : deckYears.first - 1;
        return {before, deckYears.first};
    }
    const long long span = static_cast<long long>(deckYears.last) - deckYears.first;
    const int step = AxisStep(int(std::min<long long>(span, INT_MAX)));
    int first = FloorTo(deckYears.first, step);
    if (first == 0) first = 1;
    return {first, deckYears.last};
}

MarkerYears MarkersFor(YearRange range) { return {range.first - 1, range.last}; }

std::vector<int> TickYears(YearRange axis, int step) {
    std::vector<int> years;
    if (step <= 0 || axis.last <= axis.first) return years;
    for (long long year = static_cast<long long>(FloorTo(axis.first, step)) + step; year < axis.last; year += step)
        if (year > axis.first && year != 0) years.push_back(int(year));
    return years;
}

AxisTickLayout AxisTicks(YearRange axis, float length, const std::function<float(int year)>& labelWidth, float gap) {
    if (axis.last <= axis.first || length <= 0 || !labelWidth) return {};
    const double span = double(axis.last) - axis.first;
    constexpr double kMostLabels = 15;
    const auto at = [&](int year) { return float((double(year) - axis.first) / span * length); };
    for (size_t i = 0;; ++i) {
        const int step = LadderStep(i, kTickSteps);
        if (step >= INT_MAX / 10 || step > span) return {};
        if (span / step > kMostLabels) continue;
        const std::vector<int> years = TickYears(axis, step);
        bool fits = !years.empty();
        for (size_t k = 0; fits && k < years.size(); ++k) {
            const float x = at(years[k]), half = labelWidth(years[k]) / 2;
            if (x - half < 0 || x + half > length) fits = false;
            if (k > 0 && x - at(years[k - 1]) < half + labelWidth(years[k - 1]) / 2 + gap) fits = false;
        }
        if (fits) return {step, years};
    }
}

}  // namespace RoundModel
