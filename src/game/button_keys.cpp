#include "game/button_keys.h"

#include "engine/engine.h"
#include "engine/input.h"
#include "engine/render/camera.h"
#include "engine/time.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "halvorn/options/opener.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// The middle of the button on the screen, in pixels.
std::optional<engine::Vector2> ScreenMiddle(engine::Button& button) {
    auto* rect = button.GetComponent<engine::RectTransform>();
    if (!rect) return std::nullopt;
    const engine::Canvas* canvas = button.GetGameObject().GetComponentInParent<engine::Canvas>();
    if (canvas) canvas = const_cast<engine::Canvas*>(canvas)->RootCanvas();
    const auto corners = rect->GetWorldCorners();
    const engine::Vector3 middle = (corners[0] + corners[2]) * 0.5f;
    if (!canvas || canvas->renderMode == engine::RenderMode::ScreenSpaceOverlay)
        return engine::Vector2{middle.x, middle.y};
    const engine::Camera* camera = engine::Camera::Main();
    if (!camera) return std::nullopt;
    const engine::Vector3 s = camera->WorldToScreenPoint(middle);
    if (!std::isfinite(s.x) || !std::isfinite(s.y)) return std::nullopt;
    return engine::Vector2{s.x, s.y};
}

}  // namespace

bool ButtonKeys::MenuOpen() const {
    const engine::GameObject* background = menuBackground.Get();
    return background && background->ActiveInHierarchy();
}

bool ButtonKeys::MenuHasKeys() const { return MenuOpen() || menuKeysFrame_ == engine::Time::FrameCount(); }

std::vector<engine::Button*> ButtonKeys::ReachableButtons() const {
    struct Entry {
        engine::Button* button;
        engine::Vector2 at;
    };
    std::vector<Entry> entries;
    engine::Engine& engine = GetEngine();
    const float w = float(engine.ScreenWidth()), h = float(engine.ScreenHeight());
    for (engine::Button* button : engine.FindObjectsOfType<engine::Button>()) {
        if (!button->IsInteractable() || !button->GetGameObject().ActiveInHierarchy()) continue;
        const std::optional<engine::Vector2> at = ScreenMiddle(*button);
        if (!at || at->x < 0 || at->y < 0 || at->x > w || at->y > h) continue;
        // Only a button a press would reach: not one under the menu's dimming or another control.
        const engine::GameObject* hit = engine.Ui().RaycastControl(*at);
        const bool reached =
            hit && (hit == &button->GetGameObject() || hit->GetTransform().IsChildOf(button->GetTransform()));
        if (reached) entries.push_back({button, *at});
    }
    // Rows of the screen from the top, each from the left; a few pixels either way are one row.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (std::abs(a.at.y - b.at.y) > 8) return a.at.y > b.at.y;
        return a.at.x < b.at.x;
    });
    std::vector<engine::Button*> buttons;
    for (const Entry& e : entries) buttons.push_back(e.button);
    return buttons;
}

void ButtonKeys::Enlarge(engine::Button* button) {
    if (engine::Button* previous = enlarged_.Get()) previous->GetTransform().SetLocalScale(enlargedFrom_);
    enlarged_.Reset(button);
    if (!button) return;
    enlargedFrom_ = button->GetTransform().LocalScale();
    button->GetTransform().SetLocalScale(enlargedFrom_ * selectedScale);
}

void ButtonKeys::Update() {
    engine::Engine& engine = GetEngine();
    if (enlarged_ && engine.Ui().Selected() != enlarged_.Get()) Enlarge(nullptr);
    const engine::InputState& input = engine.Input();
    if (input.GetKeyDown(engine::Key::Escape) && MenuOpen()) {
        menuKeysFrame_ = engine::Time::FrameCount();
        if (Halvorn::Options::Opener* o = opener.Get()) o->Opener_Handler();
        return;
    }
    // The open menu walks its own form with Tab and Enter.
    if (MenuOpen()) {
        if (input.AnyKeyDown()) menuKeysFrame_ = engine::Time::FrameCount();
        return;
    }
    // A text field that has the keys moves on and submits by itself.
    const engine::Selectable* current = engine.Ui().Selected();
    if (input.TextInputActive() || (current && !engine::ComponentAs<const engine::Button>(current))) return;
    // A control its author linked to neighbours is moved by its own navigation (the options
    // menu walks its form so); the keys here go between the plain buttons.
    const bool linked = current && current->navigation.mode != engine::Navigation::Mode::None;
    if (input.GetKeyDown(engine::Key::Tab) && !linked) {
        const std::vector<engine::Button*> buttons = ReachableButtons();
        if (buttons.empty()) return;
        const bool back = input.GetKey(engine::Key::LeftShift) || input.GetKey(engine::Key::RightShift);
        const auto* selected = engine::ComponentAs<engine::Button>(engine.Ui().Selected());
        const auto at = std::find(buttons.begin(), buttons.end(), selected);
        const int n = int(buttons.size());
        int next = back ? n - 1 : 0;
        if (at != buttons.end()) next = (int(at - buttons.begin()) + (back ? n - 1 : 1)) % n;
        buttons[size_t(next)]->Select();
        Enlarge(buttons[size_t(next)]);
        return;
    }
    if (input.GetKeyDown(engine::Key::Return))
        if (auto* selected = engine::ComponentAs<engine::Button>(engine.Ui().Selected());
            selected && selected->IsInteractable())
            selected->onClick.Invoke();
}
