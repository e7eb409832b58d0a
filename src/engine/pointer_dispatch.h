#pragma once
// The pointer step of the frame (step 6 in engine.h). A press goes to the UI control under the
// pointer (UiSystem::RaycastControl: only canvases whose raycaster is enabled take part) or, when
// there is none, to the world object under it (Physics2D::RaycastPointer: colliders whose object
// has a component with pointer hooks). Drags and the release go to the object that took the
// press, wherever the pointer is then; every enabled component of that object with pointer hooks
// hears them.
//
// The pointer is mouse button 0; the first finger drives it too (InputState simulates the mouse
// with touches), and the events then carry that finger's id.
#include "engine/math.h"
#include "engine/object.h"

namespace engine {

class Engine;

class PointerDispatch {
public:
    explicit PointerDispatch(Engine& engine);
    PointerDispatch(const PointerDispatch&) = delete;
    PointerDispatch& operator=(const PointerDispatch&) = delete;

    void Dispatch();
    // Forgets the object holding the press without telling it (a scene change ends the press).
    void Reset() { pressTarget_.Reset(); }
    // The object that took the current press, or null when the pointer is up or it is gone.
    GameObject* PressTarget() const { return pressTarget_.Get(); }

private:
    Engine& engine_;
    Ref<GameObject> pressTarget_;
    Vector2 lastPointer_{0, 0};
};

}  // namespace engine
