#pragma once
// A tutorial overlay played before the controls are released: its object's animator holds one
// state per tutorial, and the state's last event calls HowToFinished.
#include "engine/object.h"

#include <cstdint>

namespace GameInputController {

class HowTo : public engine::Component {
public:
    enum class Scene : int32_t { Disabled = 0, Overland = 1, Water = 2 };

    // Which tutorial to play.
    Scene scene = Scene::Disabled;

    // The animator states of the tutorials, in touch and keyboard variants.
    static constexpr const char* TouchOverland = "TouchOverland";
    static constexpr const char* KeyboardOverland = "KeyboardOverland";
    static constexpr const char* TouchWater = "TouchWater";
    static constexpr const char* KeyboardWater = "KeyboardWater";
    // The message the tutorials' animations end with.
    static constexpr const char* FinishedMessage = "HowToFinished";

    HowTo();
    // Starts the tutorial: the touch variant when `mobile`, otherwise the keyboard one. With no
    // tutorial set it ends at once.
    void PlayScene(bool mobile);
    // Releases the scene's GameController and removes the overlay.
    void HowToFinished();
    // The state PlayScene plays for a tutorial and variant; empty for Disabled.
    static const char* StateFor(Scene scene, bool mobile);

private:
    bool finished_ = false;
};

}  // namespace GameInputController
