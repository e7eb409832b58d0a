#pragma once
#include "engine/object.h"
#include "engine/routine.h"

// The game scene's way back home: a fade, then "1 Home".
class BackButton : public engine::Component {
public:
    void Start() override;

private:
    void OnPressed();
    engine::Routine BackRoutine();
    bool leaving_ = false;
};

// Plays the fade overlay's fade-in on the scene object "Canvas_Transition"; shared by the
// screens that leave the game scene.
void PlayTransitionFadeIn();
