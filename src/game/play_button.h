#pragma once
#include "engine/object.h"
#include "engine/scene.h"

// The home scene's play button: the game scene loads in the background from the start, and
// the press lets it in.
class PlayButton : public engine::Component {
public:
    engine::SceneLoad op;  // the pending load of "2 Game"

    void Start() override;

private:
    void OnPressed();
};
