#pragma once
// The play-again screen of "Canvas_GameOver&Back".
#include "engine/object.h"
#include "engine/routine.h"

namespace engine {
class Button;
}

class GameOver : public engine::Component {
public:
    engine::Ref<engine::Button> playAgainButton;      // authored
    engine::Ref<engine::GameObject> playAgainScreen;  // authored: the screen that holds the button

    void Start() override;
    void ShowPlayAgainScreen();

private:
    void OnPlayAgain();
    engine::Routine PlayAgainRoutine();
    bool leaving_ = false;
};
