#pragma once
#include "engine/math.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

enum class Key {
    Space,
    Return,
    Escape,
    Tab,
    Backspace,
    Delete,
    UpArrow,
    DownArrow,
    LeftArrow,
    RightArrow,
    LeftShift,
    RightShift,
    LeftControl,
    RightControl,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Count
};

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position{0, 0};  // screen pixels, origin bottom-left
    Vector2 deltaPosition{0, 0};
    TouchPhase phase = TouchPhase::Began;
};

// Pointer, touch and key state of the current frame. The platform (or a test) feeds events
// between frames; BeginFrame turns "this frame" flags over. A first finger also drives the
// mouse, so code written for the mouse works on touch screens too.
class InputState {
public:
    // Called by the engine as a frame ends, so the events fed before the next frame make its
    // "this frame" flags; code reads them during the frame (Update, routines), not between frames.
    void BeginFrame();

    // Feeding; positions in screen pixels with the origin at the bottom-left.
    void MouseMove(Vector2 position);
    void MouseButton(int button, bool pressed);
    void Key(engine::Key key, bool pressed);
    void TouchEvent(int fingerId, TouchPhase phase, Vector2 position);
    void TextInput(const std::string& utf8);
    void SetSimulateMouseWithTouches(bool on) { simulateMouse_ = on; }

    // Reading
    Vector2 MousePosition() const { return mousePosition_; }
    bool GetMouseButton(int button) const;
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButtonUp(int button) const;
    bool GetKey(engine::Key key) const { return keys_[size_t(key)]; }
    bool GetKeyDown(engine::Key key) const { return keysDown_[size_t(key)]; }
    bool GetKeyUp(engine::Key key) const { return keysUp_[size_t(key)]; }
    int TouchCount() const { return int(touches_.size()); }
    Touch GetTouch(int index) const;  // in order of arrival; index must be < TouchCount()
    // The touch of this finger, if it is on the screen this frame (ended touches last the frame).
    std::optional<Touch> FindTouch(int fingerId) const;
    const std::string& TypedText() const { return typed_; }
    bool AnyKeyDown() const;

private:
    static constexpr int kButtons = 3;
    Vector2 mousePosition_{0, 0};
    std::array<bool, kButtons> buttons_{};
    std::array<bool, kButtons> buttonsDown_{};
    std::array<bool, kButtons> buttonsUp_{};
    std::array<bool, size_t(Key::Count)> keys_{};
    std::array<bool, size_t(Key::Count)> keysDown_{};
    std::array<bool, size_t(Key::Count)> keysUp_{};
    std::vector<Touch> touches_;
    std::string typed_;
    bool simulateMouse_ = true;
};

}  // namespace engine
