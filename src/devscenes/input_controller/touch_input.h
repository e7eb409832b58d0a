#pragma once
// One touch-sensitive area of the on-screen controls: the stick's or the action button's. It is
// an invisible raycast target on an overlay canvas; its first child carries the image that shows
// the control where the finger went down.
#include "engine/math.h"
#include "engine/object.h"
#include "engine/render/texture.h"

namespace engine {
class Image;
}

namespace GameInputController {

// A colour as authored, one byte a channel; the images take it as fractions.
struct Color32 {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    engine::Color ToColor() const {
        return {float(r) / 255.0f, float(g) / 255.0f, float(b) / 255.0f, float(a) / 255.0f};
    }
    bool operator==(const Color32&) const = default;
};

class TouchInput : public engine::Component {
public:
    // A pointer is down on the area.
    bool active = false;
    // Where the pointer went down and where it is now, in screen pixels (origin bottom-left).
    // Both keep their values after the release.
    engine::Vector2 origin{0, 0};
    engine::Vector2 position{0, 0};
    // The image of the area's first child.
    engine::Ref<engine::Image> skin;

    void Awake() override;
    // An area switched off while held hears no release; it lets go here instead.
    void OnDisable() override { active = false; }
    void OnPointerDown(const engine::PointerEventData& event) override;
    void OnDrag(const engine::PointerEventData& event) override;
    void OnPointerUp(const engine::PointerEventData& event) override;

    // Switches the image on with this sprite, turned counter-clockwise by `rotation` degrees,
    // at the touch-down point.
    void Show(const engine::Sprite& sprite);
    void Show(const engine::Sprite& sprite, float rotation);
    void Hide();
    void SetScaleAndAlpha(engine::Vector2 size, Color32 color);

private:
    // The finger (or -1, the mouse) that holds the area. A second finger landing on an area
    // already held is not a new press: taken as one, it would move the stick's centre under the
    // first thumb, and the first finger's release would let go while the second still holds.
    int pointerId_ = 0;
};

}  // namespace GameInputController
