#pragma once
// The play-again screen of "Canvas_GameOver&Back".
#include "engine/object.h"
#include "engine/routine.h"
#include "game/team_board.h"

#include <vector>

namespace engine {
class Button;
class Text;
}  // namespace engine

class GameOver : public engine::Component {
public:
    engine::Ref<engine::Button> playAgainButton;      // authored
    engine::Ref<engine::GameObject> playAgainScreen;  // authored: the screen that holds the button
    // Authored labels on the screen, filled in when it is shown: this round's score, and beside it
    // either the best score before this round (the one the score canvas shows at the top) in its
    // column, or, when this round beat it, the new-record line in that column's place.
    engine::Ref<engine::Text> roundScoreText;
    engine::Ref<engine::Text> bestScoreText;
    engine::Ref<engine::GameObject> bestScoreColumn;  // the best score with its caption
    engine::Ref<engine::Text> newRecordText;
    // A class game's result in the place of the single player's columns (`singleResult`, hidden
    // then): who won or that it is a tie, and every team's score.
    engine::Ref<engine::GameObject> singleResult;
    engine::Ref<engine::GameObject> teamsResult;
    engine::Ref<engine::Text> winnersText;
    std::vector<TeamBoard::Chip> teamScores;  // one a team, as many as a game can have

    static constexpr const char* kNewRecord = "Nový rekord!";

    void Start() override;
    void ShowPlayAgainScreen();

private:
    // A class game's teams and winners, or the single player's columns.
    void ShowTeams();
    void OnPlayAgain();
    engine::Routine PlayAgainRoutine();
    bool leaving_ = false;
};
