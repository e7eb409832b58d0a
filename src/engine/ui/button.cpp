/*
 * Folds interactability, pointer presses, selection and hovering into one state and shows it as a
 * tint on the target graphic. Pointer handlers set pressed_, Update polls hovered_, and selected_
 * is only read here, its changes being asked of the UI system. CurrentState ranks these flags and
 * RefreshTint turns the winner into a colour.
 */
#include "engine/ui/button.h"

#include "engine/engine.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_system.h"

#include <algorithm>

namespace engine {

// The order of the tests is the ranking: a control that is pressed, selected and hovered at once
// reads Pressed.
Selectable::SelectionState Selectable::CurrentState() const {
    if (!interactable) return SelectionState::Disabled;
    if (pressed_) return SelectionState::Pressed;
    if (selected_) return SelectionState::Selected;
    if (hovered_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::Select() { GetEngine().Ui().SetSelected(this); }

// Looks one link deep: a neighbour that is switched off gives null, not the control beyond it.
Selectable* Selectable::Neighbour(const Ref<Selectable>& link) const {
    if (navigation.mode == Navigation::Mode::None) return nullptr;
    Selectable* s = link.Get();
    return s && s->IsActiveAndEnabled() && !s->GetGameObject().IsDestroyed() ? s : nullptr;
}

Selectable* Selectable::FindSelectableOnUp() const { return Neighbour(navigation.selectOnUp); }
Selectable* Selectable::FindSelectableOnDown() const { return Neighbour(navigation.selectOnDown); }
Selectable* Selectable::FindSelectableOnLeft() const { return Neighbour(navigation.selectOnLeft); }
Selectable* Selectable::FindSelectableOnRight() const { return Neighbour(navigation.selectOnRight); }

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() { RefreshTint(); }

void Selectable::OnDisable() {
    // Forgotten here, so a press begun before disabling cannot become a click if the control is
    // enabled again before the release.
    pressed_ = false;
    hovered_ = false;
    // A hidden control cannot be worked by the keyboard: the selection leaves it.
    if (selected_) GetEngine().Ui().SetSelected(nullptr);
    if (Graphic* g = targetGraphic.Get()) g->SetTint(Color::White());
}

void Selectable::OnDestroy() {
    if (selected_) GetEngine().Ui().SetSelected(nullptr);
}

// Tinting every frame also picks up changes to interactable or colors, which are plain fields that
// notify nobody.
void Selectable::Update() {
    hovered_ = GetEngine().Ui().ControlUnderMouse() == &GetGameObject();
    RefreshTint();
}

void Selectable::OnPointerDown(const PointerEventData& /*event*/) {
    if (!IsInteractable()) return;
    pressed_ = true;
    if (navigation.mode != Navigation::Mode::None) Select();
    RefreshTint();
}

// The press ends on every release, wherever it lands, so its old value is kept for the click test.
// OnClicked comes last and sees the control already released.
void Selectable::OnPointerUp(const PointerEventData& event) {
    const bool wasPressed = pressed_;
    pressed_ = false;
    RefreshTint();
    if (!wasPressed || !IsInteractable()) return;
    // Hit-tests the release position itself, since hovered_ is as old as the last Update. Dragging
    // off and back on still clicks.
    if (GetEngine().Ui().RaycastControl(event.position) != &GetGameObject()) return;
    OnClicked();
}

void Selectable::RefreshTint() {
    Graphic* g = targetGraphic.Get();
    if (!g) return;
    Color c = colors.normalColor;
    switch (CurrentState()) {
        case SelectionState::Normal:
            c = colors.normalColor;
            break;
        case SelectionState::Highlighted:
            c = colors.highlightedColor;
            break;
        case SelectionState::Pressed:
            c = colors.pressedColor;
            break;
        case SelectionState::Selected:
            c = colors.selectedColor;
            break;
        case SelectionState::Disabled:
            c = colors.disabledColor;
            break;
    }
    const float m = colors.colorMultiplier;
    // Capped at 1 after multiplying, alpha included: with a multiplier of 2 the default
    // disabledColor goes from 0.78 and alpha 0.5 to opaque white.
    g->SetTint({std::min(1.0f, c.r * m), std::min(1.0f, c.g * m), std::min(1.0f, c.b * m), std::min(1.0f, c.a * m)});
}

}  // namespace engine
