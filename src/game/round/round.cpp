#include "game/round/round.h"

#include "game/round/deck_check.h"
#include "game/round/row_rules.h"

#include <algorithm>
#include <map>

namespace RoundModel {

Round::Round(Deck deck, RandomSource& random, RoundRules rules)
    : deck_(std::move(deck)), random_(&random), rules_(std::move(rules)) {
    const int size = int(deck_.size());
    pools_.Fill(size, rules_.leaveOut);
    if (!pools_.leftOut.empty() && int(pools_.free.size()) < CardsForARound(rules_.handSize)) {
        startedOver_ = true;
        pools_.Fill(size);
    }
    everDrawn_.assign(deck_.size(), false);
    tallies_.assign(size_t(std::max(1, rules_.teams)), TeamTally{});
    if (const std::optional<int> first = DrawCard()) {
        row_.push_back(*first);
        const int year = deck_[size_t(*first)].year;
        Placement opening;
        opening.card = *first;
        opening.year = year;
        opening.right = true;
        history_.push_back(opening);
    }
    for (int i = 0; i < rules_.handSize; ++i) {
        const std::optional<int> card = pools_.Refill() ? DrawCard() : std::nullopt;
        if (card)
            hand_.push_back(*card);
        else
            ++missingFromDeal_;
    }
}

std::vector<int> Round::RowYears() const {
    std::vector<int> years;
    years.reserve(row_.size());
    for (int card : row_) years.push_back(deck_[size_t(card)].year);
    return years;
}

YearRange Round::Years() const {
    const std::optional<YearRange> deck = YearsOf(deck_);
    if (rules_.years && (!deck || (rules_.years->first <= deck->first && deck->last <= rules_.years->last)))
        return *rules_.years;
    return deck ? AxisFor(*deck) : YearRange{};
}

std::optional<int> Round::DrawCard() {
    const std::optional<int> card = pools_.Draw(*random_);
    // A returned card drawn again was drawn before.
    if (card && !everDrawn_[size_t(*card)]) {
        everDrawn_[size_t(*card)] = true;
        drawn_.push_back(*card);
    }
    return card;
}

int Round::SlotOf(int card) const {
    const auto it = std::find(hand_.begin(), hand_.end(), card);
    return it == hand_.end() ? -1 : int(it - hand_.begin());
}

int Round::CorrectGapFor(int handSlot) const {
    if (handSlot < 0 || handSlot >= int(hand_.size())) return -1;
    // The first fitting gap is the one before the first card as late or later.
    return DealtIndexFor(RowYears(), deck_[size_t(hand_[size_t(handSlot)])].year);
}

std::vector<int> Round::RightGapsFor(int handSlot) const {
    if (handSlot < 0 || handSlot >= int(hand_.size())) return {};
    return FittingIndexes(RowYears(), deck_[size_t(hand_[size_t(handSlot)])].year);
}

void Round::PutBack(int handSlot) {
    if (handSlot < 0 || handSlot >= int(hand_.size())) return;
    const int card = hand_[size_t(handSlot)];
    hand_.erase(hand_.begin() + handSlot);
    hand_.push_back(card);
}

std::optional<Placement> Round::Place(int handSlot, int gap) {
    if (handSlot < 0 || handSlot >= int(hand_.size()) || gap < 0 || gap > int(row_.size())) return std::nullopt;
    const std::vector<int> years = RowYears();
    Placement p;
    p.card = hand_[size_t(handSlot)];
    p.year = deck_[size_t(p.card)].year;
    p.handSlot = handSlot;
    p.gap = gap;
    p.rightGap = DealtIndexFor(years, p.year);
    p.right = FitsAt(years, gap, p.year);
    hand_.erase(hand_.begin() + handSlot);
    p.team = turn_;
    TeamTally& tally = tallies_[size_t(turn_)];
    const int before = tally.score;
    if (p.right) {
        p.rightGap = gap;
        row_.insert(row_.begin() + gap, p.card);
        tally.streak = StreakAfter(tally.streak, true);
        tally.score += PointsEarned(rules_.score.pointsRight, tally.streak);
        if (!hand_.empty()) owed_.push_back(DealTo::Row);
    } else {
        // The number is free to come again once every other card has been dealt.
        pools_.Return(p.card);
        tally.streak = StreakAfter(tally.streak, false);
        tally.score = ScoreAfterPenalty(tally.score, rules_.score.pointsWrong);
        owed_.push_back(DealTo::Hand);
    }
    p.streak = tally.streak;
    p.points = tally.score - before;
    p.score = tally.score;
    lastTeam_ = turn_;
    turn_ = (turn_ + 1) % Teams();
    history_.push_back(p);
    return p;
}

bool Round::Finished() const {
    return hand_.empty() && std::find(owed_.begin(), owed_.end(), DealTo::Hand) == owed_.end();
}

std::optional<Dealt> Round::DealNext() {
    if (owed_.empty()) return std::nullopt;
    return Deal(owed_.front());
}

Dealt Round::Deal(DealTo to) {
    if (const auto debt = std::find(owed_.begin(), owed_.end(), to); debt != owed_.end()) owed_.erase(debt);
    Dealt dealt;
    dealt.to = to;
    dealt.card = pools_.Refill() ? DrawCard() : std::nullopt;
    if (!dealt.card) return dealt;
    if (dealt.to == DealTo::Hand) {
        hand_.push_back(*dealt.card);
        return dealt;
    }
    const int year = deck_[size_t(*dealt.card)].year;
    dealt.gap = DealtIndexFor(RowYears(), year);
    row_.insert(row_.begin() + dealt.gap, *dealt.card);
    Placement placed;
    placed.card = *dealt.card;
    placed.year = year;
    placed.gap = placed.rightGap = dealt.gap;
    placed.right = true;
    placed.team = lastTeam_;
    placed.streak = Streak();
    placed.score = Score();
    history_.push_back(placed);
    return dealt;
}

std::vector<std::string> Faults(const Round& round) {
    std::vector<std::string> faults;
    const std::vector<int> years = round.RowYears();
    for (size_t i = 1; i < years.size(); ++i)
        if (years[i] < years[i - 1])
            faults.push_back("the row holds " + std::to_string(years[i]) + " after " + std::to_string(years[i - 1]));

    std::map<int, std::vector<std::string>> places;
    for (int n : round.Pool().free) places[n].push_back("free");
    for (int n : round.Pool().returned) places[n].push_back("returned");
    for (int n : round.Pool().leftOut) places[n].push_back("left out");
    for (int n : round.Hand()) places[n].push_back("hand");
    for (int n : round.Row()) places[n].push_back("row");
    const int deck = int(round.Cards().size());
    for (int n = 0; n < deck; ++n) {
        const auto found = places.find(n);
        if (found == places.end()) {
            faults.push_back("deck number " + std::to_string(n) + " is nowhere");
        } else if (found->second.size() != 1) {
            std::string where;
            for (const std::string& place : found->second) where += " " + place;
            faults.push_back("deck number " + std::to_string(n) + " is in more than one place:" + where);
        }
    }
    for (const auto& [n, where] : places)
        if (n < 0 || n >= deck) faults.push_back("deck number " + std::to_string(n) + " is not in the deck");
    for (int team = 0; team < round.Teams(); ++team)
        if (const int score = round.Tallies()[size_t(team)].score; score < 0)
            faults.push_back("the score of team " + std::to_string(team + 1) + " is " + std::to_string(score));
    return faults;
}

}  // namespace RoundModel
