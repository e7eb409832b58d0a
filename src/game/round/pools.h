#pragma once
// The deck numbers a round has not dealt yet. Cards are drawn at random without repeats; a card
// placed wrongly waits in a second pool that refills the first only once it has run dry, so a
// missed card does not come back before every other card has been dealt once.
#include "game/round/random_source.h"

#include <optional>
#include <vector>

namespace RoundModel {

struct Pools {
    std::vector<int> free;      // not dealt yet
    std::vector<int> returned;  // placed wrongly, waiting for the free pool to run dry
    std::vector<int> leftOut;   // kept out of this round (dealt in an earlier round of the run)

    // The whole deck free, in deck order, and nothing returned or left out.
    void Fill(int deckSize);
    // The same without the numbers of `leaveOut` (each of them, once, in deck order, goes to
    // `leftOut`; numbers outside the deck are ignored).
    void Fill(int deckSize, const std::vector<int>& leaveOut);
    // Refills the free pool from the returned one when it is empty; whether a card can be dealt.
    bool Refill();
    // A free number chosen uniformly at random, taken out of the pool; one draw of the source.
    // No value (and no draw) when the free pool is empty: it is not refilled here.
    std::optional<int> Draw(RandomSource& random);
    void Return(int number) { returned.push_back(number); }
};

}  // namespace RoundModel
