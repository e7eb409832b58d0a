#pragma once
// The game-facing input state: the on-screen controls merged with the arrow keys and the space
// bar. A game reads `horizontal`, `vertical` and `action` every frame.
//
// It sits on the object of its TouchController, added after it: components update in the order
// they were added, so the merge reads the touch state of the same frame.
#include "engine/object.h"

#include <cstdint>
#include <string>

namespace GameInputController {

class TouchController;

class GameController : public engine::Component {
public:
    enum class Direction : int32_t { None = 0, Left = 1, Right = 2, Up = 3, Down = 4 };
    enum class Action : int32_t { Press = 0, Release = 1 };

    std::string version = "1.0.1";
    Direction horizontal = Direction::None;
    Direction vertical = Direction::None;
    Action action = Action::Release;
    // Whether the up arrow also counts as the action, for as long as it is held.
    bool spaceAndUp = false;
    engine::Ref<TouchController> touchController;
    // Whether input is read at all; a tutorial keeps it off until it ends.
    bool active = true;

    void Awake() override;
    void Update() override;
};

}  // namespace GameInputController
