#pragma once
// The screen's buttons worked with the keys: Tab moves the selection to the next button that can
// be pressed (Shift+Tab to the one before), top to bottom and left to right as they stand on the
// screen, Enter presses the selected one, and Escape closes the options menu (from one of its
// panels it leads back to the menu first, as the opener does). The open menu keeps its own Tab
// and Enter (it walks its form), a text field its own, and a control linked to its neighbours
// its own Tab. Lasts with the options menu, so
// every scene that has the menu has the keys.
#include "engine/math.h"
#include "engine/object.h"

#include <cstdint>
#include <vector>

namespace engine {
class Button;
}
namespace Halvorn::Options {
class Opener;
}

class ButtonKeys : public engine::Component {
public:
    engine::Ref<engine::GameObject> menuBackground;  // authored: shown while the options menu is open
    engine::Ref<Halvorn::Options::Opener> opener;    // authored

    bool MenuOpen() const;
    // Whether the keys of this frame are the menu's: it is open, or it was when they came.
    bool MenuHasKeys() const;
    // The buttons a press reaches now, in the order Tab visits them.
    std::vector<engine::Button*> ReachableButtons() const;

    float selectedScale = 1.15f;  // a button chosen with Tab stands out by its size, not only its tint

    void Update() override;

private:
    // The button Tab chose stands larger until the selection leaves it.
    void Enlarge(engine::Button* button);
    engine::Ref<engine::Button> enlarged_;
    engine::Vector3 enlargedFrom_{1, 1, 1};
    uint64_t menuKeysFrame_ = 0;
};
