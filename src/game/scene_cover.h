#pragma once
// Each scene starts under its fade cover and lifts it on its first frame, so it comes out of the
// colour the scene before it was left in.
#include "engine/object.h"

// On the cover's object, beside its Transition or TransitionCanvas.
class CoverLift : public engine::Component {
public:
    void Start() override;
};
