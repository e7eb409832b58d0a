#include "game/round/score_rules.h"

#include <algorithm>

namespace RoundModel {

int StreakAfter(int streak, bool right) { return right ? streak + 1 : 0; }

int PointsEarned(int difference, int streak) { return difference * std::max(1, streak); }

int ScoreAfterPenalty(int score, int difference) { return std::max(0, score + difference); }

int BestScore(int best, int score) { return std::max(best, score); }

bool SetsRecord(int best, int score) { return score > best; }

std::vector<int> Winners(const std::vector<int>& scores) {
    std::vector<int> winners;
    if (scores.empty()) return winners;
    const int best = *std::max_element(scores.begin(), scores.end());
    for (int team = 0; team < int(scores.size()); ++team)
        if (scores[size_t(team)] == best) winners.push_back(team);
    return winners;
}

bool OffersContest(const ScoreRules& rules, int score, bool alreadyOffered) {
    return score >= rules.contestScore && !alreadyOffered;
}

}  // namespace RoundModel
