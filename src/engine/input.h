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
    Home,
    End,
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

// What a text field reads, in the order it happened within the frame: a typed text (after an
// IME's commit, a whole word at once), or an editing key pressed or repeated while held down.
struct TextEditEvent {
    enum class Kind { Text, Key };
    Kind kind = Kind::Text;
    engine::Key key = engine::Key::Count;  // Kind::Key
    std::string text;                      // Kind::Text, UTF-8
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
    // A held key's auto-repeat: no down flag (game keys act once), only an editing event.
    void KeyRepeat(engine::Key key);
    // The IME's text being composed, not yet committed (empty when none), and the composing
    // cursor inside it, in code points. It lasts until the IME changes it or text input stops.
    void TextComposition(const std::string& utf8, int cursor);
    void SetSimulateMouseWithTouches(bool on) { simulateMouse_ = on; }

    // Reading
    Vector2 MousePosition() const { return mousePosition_; }
    bool GetMouseButton(int button) const;
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButtonUp(int button) const;
    bool GetKey(engine::Key key) const { return Readable(key) && keys_[size_t(key)]; }
    bool GetKeyDown(engine::Key key) const { return Readable(key) && keysDown_[size_t(key)]; }
    bool GetKeyUp(engine::Key key) const { return Readable(key) && keysUp_[size_t(key)]; }
    int TouchCount() const { return int(touches_.size()); }
    Touch GetTouch(int index) const;  // in order of arrival; index must be < TouchCount()
    // The touch of this finger, if it is on the screen this frame (ended touches last the frame).
    std::optional<Touch> FindTouch(int fingerId) const;
    const std::string& TypedText() const { return typed_; }
    const std::vector<TextEditEvent>& TextEditEvents() const { return editEvents_; }
    const std::string& Composition() const { return composition_; }
    int CompositionCursor() const { return compositionCursor_; }
    bool AnyKeyDown() const;

    // ---- text input, asked for by the text field that edits and carried out by the platform
    // (the on-screen keyboard on a phone, the IME on a desktop), which reads it after each frame.
    // While it is on, the keys that type characters (Space, letters, digits) read as up to
    // GetKey/GetKeyDown/GetKeyUp/AnyKeyDown: a name typed into a field must not also work the
    // game. Editing and navigation keys (Tab, Return, Escape, arrows, Shift, ...) still read.
    // `masked`: the field hides what is typed (a password), so the platform hides it too: a
    // phone's keyboard then neither shows nor learns the words.
    void StartTextInput(bool masked = false);
    void StopTextInput();
    bool TextInputActive() const { return textInput_; }
    bool TextInputMasked() const { return textInput_ && textInputMasked_; }
    // Where the text is being typed, in screen pixels (origin bottom-left), so the IME can place
    // its candidate list beside it; no value when it is not known.
    void SetTextInputArea(std::optional<Rect> area) { textInputArea_ = area; }
    std::optional<Rect> TextInputArea() const { return textInputArea_; }
    // Whether the key types a character (and so reads as up while text input is on).
    static bool TypesCharacter(engine::Key key);

private:
    bool Readable(engine::Key key) const {
        return size_t(key) < size_t(engine::Key::Count) && !(textInput_ && TypesCharacter(key));
    }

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
    std::vector<TextEditEvent> editEvents_;
    std::string composition_;
    int compositionCursor_ = 0;
    bool textInput_ = false;
    bool textInputMasked_ = false;
    std::optional<Rect> textInputArea_;
    bool simulateMouse_ = true;
};

}  // namespace engine
