#pragma once
// The UI toolkit's frame work: the layout of every canvas and the pointer's hit test against the
// controls. The engine lays the UI out before it dispatches the pointer and again before it
// renders, and asks RaycastControl which object takes a press before it asks the world.
#include "engine/math.h"
#include "engine/object.h"
#include "engine/registry.h"
#include "engine/render/renderable.h"

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

namespace engine {

class Engine;
class Canvas;
class Graphic;
class InputField;
class Selectable;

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

    // A screen point (pixels, origin bottom-left) in the graphic's local space, where the pointer's
    // ray meets its plane: directly for overlay canvases, through the topmost camera showing the
    // point for world canvases. No value when the plane is seen edge-on or no camera shows it.
    std::optional<Vector2> ScreenToLocalPoint(const Graphic& graphic, Vector2 screenPos);

    // Whether the mouse pointer of the running engine is over a control.
    static bool IsPointerOverControl();
    // Whether the touch with this finger id is over a control (false when there is no such touch).
    static bool IsTouchOverControl(int fingerId);

    // ---- the current selection: the control the keyboard works (see Selectable)
    Selectable* Selected() const;
    // Makes `selectable` the current selection (null: none). The control left gets OnDeselected
    // and its onDeselect, then the one reached OnSelected and its onSelect; selecting the
    // current one again does nothing. A control that is off (or being destroyed) is not
    // selected, and the call ends the current selection instead. Called from a selection's own
    // listeners, it takes effect once they have run, so every listener sees a settled selection.
    void SetSelected(Selectable* selectable);
    // The text field that is editing now, if any (it is also the current selection).
    InputField* EditingField() const;
    bool IsEditingText() const { return EditingField() != nullptr; }
    // Called by the pointer step before it sends a press: a press that does not land on the
    // current selection's object ends the selection (the control pressed may then select itself).
    void OnPress(const GameObject* target);

    // Called by canvases and text fields.
    void Register(Canvas& canvas);
    void Unregister(Canvas& canvas);
    void Register(InputField& field);
    void Unregister(InputField& field);

private:
    void RefreshStructure();
    static void PlaceWorldRoot(Canvas& canvas);
    void LayoutCanvas(Canvas& canvas);
    void LayoutChildren(GameObject& object, const Rect& rect, Canvas& canvas);
    void Collect(GameObject& object, Canvas& canvas, const Rect& rect);

    Engine& engine_;
    Registry<Canvas> canvases_;  // creation order, which is also the renderer's tie order
    Registry<InputField> fields_;
    Ref<Selectable> selected_;
    Ref<Selectable> pendingSelection_;
    bool selectionPending_ = false;
    bool selecting_ = false;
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
