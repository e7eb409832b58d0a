#pragma once
// The UI toolkit's frame work: the layout of every canvas and the pointer's hit test against the
// controls. The engine lays the UI out before it dispatches the pointer and again before it
// renders, and asks RaycastControl which object takes a press before it asks the world.
#include "engine/math.h"
#include "engine/object.h"
#include "engine/registry.h"
#include "engine/render/renderable.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine {

class Engine;
class Canvas;
class Graphic;

class UiSystem {
public:
    explicit UiSystem(Engine& engine);
    ~UiSystem();
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    // Places every rect under every active canvas and collects each canvas's graphics in drawing
    // order. Rects whose inputs did not change are not recomputed. A root world canvas whose box
    // (Canvas::WorldExtent) lies outside the view of every camera is passed over, keeping its last
    // layout, while every camera looks straight along z; EnsureLaidOut catches it up when it is
    // drawn or a hit test reaches it, so what is drawn and hit is always laid out as of now.
    void Layout();
    // Lays out the root of `canvas` now if the last layout passed it over.
    void EnsureLaidOut(Canvas& canvas);
    bool HasLaidOut() const { return layoutCount_ > 0; }

    // The raycast-target graphics under a screen point (pixels, origin bottom-left), topmost
    // first, in the reverse of the order they are drawn: overlay canvases by sorting order
    // (highest first), then world-space canvases through each camera seen at the point
    // (Camera::SeenAt, topmost camera first), by sorting order and then nearest first; within a
    // canvas, the graphic drawn last first. Only canvases whose raycaster is enabled
    // (Canvas::RaycasterEnabled) take part, and of them only active, enabled graphics. Like the
    // renderer, the hit test holds a world canvas's graphics to lie within its box.
    std::vector<Graphic*> RaycastAll(Vector2 screenPos);
    // The topmost graphic under the point, or null.
    Graphic* RaycastGraphic(Vector2 screenPos);
    // The object that takes a press at the point: the nearest object, from the hit graphic's own
    // up through its ancestors, with an active and enabled control (Selectable) on it, or else
    // the hit graphic's object (a panel that blocks what is behind it); null when no raycast
    // target under an enabled raycaster is under the point, so the press goes to the world.
    GameObject* RaycastControl(Vector2 screenPos);
    // "Over a control": over a raycast target of a canvas whose raycaster is enabled.
    bool IsOverControl(Vector2 screenPos) { return RaycastGraphic(screenPos) != nullptr; }
    // RaycastControl at the mouse position, worked out once per layout and pointer position, so
    // every control asking "am I under the pointer?" in a frame shares one hit test.
    GameObject* ControlUnderMouse();

    // Whether the mouse pointer of the running engine is over a control.
    static bool IsPointerOverControl();
    // Whether the touch with this finger id is over a control (false when there is no such touch).
    static bool IsTouchOverControl(int fingerId);

    // Called by canvases.
    void Register(Canvas& canvas);
    void Unregister(Canvas& canvas);

private:
    void RefreshStructure();
    static void PlaceWorldRoot(Canvas& canvas);
    void LayoutCanvas(Canvas& canvas);
    void LayoutChildren(GameObject& object, const Rect& rect, Canvas& canvas);
    void Collect(GameObject& object, Canvas& canvas, const Rect& rect);

    Engine& engine_;
    Registry<Canvas> canvases_;  // creation order, which is also the renderer's tie order
    uint64_t layoutCount_ = 0;
    uint64_t hoverLayout_ = 0;
    Vector2 hoverPosition_{0, 0};
    Ref<GameObject> hover_;
    // The objects that carry a canvas, with the first canvas on each (what GetComponent<Canvas>
    // would find): looking the nesting up here instead of casting every component of every
    // ancestor is what keeps a layout of thousands of canvases cheap. Rebuilt when canvases come
    // or go (canvasChanges_ counts them).
    std::unordered_map<const GameObject*, Canvas*> canvasOf_;
    uint64_t canvasChanges_ = 1;
    uint64_t ownersBuiltAt_ = 0;
    uint64_t structureBuiltAt_ = 0;
    std::vector<Canvas*> nested_;    // the canvases inside another, as of the last look at the structure
    std::vector<DrawExtent> views_;  // scratch of Layout: what each camera sees
    std::vector<Canvas*> toLayOut_;  // scratch of Layout: the roots it lays out
};

}  // namespace engine
