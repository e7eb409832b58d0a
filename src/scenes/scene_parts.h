#pragma once
// Building blocks the scenes are authored from.
#include "engine/math.h"
#include "engine/object.h"

#include <string>

namespace engine {
class Camera;
class Canvas;
class Text;
class Button;
class SpriteRenderer;
}  // namespace engine

namespace Scenes {

// The overlay canvases are laid out for this screen and scaled to the real one.
constexpr float kReferenceWidth = 1280;
constexpr float kReferenceHeight = 720;
// Half the height of the main camera's view, in world units.
constexpr float kCameraSize = 5.0f;

engine::Camera& MakeMainCamera(engine::Color background);
// A sprite from an asset PNG, drawn `size` world units large.
engine::SpriteRenderer& MakeSprite(const std::string& name, const std::string& asset, engine::Vector3 position,
                                   engine::Vector2 size, int sortingOrder, engine::Transform* parent = nullptr);
// A screen-space canvas scaled from the reference resolution.
engine::Canvas& MakeOverlayCanvas(const std::string& name, int sortingOrder);
// A label under a canvas object: anchored at `anchor` (0..1 of the parent), `size` in reference pixels.
engine::Text& MakeLabel(engine::Transform& parent, const std::string& name, const std::string& text,
                        engine::Vector2 anchor, engine::Vector2 offset, engine::Vector2 size, int fontSize);
// A picture button with a click sound, anchored like a label.
engine::Button& MakeButton(engine::Transform& parent, const std::string& name, const std::string& asset,
                           engine::Vector2 anchor, engine::Vector2 offset, engine::Vector2 size);
// The fade overlay "Canvas_Transition": clear until its animator plays "FadingInCanvas".
engine::GameObject& MakeTransitionOverlay();

}  // namespace Scenes
