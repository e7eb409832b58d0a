#include "engine/pointer_dispatch.h"

#include "engine/engine.h"
#include "engine/physics2d.h"
#include "engine/ui/ui_system.h"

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
    if (input.GetMouseButtonUp(0)) {
        GameObject* target = pressTarget_.Get();
        pressTarget_.Reset();
        Send(target, &Component::OnPointerUp, event);
    }
    lastPointer_ = position;
}

}  // namespace engine
