#include "game/round/pools.h"

namespace RoundModel {

void Pools::Fill(int deckSize) {
    free.clear();
    returned.clear();
    for (int i = 0; i < deckSize; ++i) free.push_back(i);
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
