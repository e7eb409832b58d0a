#include "engine/pointer_dispatch.h"

#include "engine/engine.h"
#include "engine/physics2d.h"
#include "engine/ui/ui_system.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace engine {
namespace {

// Every enabled component of the object, over a snapshot: a handler may add or destroy
// components, or switch its object off, on the way.
void Send(GameObject* target, void (Component::*hook)(const PointerEventData&), const PointerEventData& event) {
    if (!target) return;
    std::vector<Ref<Component>> components;
    components.reserve(target->Components().size());
    for (const auto& c : target->Components())
        if (c->HandlesPointer()) components.emplace_back(c.get());
    for (const Ref<Component>& ref : components)
        if (Component* c = ref.Get(); c && c->IsActiveAndEnabled()) (c->*hook)(event);
}

}  // namespace

PointerDispatch::PointerDispatch(Engine& engine) : engine_(engine) {}

void PointerDispatch::Dispatch() {
    const InputState& input = engine_.Input();
    // A press is sent to the control under it as the scene stands now, so the rects are laid
    // out first. Otherwise the last frame's layout serves: hovering and the release, which goes
    // to the object that took the press, need nothing newer, and laying out every canvas twice a
    // frame was a good part of the frame.
    if (input.GetMouseButtonDown(0) || !engine_.Ui().HasLaidOut()) engine_.Ui().Layout();
    const Vector2 position = input.MousePosition();
    PointerEventData event;
    event.position = position;
    event.delta = position - lastPointer_;
    event.pointerId = input.TouchCount() > 0 ? input.GetTouch(0).fingerId : -1;
    if (input.GetMouseButtonDown(0)) {
        pointerFinger_ = input.TouchCount() > 0 ? input.GetTouch(0).fingerId : -1;
        GameObject* target = engine_.Ui().RaycastControl(position);
        if (!target) target = engine_.Physics().RaycastPointer(position);
        pressTarget_.Reset(target);
        // A press elsewhere than on the selected control ends the selection (and a text
        // field's editing); the control pressed may select itself as it hears the press.
        engine_.Ui().OnPress(target);
        Send(target, &Component::OnPointerDown, event);
    } else if (input.GetMouseButton(0) && pressTarget_ && event.delta != Vector2(0, 0)) {
        Send(pressTarget_.Get(), &Component::OnDrag, event);
    }
    // Before the pointer's release, so that its finger is still told apart from the others.
    if (multiTouch_ || !fingerPresses_.empty()) DispatchOtherFingers();
    if (input.GetMouseButtonUp(0)) {
        GameObject* target = pressTarget_.Get();
        pressTarget_.Reset();
        pointerFinger_ = -1;
        Send(target, &Component::OnPointerUp, event);
    }
    lastPointer_ = position;
}

void PointerDispatch::DispatchOtherFingers() {
    const InputState& input = engine_.Input();
    // Handlers may turn multi-touch off (which empties the list) or end presses on the way, so
    // every step looks its finger up afresh.
    auto held = [this](int fingerId) {
        for (size_t i = 0; i < fingerPresses_.size(); ++i)
            if (fingerPresses_[i].first == fingerId) return i;
        return fingerPresses_.size();
    };
    bool laidOut = input.GetMouseButtonDown(0);
    const bool pointerHeld = input.GetMouseButton(0) || input.GetMouseButtonUp(0);
    for (int i = 0; i < input.TouchCount(); ++i) {
        const Touch touch = input.GetTouch(i);
        if (pointerHeld && touch.fingerId == pointerFinger_) continue;
        PointerEventData event;
        event.position = touch.position;
        event.delta = touch.deltaPosition;
        event.pointerId = touch.fingerId;
        const bool ends = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
        if (touch.phase == TouchPhase::Began && multiTouch_) {
            // The same finger beginning again without having ended lets go of what it held.
            if (size_t k = held(touch.fingerId); k < fingerPresses_.size()) {
                GameObject* previous = fingerPresses_[k].second.Get();
                fingerPresses_.erase(fingerPresses_.begin() + std::ptrdiff_t(k));
                Send(previous, &Component::OnPointerUp, event);
            }
            if (!laidOut) engine_.Ui().Layout();
            laidOut = true;
            GameObject* target = engine_.Ui().RaycastControl(touch.position);
            if (!target) target = engine_.Physics().RaycastPointer(touch.position);
            fingerPresses_.emplace_back(touch.fingerId, Ref<GameObject>(target));
            Send(target, &Component::OnPointerDown, event);
        } else if (touch.phase == TouchPhase::Moved && touch.deltaPosition != Vector2(0, 0)) {
            if (size_t k = held(touch.fingerId); k < fingerPresses_.size())
                Send(fingerPresses_[k].second.Get(), &Component::OnDrag, event);
        }
        if (ends) {
            if (size_t k = held(touch.fingerId); k < fingerPresses_.size()) {
                GameObject* target = fingerPresses_[k].second.Get();
                fingerPresses_.erase(fingerPresses_.begin() + std::ptrdiff_t(k));
                Send(target, &Component::OnPointerUp, event);
            }
        }
    }
}

void PointerDispatch::SetMultiTouch(bool on) {
    multiTouch_ = on;
    if (!on) ReleaseOtherFingers();
}

void PointerDispatch::ReleaseOtherFingers() {
    std::vector<std::pair<int, Ref<GameObject>>> presses;
    presses.swap(fingerPresses_);
    for (const auto& [fingerId, target] : presses) {
        PointerEventData event;
        event.pointerId = fingerId;
        if (const std::optional<Touch> touch = engine_.Input().FindTouch(fingerId)) event.position = touch->position;
        Send(target.Get(), &Component::OnPointerUp, event);
    }
}

}  // namespace engine
