#include "game/button_keys.h"

#include "engine/engine.h"
#include "engine/input.h"
#include "engine/render/camera.h"
#include "engine/time.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "halvorn/options/comfort.h"
#include "halvorn/options/opener.h"
#include "halvorn/options/options.h"
#include "halvorn/options/sound.h"
#include "halvorn/options/user.h"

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

void ButtonKeys::Enlarge(engine::Button* button, float scale) {
    if (engine::Button* previous = enlarged_.Get()) previous->GetTransform().SetLocalScale(enlargedFrom_);
    enlarged_.Reset(button);
    if (!button) return;
    enlargedFrom_ = button->GetTransform().LocalScale();
    button->GetTransform().SetLocalScale(enlargedFrom_ * scale);
}

engine::Button* ButtonKeys::Ring() const {
    const Halvorn::Options::Opener* o = opener.Get();
    return o ? o->GetGameObject().GetComponentInParent<engine::Button>() : nullptr;
}

engine::GameObject* ButtonKeys::OpenPanel() const {
    using State = Halvorn::Options::Options::MenuState;
    Halvorn::Options::Options* options = Halvorn::Options::Options::Instance();
    if (!options) return nullptr;
    engine::Component* panel = nullptr;
    switch (options->State()) {
        case State::Menu:
            panel = options->menu.Get();
            break;
        case State::User:
            panel = options->user.Get();
            break;
        case State::Sound:
            panel = options->sound.Get();
            break;
        case State::Comfort:
            panel = options->comfort.Get();
            break;
        case State::Closed:
            break;
    }
    return panel ? &panel->GetGameObject() : nullptr;
}

std::vector<engine::Selectable*> ButtonKeys::MenuLoop() const {
    std::vector<engine::Selectable*> loop;
    if (const engine::GameObject* panel = OpenPanel())
        for (engine::Selectable* control : panel->GetComponentsInChildren<engine::Selectable>())
            if (control->IsInteractable()) loop.push_back(control);
    if (engine::Button* ring = Ring(); ring && ring->IsInteractable()) loop.push_back(ring);
    return loop;
}

void ButtonKeys::MenuStateChanged(int state) {
    using State = Halvorn::Options::Options::MenuState;
    engine::Engine& engine = GetEngine();
    engine::Button* ring = Ring();
    menuState_ = state;
    if (State(state) == State::Closed) {
        // Shut, the ring is a plain button again, which Tab reaches among the others; closed with
        // the keys, the selection goes back to it.
        if (ring) ring->navigation = {};
        if (menuByKeys_ && ring && ring->IsInteractable() && !engine.Ui().Selected()) {
            ring->Select();
            Enlarge(ring, selectedScale);
        } else if (!menuByKeys_ && ring && engine.Ui().Selected() == ring) {
            // Closed with a press on the ring, which selected it while it was linked: a plain
            // button keeps no selection from a press, and Enter is the cards' again.
            engine.Ui().SetSelected(nullptr);
        }
        menuByKeys_ = false;
        return;
    }
    const std::vector<engine::Selectable*> loop = MenuLoop();
    if (loop.empty()) return;
    // A control of the game's own that code selected keeps the selection (the menu's Tab moves
    // it along its links). Anything else (nothing, the ring, a button of a panel just hidden)
    // hands it to the panel that opened.
    const engine::Selectable* current = engine.Ui().Selected();
    const bool inPanel = current && std::find(loop.begin(), loop.end(), current) != loop.end() && current != ring;
    const bool outside = current && current->IsActiveAndEnabled() && !current->GetTransform().IsChildOf(GetTransform());
    if (inPanel || outside) return;
    engine::Selectable* next = loop.front();
    if (State(state) == State::Menu)
        if (engine::Selectable* back = menuChoice_.Get();
            back && std::find(loop.begin(), loop.end(), back) != loop.end())
            next = back;
    // A field reached so edits at once, as the menu's Tab makes it.
    if (auto* field = dynamic_cast<engine::InputField*>(next)) field->OnPointerClick(engine::PointerEventData{});
    next->Select();
}

void ButtonKeys::MenuKeys() {
    using State = Halvorn::Options::Options::MenuState;
    engine::Engine& engine = GetEngine();
    const engine::InputState& input = engine.Input();
    if (input.AnyKeyDown()) {
        menuKeysFrame_ = engine::Time::FrameCount();
        menuByKeys_ = true;
    }
    if (input.GetMouseButtonDown(0) || input.TouchCount() > 0) menuByKeys_ = false;

    // The panel's controls and the ring, linked round in a loop for the menu's Tab. Done every
    // frame: a panel's views change while it is open (signing in shows another form), and a
    // control that cannot be pressed now is passed over.
    const std::vector<engine::Selectable*> loop = MenuLoop();
    const size_t n = loop.size();
    for (size_t i = 0; i < n; ++i) {
        engine::Navigation& links = loop[i]->navigation;
        links.mode = engine::Navigation::Mode::Explicit;
        links.selectOnUp = loop[(i + n - 1) % n];
        links.selectOnDown = loop[(i + 1) % n];
    }
    const Halvorn::Options::Options* options = Halvorn::Options::Options::Instance();
    if (!options) return;
    const int state = int(options->State());
    if (state != menuState_) MenuStateChanged(state);

    engine::Selectable* selected = engine.Ui().Selected();
    const bool inMenu = selected && selected->GetTransform().IsChildOf(GetTransform());
    if (State(state) == State::Menu && inMenu && selected != Ring()) menuChoice_.Reset(selected);
    auto* button = inMenu ? dynamic_cast<engine::Button*>(selected) : nullptr;
    if (menuByKeys_ && button && button != enlarged_.Get())
        Enlarge(button, button == Ring() ? selectedScale : menuSelectedScale);
    // Enter goes to what was selected when it came: a field that submits with it may hand the
    // selection to a button in the same frame, which must not be pressed by the same key.
    const bool wasSelected = button && button == menuSelected_.Get();
    menuSelected_.Reset(selected);
    if (wasSelected && button->IsInteractable() && input.GetKeyDown(engine::Key::Return)) button->onClick.Invoke();
}

void ButtonKeys::Update() {
    engine::Engine& engine = GetEngine();
    if (enlarged_ && engine.Ui().Selected() != enlarged_.Get()) Enlarge(nullptr, 1);
    const engine::InputState& input = engine.Input();
    if (input.GetKeyDown(engine::Key::Escape) && MenuOpen()) {
        menuKeysFrame_ = engine::Time::FrameCount();
        menuByKeys_ = true;
        if (Halvorn::Options::Opener* o = opener.Get()) o->Opener_Handler();
        return;
    }
    if (MenuOpen()) {
        MenuKeys();
        return;
    }
    if (const Halvorn::Options::Options* options = Halvorn::Options::Options::Instance();
        options && int(options->State()) != menuState_)
        MenuStateChanged(int(options->State()));
    // A text field that has the keys moves on and submits by itself.
    const engine::Selectable* current = engine.Ui().Selected();
    if (input.TextInputActive() || (current && !dynamic_cast<const engine::Button*>(current))) return;
    // A control its author linked to neighbours is moved by its own navigation (the options
    // menu walks its form so); the keys here go between the plain buttons.
    const bool linked = current && current->navigation.mode != engine::Navigation::Mode::None;
    if (input.GetKeyDown(engine::Key::Tab) && !linked) {
        const std::vector<engine::Button*> buttons = ReachableButtons();
        if (buttons.empty()) return;
        const bool back = input.GetKey(engine::Key::LeftShift) || input.GetKey(engine::Key::RightShift);
        const auto* selected = dynamic_cast<engine::Button*>(engine.Ui().Selected());
        const auto at = std::find(buttons.begin(), buttons.end(), selected);
        const int n = int(buttons.size());
        int next = back ? n - 1 : 0;
        if (at != buttons.end()) next = (int(at - buttons.begin()) + (back ? n - 1 : 1)) % n;
        buttons[size_t(next)]->Select();
        Enlarge(buttons[size_t(next)], selectedScale);
        return;
    }
    if (input.GetKeyDown(engine::Key::Return))
        if (auto* selected = dynamic_cast<engine::Button*>(engine.Ui().Selected());
            selected && selected->IsInteractable()) {
            // What Enter opens is worked with the keys from the start.
            if (selected == Ring()) menuByKeys_ = true;
            selected->onClick.Invoke();
        }
}
