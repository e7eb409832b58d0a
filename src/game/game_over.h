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
    // Authored labels on the screen: this round's score and the best score of the run, filled in
    // when the screen is shown.
    engine::Ref<engine::Text> roundScoreText;
    engine::Ref<engine::Text> bestScoreText;

    void Start() override;
    void ShowPlayAgainScreen();

private:
    void OnPlayAgain();
    engine::Routine PlayAgainRoutine();
    bool leaving_ = false;
};
