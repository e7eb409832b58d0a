#pragma once
// What a judged card is worth. A right card earns its points times the streak of right cards it
// ends (itself counted); a wrong card costs its points and ends the streak; the score never
// falls below zero. The best score is kept for the run of the program only.
#include <vector>

namespace RoundModel {

struct ScoreRules {
    int pointsRight = 10;   // a right card, times the streak
    int pointsWrong = -5;   // a wrong card
    int contestScore = 50;  // a round ending with this much or more offers the contest form
};

// What a team of a class game has earned so far (a single player is one team): its score, and
// the right cards it has placed in a row. Another team's miss does not break its streak.
struct TeamTally {
    int score = 0;
    int streak = 0;
};

// Right cards in a row, after a card judged right or wrong.
int StreakAfter(int streak, bool right);
// The points a right card worth `difference` earns at streak `streak` (a streak below 1 counts
// as 1).
int PointsEarned(int difference, int streak);
// The score after a wrong card worth `difference` (below zero): never below zero.
int ScoreAfterPenalty(int score, int difference);
// The best score of the run once a round has ended with `score`, and whether that beat it.
int BestScore(int best, int score);
bool SetsRecord(int best, int score);
// The teams (by number) that end a class round with the highest score: one is the winner, more
// are a tie between them. Empty for no teams.
std::vector<int> Winners(const std::vector<int>& scores);
// Whether a round ending with `score` offers the contest form, which is offered once a run.
bool OffersContest(const ScoreRules& rules, int score, bool alreadyOffered);

}  // namespace RoundModel
