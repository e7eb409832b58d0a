#pragma once
// The score of a round, its catch phrases, the best score of the run and the deck's lasting record.
#include "engine/event.h"
#include "engine/object.h"
#include "game/round/score_rules.h"

#include <string>
#include <vector>

namespace engine {
class Text;
struct AudioClip;
}  // namespace engine

// Point values, and what must outlive a scene: the best score of this run and whether the
// contest form was already asked for. Not kept between runs. The values are the round's rules'.
class ScoreConstants {
public:
    static inline int points_CardCorrectPlacing = RoundModel::ScoreRules{}.pointsRight;
    static inline int points_CardWrongPlacing = RoundModel::ScoreRules{}.pointsWrong;
    static inline bool contestFormShowed = false;
    static inline int lastHighscore = 0;
};

// On the score canvas "Canvas_Score", with an audio source for the phrases.
class ScoreSystem : public engine::Component {
public:
    int currentScore = 0;
    int highScore = 0;
    engine::Ref<engine::Text> currentScoreText;           // authored
    engine::Ref<engine::Text> highScoreText;              // authored; its parent is the best-score display
    engine::Ref<engine::Text> deckRecordText;             // authored; its parent is the "Rekord" display
    int deckRecord = 0;                                   // the deck's lasting record (game/deck_record.h), as shown
    engine::Ref<engine::GameObject> pointDifferenceObj;   // authored: label and animator
    engine::Ref<engine::GameObject> pointCatchPhrase;     // authored: label and animator
    std::vector<const engine::AudioClip*> failAudios;     // authored, index for index with the phrases
    std::vector<const engine::AudioClip*> successAudios;  // authored, 13 clips
    std::vector<std::string> failCatchPhrases;
    int lastFailPhraseIndex = 0;
    // A class game (game/class_teams.h): every team's tally, one entry for a single player.
    // `currentScore` is the score of `shownTeam`, the team on turn, and the row's streak is its
    // streak; the entries of the other teams wait here, and the shown team's is kept in them
    // only when another team comes up.
    std::vector<RoundModel::TeamTally> teams = std::vector<RoundModel::TeamTally>(1);
    int shownTeam = 0;
    // Raised when a score changes or another team comes up, for what shows the teams.
    engine::Event<> changed;

    ScoreSystem();
    void Start() override;

    void ChangeScoreBy(int difference, int rowBonus);
    void SaveHighscore();
    void ShowContestForm();
    std::string GetSuccessCatchPhrase(int rowBonus);
    std::string GetFailCatchPhrase();
    bool IsCurScoreHighScore();
    void ResetCurScore();

    int TeamCount() const { return int(teams.size()); }
    // A team's score: the one shown for the team on turn, the kept one for the others.
    int TeamScore(int team) const;
    // Every team's score, team by team.
    std::vector<int> TeamScores() const;
    // Brings `team` up as the one on turn: the shown team's score and `streak` (the row's) are
    // kept, `team`'s score is shown, and its streak returned for the row to go on with.
    int ShowTeam(int team, int streak);

private:
    void ShowDeckRecord();
    static std::string GetPointWord(int points);
};
