#include "engine/input.h"

#include <algorithm>

namespace engine {

void InputState::BeginFrame() {
    buttonsDown_.fill(false);
    buttonsUp_.fill(false);
    keysDown_.fill(false);
    keysUp_.fill(false);
    typed_.clear();
    editEvents_.clear();
    touches_.erase(
        std::remove_if(touches_.begin(), touches_.end(),
                       [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; }),
        touches_.end());
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {0, 0};
    }
}

void InputState::MouseMove(Vector2 position) { mousePosition_ = position; }

void InputState::MouseButton(int button, bool pressed) {
    if (button < 0 || button >= kButtons) return;
    if (pressed && !buttons_[size_t(button)]) buttonsDown_[size_t(button)] = true;
    if (!pressed && buttons_[size_t(button)]) buttonsUp_[size_t(button)] = true;
    buttons_[size_t(button)] = pressed;
}

void InputState::Key(engine::Key key, bool pressed) {
    const size_t k = size_t(key);
    if (k >= keys_.size()) return;
    if (pressed && !keys_[k]) keysDown_[k] = true;
    if (!pressed && keys_[k]) keysUp_[k] = true;
    keys_[k] = pressed;
    if (pressed) editEvents_.push_back({TextEditEvent::Kind::Key, key, {}});
}

void InputState::KeyRepeat(engine::Key key) {
    if (size_t(key) >= keys_.size()) return;
    editEvents_.push_back({TextEditEvent::Kind::Key, key, {}});
}

void InputState::TextInput(const std::string& utf8) {
    if (utf8.empty()) return;
    typed_ += utf8;
    editEvents_.push_back({TextEditEvent::Kind::Text, engine::Key::Count, utf8});
}

void InputState::TextComposition(const std::string& utf8, int cursor) {
    composition_ = utf8;
    compositionCursor_ = std::max(0, cursor);
}

void InputState::StartTextInput(bool masked) {
    textInput_ = true;
    textInputMasked_ = masked;
}

void InputState::StopTextInput() {
    textInput_ = false;
    // The platform drops what the IME was composing when text input stops.
    composition_.clear();
    compositionCursor_ = 0;
    textInputArea_.reset();
}

bool InputState::TypesCharacter(engine::Key key) {
    return key == engine::Key::Space || (key >= engine::Key::A && key <= engine::Key::Z) ||
           (key >= engine::Key::Alpha0 && key <= engine::Key::Alpha9);
}

void InputState::TouchEvent(int fingerId, TouchPhase phase, Vector2 position) {
    auto it = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.fingerId == fingerId; });
    if (phase == TouchPhase::Began) {
        if (it == touches_.end()) {
            touches_.push_back({fingerId, position, {0, 0}, TouchPhase::Began});
            it = touches_.end() - 1;
        } else {
            *it = {fingerId, position, {0, 0}, TouchPhase::Began};
        }
    } else {
        if (it == touches_.end()) return;
        it->deltaPosition += position - it->position;
        it->position = position;
        // A touch that began this frame keeps Began until the next frame, unless it ends.
        if (phase == TouchPhase::Moved && it->phase == TouchPhase::Began) {
        } else {
            it->phase = phase;
        }
    }
    if (simulateMouse_ && it == touches_.begin()) {
        mousePosition_ = position;
        if (phase == TouchPhase::Began) MouseButton(0, true);
        if (phase == TouchPhase::Ended || phase == TouchPhase::Canceled) MouseButton(0, false);
    }
}

bool InputState::GetMouseButton(int button) const {
    return button >= 0 && button < kButtons && buttons_[size_t(button)];
}
bool InputState::GetMouseButtonDown(int button) const {
    return button >= 0 && button < kButtons && buttonsDown_[size_t(button)];
}
bool InputState::GetMouseButtonUp(int button) const {
    return button >= 0 && button < kButtons && buttonsUp_[size_t(button)];
}

Touch InputState::GetTouch(int index) const {
    if (index < 0 || index >= int(touches_.size())) return {};
    return touches_[size_t(index)];
}

std::optional<Touch> InputState::FindTouch(int fingerId) const {
    for (const Touch& t : touches_)
        if (t.fingerId == fingerId) return t;
    return std::nullopt;
}

bool InputState::AnyKeyDown() const {
    for (size_t k = 0; k < keysDown_.size(); ++k)
        if (keysDown_[k] && Readable(engine::Key(k))) return true;
    return std::any_of(buttonsDown_.begin(), buttonsDown_.end(), [](bool b) { return b; });
}

}  // namespace engine
