#pragma once
// The options menu's opener button: opens the closed menu, closes the open one, and leads back
// from a panel to the menu. Its picture and colour say which of these a press will do.
#include "engine/math.h"
#include "engine/object.h"
#include "engine/render/texture.h"

#include <optional>

namespace engine {
class VectorImage;
}

namespace Halvorn::Options {

class Opener : public engine::Component {
public:
    // The button's picture, found on its own object when it is created.
    engine::Ref<engine::VectorImage> svgImage;

    void Opener_Handler();
    // An empty sprite leaves the picture as it is.
    void ChangeState(engine::Color color, const std::optional<engine::Sprite>& sprite);

    void Awake() override;
};

// Marks the menu panel; its buttons pass their labels here.
class Menu : public engine::Component {
public:
    // "user" and "sound" open their panels; any other label changes nothing.
    void Menu_Handler(const std::string& label);
};

}  // namespace Halvorn::Options
