#include "devscenes/input_controller/touch_input.h"

#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace GameInputController {
using namespace engine;

void TouchInput::Awake() {
    Transform* first = GetTransform().GetChild(0);
    skin.Reset(first ? first->GetGameObject().GetComponent<Image>() : nullptr);
}

void TouchInput::OnPointerDown(const PointerEventData& event) {
    if (active) return;
    origin = event.position;
    position = event.position;
    pointerId_ = event.pointerId;
    active = true;
}

void TouchInput::OnDrag(const PointerEventData& event) {
    if (active && event.pointerId == pointerId_) position = event.position;
}

void TouchInput::OnPointerUp(const PointerEventData& event) {
    if (active && event.pointerId == pointerId_) active = false;
}

void TouchInput::Show(const Sprite& sprite) { Show(sprite, 0); }

void TouchInput::Show(const Sprite& sprite, float rotation) {
    Image* image = skin.Get();
    if (!image) return;
    GameObject& object = image->GetGameObject();
    object.SetActive(true);
    image->sprite = sprite;
    Transform& t = object.GetTransform();
    t.SetLocalEulerAngles({0, 0, rotation});
    // An overlay canvas's world space is the screen's pixels.
    t.SetPosition({origin.x, origin.y, 0});
}

void TouchInput::Hide() {
    if (Image* image = skin.Get()) image->GetGameObject().SetActive(false);
}

void TouchInput::SetScaleAndAlpha(Vector2 size, Color32 color) {
    Image* image = skin.Get();
    if (!image) return;
    if (auto* rect = image->GetGameObject().GetComponent<RectTransform>()) rect->sizeDelta = size;
    image->color = color.ToColor();
}

}  // namespace GameInputController
