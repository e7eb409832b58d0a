#pragma once
#include "engine/event.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {

class Text;
class InputField;
class UiSystem;

// The caret and the underline of the IME's composition, drawn over a field's typed-text label.
// The field makes it as the last child of that label's object, so it draws after the letters.
class InputFieldCaret : public Graphic {
public:
    InputFieldCaret();
    void Draw(UiDrawContext& context) override;

private:
    friend class InputField;
    Ref<InputField> field_;
};

// A one-line text field. `text` is what the player typed (UTF-8); the typed-text label shows it
// (as dots in password mode) and the placeholder stands in while it is empty. A field edits while
// it is the UI's current selection and interactable: selecting it (a press on it, Select(), or
// the synthetic click OnPointerClick) starts editing, with the caret at the end, or, for a press
// over the letters, where it landed. Editing ends when another control is selected, the field is
// switched off or made not interactable, or Enter submits it. Text typed in the frame in which a
// press selects another control still goes into the field (an IME commits on such a press).
//
// While it edits, the field takes the frame's typed text and the IME's composition from the
// input (asking the platform for text input, and so for a phone's on-screen keyboard) and its
// editing keys: Backspace, Delete, Left, Right, Home, End, Return (submit), Escape (stop
// editing). It never splits a letter: the caret moves by whole code points, and a base letter
// with the combining marks after it (a decomposed "ě") counts as one. Control characters and
// bytes that are not UTF-8 are dropped from typed text; the label shows the text without rich-text
// tags, so a typed "<b>" stays "<b>". Tab is left to whoever moves the selection.
//
// Code may set `text` at any time; the label follows before the next layout, and the events below
// are raised only for the player's edits.
class InputField : public Selectable {
public:
    InputField();
    ~InputField() override;
    InputField(const InputField&) = delete;
    InputField& operator=(const InputField&) = delete;

    std::string text;
    // The label that shows the typed text (found as a child named "Text" when not set), and what
    // stands in while the text is empty (a child named "Placeholder").
    Ref<Text> textComponent;
    Ref<Graphic> placeholder;
    bool password = false;
    char32_t asteriskChar = U'\u2022';
    // Most letters (code points) the player can type; 0 for no limit. Text set by code is kept whole.
    int characterLimit = 0;
    // Blink cycles per second on unscaled time (0: a steady caret), and the caret's width in the
    // label's units; its colour is the typed text's unless set.
    float caretBlinkRate = 0.85f;
    float caretWidth = 2;
    std::optional<Color> caretColor;

    // The player's edit changed the text.
    Event<const std::string&> onValueChanged;
    // Enter while editing (the field then stops editing and stays selected).
    Event<const std::string&> onSubmit;
    // Editing ended, for whatever reason.
    Event<const std::string&> onEndEdit;

    bool IsEditing() const { return editing_; }
    // Selects the field and starts editing (when interactable).
    void ActivateInputField();
    // Stops editing; the selection stays.
    void DeactivateInputField();
    // What a click on the field does: selects it and starts editing.
    void OnPointerClick(const PointerEventData& event);

    // The insertion point, in code points of `text`; a position inside a letter's combining marks
    // moves to the letter's end.
    int CaretPosition() const { return caret_; }
    void SetCaretPosition(int position);

    // The two labels' colours (of the typed text and of the placeholder), settable at any time.
    Color TextColor() const;
    void SetTextColor(Color color);
    Color PlaceholderColor() const;
    void SetPlaceholderColor(Color color);

    // Brings the labels up to date with `text`, the caret and the composition; the UI calls it
    // before each layout, so what is drawn and hit is always current.
    void RefreshDisplay();

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;
    void OnPointerDown(const PointerEventData& event) override;

protected:
    void OnSelected() override;
    void OnDeselected() override;

private:
    friend class InputFieldCaret;
    friend class UiSystem;
    // Where the caret and the composition are drawn, in the typed-text label's local space.
    struct CaretGeometry {
        float x = 0, bottom = 0, top = 0;
        std::optional<std::pair<float, float>> underline;  // x from, x to
        float underlineY = 0, underlineHeight = 1;
    };

    void BeginEdit();
    void EndEdit();
    void SyncCodepoints();
    void ProcessInput();
    // The frame's typed text only, for a field that stops editing before its Update.
    void TakeTypedText();
    // Inserts typed text at the caret, within the limit; true when anything was inserted.
    bool Insert(std::string_view utf8);
    void Commit();
    void EnsureCaretObject();
    std::optional<CaretGeometry> Geometry();
    // The window index nearest to a point in the label's local space.
    int WindowIndexAt(float localX);
    float WindowX(int index);
    bool CaretVisible() const;

    bool editing_ = false;
    uint64_t editStartFrame_ = 0;
    uint64_t processedFrame_ = ~uint64_t(0);  // the frame whose input the field last took
    double blinkStart_ = 0;
    int caret_ = 0;
    std::u32string codepoints_;
    std::string decodedFrom_;  // the text codepoints_ were decoded from
    bool decoded_ = false;
    // What the label shows: a window [drawStart_, drawEnd_) of the shown string (the text, masked
    // in password mode, with the composition at the caret), scrolled to keep the caret in view.
    std::u32string shown_;
    int drawStart_ = 0;
    int drawEnd_ = 0;
    int shownCaret_ = 0;
    int compositionStart_ = 0;
    int compositionLength_ = 0;
    // The pen positions of shown_ as last measured, and what they were measured for.
    std::vector<float> measured_;
    std::u32string measuredText_;
    int measuredSize_ = 0;
    bool measuredBold_ = false;
    Ref<InputFieldCaret> caretGraphic_;
    UiSystem* ui_ = nullptr;  // the UI it registered with; cleared if the UI goes first
};

}  // namespace engine
