#pragma once
// What the round does, said in Czech words, one short line at a time: the card taken, the gap it
// would go to, right or wrong with the card's year (and, for a wrong one, where it belonged), the
// points, the card the game deals into the row, the end of the round. A web page puts the lines in
// a live region, so a screen reader tells a child who cannot see the table what happens on it.
// The lines are made only while someone listens (SetListener), so a desktop run pays nothing.
//
// It watches the table rather than being told: every way of playing (a drag, a tap, the
// keyboard, the bot) moves the same cards, the same insertion cursor and the same round, so one
// watcher says the same for all of them.
#include "engine/object.h"
#include "game/card.h"
#include "game/round/round.h"

#include <functional>
#include <string>
#include <vector>

class OrderChecker;
class ScoreSystem;

class RoundNarration : public engine::Component {
public:
    using Listener = std::function<void(const std::string& line)>;
    // Who hears the lines; an empty listener stops them. Kept for the run.
    static void SetListener(Listener listener);
    static bool Listening();

    engine::Ref<OrderChecker> row;   // authored
    engine::Ref<ScoreSystem> score;  // authored; without it the round's own score is said
    float gapSettleSeconds = 0.3f;   // how long a held card rests over a gap before the gap is said

    // The place of gap `gap` among the row's years, oldest first: "mezi roky 1914 a 1939",
    // "na začátek řady, před rokem 1914", "na konec řady, po roce 1989"; "do prázdné řady".
    static std::string GapPhrase(const std::vector<int>& rowYears, int gap);
    // The line for one judged placement of `card` (its deck record): "Správně! …, rok 1914." or
    // "Špatně. … je z roku 1914. Patří mezi roky 1905 a 1918." `rowYears` is the row as the card
    // was judged against, without the card.
    static std::string JudgedLine(const RoundModel::CardRecord& card, const RoundModel::Placement& placement,
                                  const std::vector<int>& rowYears);
    // "Plus 10 bodů, celkem 150 bodů." / "Mínus 5 bodů, celkem 20 bodů." / "Bez bodů, celkem 0 bodů."
    // (a miss with no points left to lose)
    static std::string PointsLine(int change, int total);

    void Update() override;

private:
    void Say(const std::string& line);
    RoundModel::Round* CurrentRound() const;
    int ShownScore(const RoundModel::Round* round) const;

    engine::Ref<Card> held_;
    int seenGap_ = -1;     // the gap the held card is over; -1: none
    int saidGap_ = -1;     // the gap last said for it
    std::string gapLine_;  // the line for seenGap_, not said yet
    float restedSeconds_ = 0;
    size_t historySeen_ = 0;
    const RoundModel::Round* roundSeen_ = nullptr;
    std::vector<int> rowYearsBefore_;
    int scoreSeen_ = 0;
    int teamSeen_ = 0;  // in a class game, the team on turn last said
    bool victorySaid_ = false;
};
