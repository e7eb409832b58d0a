#include "game/round/pools.h"

#include <algorithm>

namespace RoundModel {

void Pools::Fill(int deckSize) { Fill(deckSize, {}); }

void Pools::Fill(int deckSize, const std::vector<int>& leaveOut) {
    free.clear();
    returned.clear();
    leftOut.clear();
    std::vector<bool> out(size_t(std::max(deckSize, 0)), false);
    for (int n : leaveOut)
        if (n >= 0 && n < deckSize) out[size_t(n)] = true;
    for (int i = 0; i < deckSize; ++i) (out[size_t(i)] ? leftOut : free).push_back(i);
}

bool Pools::Refill() {
    if (free.empty()) {
        free.insert(free.end(), returned.begin(), returned.end());
        returned.clear();
    }
    return !free.empty();
}

std::optional<int> Pools::Draw(RandomSource& random) {
    if (free.empty()) return std::nullopt;
    const int r = random.Range(0, int(free.size()));
    const int number = free[size_t(r)];
    free.erase(free.begin() + r);
    return number;
}

}  // namespace RoundModel
