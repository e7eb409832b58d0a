#pragma once
// The cards dealt in the rounds of this run, so that a new round leaves them out of its free pool
// and a class does not see the same cards again before the deck is used up. Cards are known by
// name and year, not by number: the memory holds across decks and across a new choice of groups,
// and when a deck (as chosen) has too few cards left for a round, only its own cards are
// forgotten and it starts over. Whether cards are left out is the preference "deck.noRepeats"
// ("1" or absent: they are; "0": every round is dealt from the whole deck).
#include "game/round/deck.h"

#include <cstddef>
#include <vector>

namespace RoundModel {
class Round;
}  // namespace RoundModel

class DealtInRun {
public:
    static constexpr const char* kPreferenceKey = "deck.noRepeats";

    // Whether the player wants cards kept back until the deck is used up.
    static bool Enabled();
    // The deck numbers of `deck` dealt earlier in this run, in deck order.
    static std::vector<int> LeaveOut(const RoundModel::Deck& deck);
    // Remembers every card the round has drawn so far; for a round that started over, the deck's
    // cards of earlier rounds are forgotten first. Called again as the round deals, it only adds.
    static void Remember(const RoundModel::Round& round);
    // How many cards are remembered, of every deck.
    static size_t Count();
    static void Reset();
};
