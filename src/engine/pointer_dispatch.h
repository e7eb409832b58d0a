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
//
// Further fingers press nothing unless multi-touch is on: the game plays one card at a time, and
// a second finger resting on the screen must not pick up a second card. With it on (on-screen
// controls held by two thumbs), every other finger makes a press of its own on whatever is under
// it, followed by its own drags and release, with its finger id as the pointer id.
#include "engine/math.h"
#include "engine/object.h"

#include <utility>
#include <vector>

namespace engine {

class Engine;

class PointerDispatch {
public:
    explicit PointerDispatch(Engine& engine);
    PointerDispatch(const PointerDispatch&) = delete;
    PointerDispatch& operator=(const PointerDispatch&) = delete;

    void Dispatch();
    // Forgets the object holding the press without telling it (a scene change ends the press).
    void Reset() {
        pressTarget_.Reset();
        fingerPresses_.clear();
    }
    // The object that took the current press, or null when the pointer is up or it is gone.
    GameObject* PressTarget() const { return pressTarget_.Get(); }

    // Whether fingers besides the one driving the pointer press too. Turning it off lets go of
    // their presses: each pressed object hears its release.
    void SetMultiTouch(bool on);
    bool MultiTouch() const { return multiTouch_; }

private:
    void DispatchOtherFingers();
    void ReleaseOtherFingers();

    Engine& engine_;
    Ref<GameObject> pressTarget_;
    Vector2 lastPointer_{0, 0};
    bool multiTouch_ = false;
    int pointerFinger_ = -1;  // the finger that pressed the pointer, while it is held by one
    // The fingers other than the pointer's that hold a press, with the object that took it.
    std::vector<std::pair<int, Ref<GameObject>>> fingerPresses_;
};

}  // namespace engine
