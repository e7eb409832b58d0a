#pragma once
// One round of the game as rules alone: the deck, the pools, the hand, the row, the judge, the
// streak and the score, with a record of every placement. It draws only from the random source
// it is given, so the same deck, source and moves give the same round; it shows nothing and
// waits for nothing. Whatever the input (a drag, a key, a tap, the bot), a move ends in
// Place(handSlot, gap), and the scene shows the answer.
//
// Gaps are counted in the row of placed cards: gap 0 lies before the first card, gap n after the
// last of n cards; the row's end markers are not cards of the round.
#include "game/round/deck.h"
#include "game/round/pools.h"
#include "game/round/random_source.h"
#include "game/round/score_rules.h"

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace RoundModel {

struct RoundRules {
    int handSize = 5;
    ScoreRules score;
    // The axis the table was made with. The round is played on it while it holds every year of the
    // deck; a deck that reaches beyond it (another era) brings its own axis, AxisFor its years.
    std::optional<YearRange> years;
    // Deck numbers dealt in earlier rounds of the run, kept out of this round's free pool while
    // the rest still make a round (CardsForARound); when they do not, the whole deck is free again.
    // Empty: every card is free, as in a run's first round.
    std::vector<int> leaveOut;
    // Teams taking turns at the same hand and row (a class on one screen): each placement, right
    // or wrong, is the turn of one team and passes the turn to the next; each team keeps its own
    // score and streak by the same rules. One team is the game of a single player.
    int teams = 1;
};

// What the round owes after a judged card: a right one is followed by a card dealt into the row
// (unless it was the last in the hand), a wrong one by a card dealt to the hand in its stead.
enum class DealTo { Row, Hand };

// A card the player put into a gap of the row, right or wrong, or one the round dealt there (the
// first card on the table among them).
struct Placement {
    int card = -1;  // deck number
    int year = 0;
    int handSlot = -1;  // the slot it was played from; -1 for a card the round dealt into the row
    int gap = 0;        // where it was put
    int rightGap = 0;   // the first gap where it belonged: `gap` itself when it was right
    bool right = false;
    int streak = 0;  // right cards in a row, after this one
    int points = 0;  // what the score changed by (a penalty never takes the score below zero)
    int score = 0;   // after this one
    int team = 0;    // the team whose turn it was (for a dealt card, the team whose right card it followed)
    bool WasDealt() const { return handSlot < 0; }
};

// What the round dealt after a judged card.
struct Dealt {
    DealTo to = DealTo::Hand;
    std::optional<int> card;  // no value: the deck has run out
    int gap = -1;             // where a card dealt into the row went
};

class Round {
public:
    // Deals at once: the first card into the row, then the hand, one draw of `random` for each.
    // `random` must outlive the round.
    Round(Deck deck, RandomSource& random, RoundRules rules = {});

    // Plays the card of `handSlot` into `gap`. No value, and nothing changes, when there is no
    // such slot or gap.
    std::optional<Placement> Place(int handSlot, int gap);
    // Where the card of `handSlot` belongs: the first gap that fits it; -1 when there is no such slot.
    int CorrectGapFor(int handSlot) const;
    // Every gap that fits the card of `handSlot`, first to last.
    std::vector<int> RightGapsFor(int handSlot) const;
    // The card of `handSlot` goes to the end of the hand, as one let go away from the row does.
    void PutBack(int handSlot);
    // The slot that holds deck number `card`; -1 when the hand does not hold it.
    int SlotOf(int card) const;

    // Whether a judged card is still waiting for the card that follows it.
    bool OwesDeal() const { return !owed_.empty(); }
    // Deals the card owed longest. No value when nothing is owed.
    std::optional<Dealt> DealNext();
    // Deals a card to the row or the hand, owed or not (it settles the oldest debt of that kind).
    // A debt the deck cannot pay is settled too: the round goes on without the card.
    Dealt Deal(DealTo to);

    const Deck& Cards() const { return deck_; }
    const RoundRules& Rules() const { return rules_; }
    // Deck numbers in the row, oldest first, and their years.
    const std::vector<int>& Row() const { return row_; }
    std::vector<int> RowYears() const;
    // Deck numbers in the hand, by slot.
    const std::vector<int>& Hand() const { return hand_; }
    const Pools& Pool() const { return pools_; }
    // The cards of `leaveOut` were too many to keep out (too few others were left for a round),
    // so the round was dealt from the whole deck.
    bool StartedOver() const { return startedOver_; }
    // Every deck number the round has drawn so far, in the order drawn, each once.
    const std::vector<int>& Drawn() const { return drawn_; }
    // The score and the streak of the team that placed the last card (before any placement,
    // team 0's): a one-team round's own.
    int Score() const { return tallies_[size_t(lastTeam_)].score; }
    int Streak() const { return tallies_[size_t(lastTeam_)].streak; }
    // The teams, at least one, and what each has earned.
    int Teams() const { return int(tallies_.size()); }
    const std::vector<TeamTally>& Tallies() const { return tallies_; }
    // The team whose card goes next, and the team that placed the last one.
    int Turn() const { return turn_; }
    int LastTeam() const { return lastTeam_; }
    // Nothing is left to play: the hand is empty and no card is owed to it (a wrong last card is
    // replaced, so only a right one ends the round).
    bool Finished() const;
    // How many cards of the opening hand the deck could not give.
    int MissingFromDeal() const { return missingFromDeal_; }
    const std::vector<Placement>& History() const { return history_; }
    // The axis the round is played on, and the years of the row's end markers that bracket it.
    YearRange Years() const;
    MarkerYears Markers() const { return MarkersFor(Years()); }

private:
    // One draw of the random source from the free pool, recorded in Drawn().
    std::optional<int> DrawCard();

    Deck deck_;
    RandomSource* random_;
    RoundRules rules_;
    Pools pools_;
    std::vector<int> row_;
    std::vector<int> hand_;
    std::deque<DealTo> owed_;
    std::vector<TeamTally> tallies_;
    int turn_ = 0;
    int lastTeam_ = 0;
    int missingFromDeal_ = 0;
    bool startedOver_ = false;
    std::vector<int> drawn_;
    std::vector<bool> everDrawn_;
    std::vector<Placement> history_;
};

// What does not hold in the round, a line for each fault: the row out of order, a deck number in
// no place or in more than one (free, returned, left out, hand, row), a team's score below zero. Empty when all holds.
std::vector<std::string> Faults(const Round& round);

}  // namespace RoundModel
