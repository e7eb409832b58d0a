#pragma once
// The play-again screen of "Canvas_GameOver&Back".
#include "engine/object.h"
#include "engine/routine.h"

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

    static constexpr const char* kNewRecord = "Nový rekord!";

    void Start() override;
    void ShowPlayAgainScreen();

private:
    void OnPlayAgain();
    engine::Routine PlayAgainRoutine();
    bool leaving_ = false;
};
