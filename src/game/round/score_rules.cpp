#include "game/round/score_rules.h"

#include <algorithm>

namespace RoundModel {

int StreakAfter(int streak, bool right) { return right ? streak + 1 : 0; }

int PointsEarned(int difference, int streak) { return difference * std::max(1, streak); }

int ScoreAfterPenalty(int score, int difference) { return std::max(0, score + difference); }

int BestScore(int best, int score) { return std::max(best, score); }

bool SetsRecord(int best, int score) { return score > best; }

bool OffersContest(const ScoreRules& rules, int score, bool alreadyOffered) {
    return score >= rules.contestScore && !alreadyOffered;
}

}  // namespace RoundModel
