#include "game/round/row_rules.h"

#include <algorithm>

namespace RoundModel {

bool FitsAt(std::span<const int> years, int index, int year) {
    for (int i = 0; i < int(years.size()); ++i) {
        const int entry = years[size_t(i)];
        if (i < index ? entry > year : entry < year) return false;
    }
    return true;
}

int DealtIndexFor(std::span<const int> years, int year) {
    for (int i = 0; i < int(years.size()); ++i)
        if (years[size_t(i)] >= year) return i;
    return int(years.size());
}

std::vector<int> FittingIndexes(std::span<const int> years, int year) {
    std::vector<int> indexes;
    for (int k = 0; k <= int(years.size()); ++k)
        if (FitsAt(years, k, year)) indexes.push_back(k);
    return indexes;
}

void InsertYearAt(std::vector<int>& years, int index, int year) {
    index = std::clamp(index, 0, int(years.size()));
    years.insert(years.begin() + index, year);
}

bool RemoveYearAt(std::vector<int>& years, int index, int year) {
    if (index >= 0 && index < int(years.size()) && years[size_t(index)] == year) {
        years.erase(years.begin() + index);
        return true;
    }
    return RemoveFirstYear(years, year);
}

bool RemoveFirstYear(std::vector<int>& years, int year) {
    const auto it = std::find(years.begin(), years.end(), year);
    if (it == years.end()) return false;
    years.erase(it);
    return true;
}

}  // namespace RoundModel
