#pragma once
#include "engine/event.h"
#include "engine/math.h"
#include "engine/object.h"

#include <functional>
#include <vector>

namespace engine {

class Graphic;

// A control's event: listeners with their owners (see engine/event.h).
using UiEvent = Event<>;

struct ColorBlock {
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    // The current selection's look (keyboard focus): darker than hovering, so it shows.
    Color selectedColor{0.86f, 0.86f, 0.86f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1;
};

class Selectable;

// Where the keyboard moves from a control: the neighbours its author linked. With mode None the
// control has no neighbours and a press does not select it (a plain button keeps its look after
// a click); with Explicit a press selects it and the four links are its neighbours.
struct Navigation {
    enum class Mode { None, Explicit };
    Mode mode = Mode::None;
    Ref<Selectable> selectOnUp{};
    Ref<Selectable> selectOnDown{};
    Ref<Selectable> selectOnLeft{};
    Ref<Selectable> selectOnRight{};
};

// A control the pointer can work: it takes presses when interactable and shows its state by
// tinting its target graphic (the first graphic on its own object unless set).
//
// The UI keeps one current selection (UiSystem::Selected): the control the keyboard works. Code
// selects with Select() or UiSystem::SetSelected; a press selects a control whose navigation
// mode is not None, and a press anywhere else (another control, the world, nothing) ends the
// selection. The selected control shows selectedColor while it is neither pressed nor disabled.
class Selectable : public Component {
public:
    enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

    bool interactable = true;
    Ref<Graphic> targetGraphic;
    ColorBlock colors;
    Navigation navigation;
    // Raised when this control becomes the current selection and when it stops being it.
    UiEvent onSelect;
    UiEvent onDeselect;

    // Interactable and enabled on an active object.
    bool IsInteractable() const { return interactable && IsActiveAndEnabled(); }
    SelectionState CurrentState() const;
    bool IsPressed() const { return pressed_; }
    bool IsSelected() const { return selected_; }

    // Makes this control the current selection (see UiSystem::SetSelected).
    void Select();
    // The linked neighbours (null with navigation mode None, or when the link is gone or off).
    Selectable* FindSelectableOnUp() const;
    Selectable* FindSelectableOnDown() const;
    Selectable* FindSelectableOnLeft() const;
    Selectable* FindSelectableOnRight() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;
    void OnPointerDown(const PointerEventData& event) override;
    void OnPointerUp(const PointerEventData& event) override;

protected:
    // A press that began on this control was released over it while interactable.
    virtual void OnClicked() {}
    // The UI's selection reached or left this control (after IsSelected changed, before the
    // onSelect/onDeselect listeners run).
    virtual void OnSelected() {}
    virtual void OnDeselected() {}
    void RefreshTint();

private:
    friend class UiSystem;
    Selectable* Neighbour(const Ref<Selectable>& link) const;
    bool pressed_ = false;
    bool hovered_ = false;
    bool selected_ = false;
};

class Button : public Selectable {
public:
    UiEvent onClick;

protected:
    void OnClicked() override { onClick.Invoke(); }
};

}  // namespace engine
