#pragma once
// The screen's buttons worked with the keys: Tab moves the selection to the next button that can
// be pressed (Shift+Tab to the one before), top to bottom and left to right as they stand on the
// screen, Enter presses the selected one, and Escape closes the options menu (from one of its
// panels it leads back to the menu first, as the opener does). A text field keeps its own keys,
// and a control linked to its neighbours its own Tab.
//
// In the open menu the menu's own Tab walks the links; these keys keep the links of the panel in
// view in a loop (its controls as they stand, then the opener ring, which closes or leads back),
// bring the selection into a panel as it opens when Tab could not move it from where it is, and
// press the selected button with Enter. Back from a panel, the selection returns to the menu
// button that opened it. Lasts with the options menu, so every scene that has the menu has the
// keys.
#include "engine/math.h"
#include "engine/object.h"

#include <cstdint>
#include <vector>

namespace engine {
class Button;
}
namespace engine {
class Selectable;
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

    float selectedScale = 1.15f;      // a button chosen with Tab stands out by its size, not only its tint
    float menuSelectedScale = 1.06f;  // in the menu's panels, whose buttons stand close together

    // The controls Tab goes round in the open menu, in order: the panel's, then the opener ring.
    std::vector<engine::Selectable*> MenuLoop() const;

    void Update() override;

private:
    // The open menu's part of Update.
    void MenuKeys();
    // The panel's state changed to `state` (an Options::MenuState): the ring's links and the
    // selection follow.
    void MenuStateChanged(int state);
    engine::GameObject* OpenPanel() const;
    engine::Button* Ring() const;
    // The button Tab chose stands larger, `scale` times, until the selection leaves it.
    void Enlarge(engine::Button* button, float scale);
    engine::Ref<engine::Button> enlarged_;
    engine::Vector3 enlargedFrom_{1, 1, 1};
    uint64_t menuKeysFrame_ = 0;
    int menuState_ = 0;                             // the Options::MenuState last seen
    bool menuByKeys_ = false;                       // the menu is being worked with the keys, not pointed at
    engine::Ref<engine::Selectable> menuChoice_;    // the menu panel's button last selected there
    engine::Ref<engine::Selectable> menuSelected_;  // the menu's selection as the last frame ended
};
