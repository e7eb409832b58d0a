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
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1;
};

// A control the pointer can work: it takes presses when interactable and shows its state by
// tinting its target graphic (the first graphic on its own object unless set).
class Selectable : public Component {
public:
    enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

    bool interactable = true;
    Ref<Graphic> targetGraphic;
    ColorBlock colors;

    // Interactable and enabled on an active object.
    bool IsInteractable() const { return interactable && IsActiveAndEnabled(); }
    SelectionState CurrentState() const;
    bool IsPressed() const { return pressed_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnPointerDown(const PointerEventData& event) override;
    void OnPointerUp(const PointerEventData& event) override;

protected:
    // A press that began on this control was released over it while interactable.
    virtual void OnClicked() {}

private:
    void RefreshTint();
    bool pressed_ = false;
    bool hovered_ = false;
};

class Button : public Selectable {
public:
    UiEvent onClick;

protected:
    void OnClicked() override { onClick.Invoke(); }
};

}  // namespace engine
