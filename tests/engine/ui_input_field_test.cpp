#include "engine/engine.h"
#include "engine/log.h"
#include "engine/render/renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/vector_image.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

using namespace engine;

namespace {

constexpr Color kCaretRed{1, 0, 0, 1};

// Moves the selection on Tab as a menu does: a synthetic click on the field reached, then the
// selection. Made before the fields, so it runs before them in a frame.
class TabMover : public Component {
public:
    InputField* to = nullptr;
    void Update() override {
        if (to && Input::GetKeyDown(Key::Tab)) {
            to->OnPointerClick({});
            to->Select();
        }
    }
};

// An 800x600 screen with an overlay canvas (one unit per pixel) and a 300x40 text field in its
// middle (a user-name field), a password field below it and a button below that, linked for the
// keyboard. Everything goes through the engine's input as the platform would feed it.
class UiInputField : public ::testing::Test {
protected:
    UiInputField() {
        engine.SetScreenSize(800, 600);
        mover = &engine.CreateObject("Mover").AddComponent<TabMover>();
        GameObject& root = engine.CreateObject("Canvas");
        root.AddComponent<Canvas>();
        root.AddComponent<RectTransform>();
        field = &MakeField(root.GetTransform(), "User", {0, 0});
        secret = &MakeField(root.GetTransform(), "Password", {0, -60});
        secret->password = true;
        GameObject& buttonObject = engine.CreateObject("Login", &root.GetTransform());
        buttonObject.AddComponent<RectTransform>().SetFixed({0.5f, 0.5f}, {200, 40}, {0, -120});
        buttonObject.AddComponent<Image>();
        button = &buttonObject.AddComponent<Button>();
        field->navigation.selectOnDown = secret;
        secret->navigation.selectOnUp = field;
        secret->navigation.selectOnDown = button;
        button->navigation = {.mode = Navigation::Mode::Explicit, .selectOnUp = secret, .selectOnDown = field};
        field->onValueChanged.AddListener([this](const std::string& t) { changes.push_back(t); });
        field->onSubmit.AddListener([this](const std::string& t) { submits.push_back(t); });
        field->onEndEdit.AddListener([this](const std::string& t) { endEdits.push_back(t); });
        engine.Step(kFrame);
    }

    // The field's object carries its background and the field; "Text" and "Placeholder" are
    // found by name when the field wakes.
    InputField& MakeField(Transform& parent, const std::string& name, Vector2 offset) {
        GameObject& o = engine.CreateObject(name, &parent);
        o.AddComponent<RectTransform>().SetFixed({0.5f, 0.5f}, {300, 40}, offset);
        o.AddComponent<Image>();
        for (const char* label : {"Text", "Placeholder"}) {
            GameObject& child = engine.CreateObject(label, &o.GetTransform());
            RectTransform& rt = child.AddComponent<RectTransform>();
            rt.SetStretched();
            rt.sizeDelta = {-20, -8};
            Text& text = child.AddComponent<Text>();
            text.fontSize = 20;
            text.alignment = TextAnchor::MiddleLeft;
            text.color = std::string(label) == "Text" ? Color::Black() : Color{0.65f, 0.65f, 0.65f, 1};
            if (std::string(label) == "Placeholder") text.text = "Jméno";
        }
        InputField& f = o.AddComponent<InputField>();
        f.caretColor = kCaretRed;
        f.caretBlinkRate = 0;  // steady, unless a test looks at the blinking
        return f;
    }

    void Frame() { engine.Step(kFrame); }
    void Type(const std::string& utf8) {
        engine.Input().TextInput(utf8);
        Frame();
    }
    void Keys(std::initializer_list<Key> keys) {
        for (Key k : keys) {
            engine.Input().Key(k, true);
            engine.Input().Key(k, false);
        }
        Frame();
    }
    void Click(Vector2 at) {
        engine.Input().MouseMove(at);
        engine.Input().MouseButton(0, true);
        Frame();
        engine.Input().MouseButton(0, false);
        Frame();
    }
    // Selects the field by code and lets the frame in which editing began pass.
    void Edit(InputField& f) {
        f.Select();
        Frame();
    }
    static std::string Shown(const InputField& f) { return f.textComponent->text; }
    bool PlaceholderShown(const InputField& f) const { return f.placeholder->Enabled(); }

    // The caret's left edge on the screen, as drawn in the last frame; none when not drawn.
    std::optional<float> CaretX() const {
        std::optional<float> x;
        for (const DrawItem& item : engine.Render().LastFrameOverlayItems())
            for (const DrawVertex& v : item.vertices)
                if (v.color == kCaretRed) x = x ? std::min(*x, v.position.x) : v.position.x;
        return x;
    }

    static constexpr double kFrame = 1 / 60.0;
    static constexpr Vector2 kOnUser{400, 300};
    static constexpr Vector2 kOnPassword{400, 240};
    static constexpr Vector2 kOnButton{400, 180};
    static constexpr Vector2 kNowhere{60, 560};

    // Before the engine: its end ends the editing, and the listeners write here.
    std::vector<std::string> changes, submits, endEdits;
    Engine engine;
    InputField* field = nullptr;
    InputField* secret = nullptr;
    Button* button = nullptr;
    TabMover* mover = nullptr;
};

}  // namespace

TEST_F(UiInputField, TypesAsciiAndCzechLettersThroughTheTextEvents) {
    Edit(*field);
    ASSERT_TRUE(field->IsEditing());
    Type("Ahoj ");
    Type("ěščřžýáíéůú");
    EXPECT_EQ(field->text, "Ahoj ěščřžýáíéůú");
    EXPECT_EQ(Shown(*field), "Ahoj ěščřžýáíéůú");
    EXPECT_EQ(field->CaretPosition(), 16);  // letters, not bytes
    EXPECT_EQ(changes, (std::vector<std::string>{"Ahoj ", "Ahoj ěščřžýáíéůú"}));

    // Control characters and bytes that are not UTF-8 never get in; tags stay text.
    Type(std::string("\t\n\x7f") + "\xC5" + "<b>!</b>");
    EXPECT_EQ(field->text, "Ahoj ěščřžýáíéůú<b>!</b>");
    EXPECT_EQ(Shown(*field), field->text);
    EXPECT_FALSE(field->textComponent->richText);

    // What code puts in keeps one line: a line break shows as a blank.
    field->text = "a\nb";
    Frame();
    EXPECT_EQ(Shown(*field), "a b");
    EXPECT_EQ(field->text, "a\nb");
}

TEST_F(UiInputField, EditingKeysMoveByWholeLetters) {
    struct Case {
        const char* what;
        const char* start;
        std::vector<Key> keys;
        const char* typed;  // after the keys
        const char* text;
        int caret;
    };
    const Case cases[] = {
        {"backspace after a two-byte letter", "čaj", {Key::Home, Key::RightArrow, Key::Backspace}, "", "aj", 0},
        {"backspace at the start does nothing", "žluť", {Key::Home, Key::Backspace}, "", "žluť", 0},
        {"delete at the end does nothing", "žluť", {Key::Delete}, "", "žluť", 4},
        {"delete before a letter", "kůň", {Key::Home, Key::RightArrow, Key::Delete}, "", "kň", 1},
        {"right at the end stays", "ó", {Key::RightArrow, Key::RightArrow}, "", "ó", 1},
        {"left at the start stays", "ó", {Key::Home, Key::LeftArrow}, "", "ó", 0},
        {"typing between letters", "řka", {Key::LeftArrow, Key::LeftArrow}, "í", "říka", 2},
        {"end after home", "ďas", {Key::Home, Key::End}, "!", "ďas!", 4},
        // A decomposed "ě" (e and a combining caron) is one letter to the caret.
        {"left over a combining mark", "le\xCC\x8C", {Key::LeftArrow}, "x", "lxe\xCC\x8C", 2},
        {"backspace over a combining mark", "le\xCC\x8C", {Key::Backspace}, "", "l", 1},
        {"delete over a combining mark", "e\xCC\x8Cn", {Key::Home, Key::Delete}, "", "n", 0},
        // The same at the very start, where the letter's base is at index 0, and in the middle.
        {"left over a decomposed first letter", "e\xCC\x8Cx", {Key::LeftArrow, Key::LeftArrow}, "a", "ae\xCC\x8Cx", 1},
        {"right over a decomposed first letter", "e\xCC\x8Cx", {Key::Home, Key::RightArrow}, "y", "e\xCC\x8Cyx", 3},
        {"backspace over a decomposed first letter", "e\xCC\x8Cx", {Key::LeftArrow, Key::Backspace}, "", "x", 0},
        {"left over a decomposed letter in the middle",
         "se\xCC\x8Cn",
         {Key::LeftArrow, Key::LeftArrow},
         "-",
         "s-e\xCC\x8Cn",
         2},
        {"right over a decomposed letter in the middle",
         "se\xCC\x8Cn",
         {Key::Home, Key::RightArrow, Key::RightArrow},
         "-",
         "se\xCC\x8C-n",
         4},
        {"backspace over a decomposed letter in the middle",
         "se\xCC\x8Cn",
         {Key::LeftArrow, Key::Backspace},
         "",
         "sn",
         1},
        // Two marks on one base (a "ǘ" written as u, diaeresis, acute) are still one letter.
        {"left over two marks", "u\xCC\x88\xCC\x81", {Key::LeftArrow}, "b", "bu\xCC\x88\xCC\x81", 1},
    };
    for (const Case& c : cases) {
        field->text = c.start;
        Edit(*field);
        ASSERT_TRUE(field->IsEditing()) << c.what;
        for (Key k : c.keys) Keys({k});
        if (*c.typed) Type(c.typed);
        EXPECT_EQ(field->text, c.text) << c.what;
        EXPECT_EQ(field->CaretPosition(), c.caret) << c.what;
        EXPECT_EQ(Shown(*field), c.text) << c.what;
        engine.Ui().SetSelected(nullptr);
    }
}

// A caret put between a letter and its mark (by code, or a click that lands there) goes after the
// mark, so what is typed next never comes between them.
TEST_F(UiInputField, ACaretPutInsideADecomposedLetterGoesAfterItsMarks) {
    field->text = "e\xCC\x8Cx";
    Edit(*field);
    field->SetCaretPosition(1);
    EXPECT_EQ(field->CaretPosition(), 2);
    Type("a");
    EXPECT_EQ(field->text,
              "e\xCC\x8C"
              "ax");
    EXPECT_EQ(field->CaretPosition(), 3);
}

TEST_F(UiInputField, AHeldKeyRepeatsForTheFieldButNotAsAGameKey) {
    field->text = "abcd";
    Edit(*field);
    engine.Input().Key(Key::Backspace, true);
    Frame();
    engine.Input().KeyRepeat(Key::Backspace);
    engine.Input().KeyRepeat(Key::Backspace);
    Frame();
    EXPECT_EQ(field->text, "a");
    EXPECT_FALSE(engine.Input().GetKeyDown(Key::Backspace));
    EXPECT_TRUE(engine.Input().GetKey(Key::Backspace));
}

TEST_F(UiInputField, TheImeCompositionShowsAtTheCaretUntilCommitted) {
    field->text = "ab";
    Edit(*field);
    Keys({Key::LeftArrow});
    engine.Input().TextComposition("ka", 2);
    Frame();
    EXPECT_EQ(field->text, "ab");  // nothing is typed until the IME commits
    EXPECT_EQ(Shown(*field), "akab");
    EXPECT_TRUE(changes.empty());

    engine.Input().TextComposition("", 0);
    engine.Input().TextInput("か");
    Frame();
    EXPECT_EQ(field->text, "aかb");
    EXPECT_EQ(Shown(*field), "aかb");
    EXPECT_EQ(field->CaretPosition(), 2);

    // Into an empty field, a composition already hides the placeholder; ending the editing drops it.
    field->text.clear();
    engine.Input().TextComposition("ž", 1);
    Frame();
    EXPECT_FALSE(PlaceholderShown(*field));
    engine.Ui().SetSelected(nullptr);
    Frame();
    EXPECT_EQ(engine.Input().Composition(), "");
    EXPECT_EQ(Shown(*field), "");
    EXPECT_TRUE(PlaceholderShown(*field));
}

TEST_F(UiInputField, APasswordShowsDotsAndKeepsTheText) {
    secret->text = "heslo";
    Frame();
    EXPECT_EQ(Shown(*secret), "•••••");
    Edit(*secret);
    Type("ř");
    engine.Input().TextComposition("x", 1);
    Frame();
    EXPECT_EQ(secret->text, "hesloř");
    EXPECT_EQ(Shown(*secret), "•••••••");  // the composition is not shown in the clear either
    secret->password = false;
    Frame();
    EXPECT_EQ(Shown(*secret), "heslořx");
}

TEST_F(UiInputField, TheCharacterLimitCountsLetters) {
    struct Case {
        int limit;
        const char* start;
        const char* typed;
        const char* text;
    };
    const Case cases[] = {
        {5, "", "abcdefg", "abcde"}, {3, "", "ěščř", "ěšč"},  // two bytes each, three letters
        {3, "ab", "čd", "abč"},      {2, "ab", "c", "ab"},   {0, "", "dlouhé jméno", "dlouhé jméno"},  // no limit
    };
    for (const Case& c : cases) {
        field->characterLimit = c.limit;
        field->text = c.start;
        Edit(*field);
        Type(c.typed);
        EXPECT_EQ(field->text, c.text) << c.limit << " " << c.typed;
        engine.Ui().SetSelected(nullptr);
    }
}

TEST_F(UiInputField, AClickStartsEditingAndAPressElsewhereEndsIt) {
    EXPECT_EQ(engine.Ui().Selected(), nullptr);
    EXPECT_FALSE(engine.Input().TextInputActive());
    Click(kOnUser);
    EXPECT_EQ(engine.Ui().Selected(), field);
    EXPECT_TRUE(field->IsEditing());
    EXPECT_EQ(engine.Ui().EditingField(), field);
    EXPECT_TRUE(engine.Input().TextInputActive());
    ASSERT_TRUE(engine.Input().TextInputArea().has_value());  // the IME is told where the caret is
    EXPECT_TRUE(engine.Input().TextInputArea()->Contains({engine.Input().TextInputArea()->x, 300}));
    Type("Eliška");
    EXPECT_EQ(field->text, "Eliška");

    Click(kOnPassword);  // another field takes over
    EXPECT_FALSE(field->IsEditing());
    EXPECT_TRUE(secret->IsEditing());
    EXPECT_EQ(endEdits, (std::vector<std::string>{"Eliška"}));
    Type("x");
    EXPECT_EQ(field->text, "Eliška");
    EXPECT_EQ(secret->text, "x");

    Click(kNowhere);
    EXPECT_EQ(engine.Ui().Selected(), nullptr);
    EXPECT_FALSE(secret->IsEditing());
    EXPECT_FALSE(engine.Input().TextInputActive());
    Type("y");
    EXPECT_EQ(secret->text, "x");
}

TEST_F(UiInputField, AFingerTapStartsEditingAsAClickDoes) {
    engine.Input().TouchEvent(3, TouchPhase::Began, kOnPassword);
    Frame();
    engine.Input().TouchEvent(3, TouchPhase::Ended, kOnPassword);
    Frame();
    EXPECT_TRUE(secret->IsEditing());
    EXPECT_TRUE(engine.Input().TextInputActive());  // a phone's keyboard comes up
    engine.Input().TouchEvent(4, TouchPhase::Began, kNowhere);
    Frame();
    EXPECT_FALSE(secret->IsEditing());
    EXPECT_FALSE(engine.Input().TextInputActive());
}

TEST_F(UiInputField, AClickOverTheLettersPutsTheCaretThere) {
    field->text = "abcdef";
    Click(kOnUser);
    ASSERT_TRUE(field->IsEditing());
    const RectTransform* label = field->textComponent->GetGameObject().GetComponent<RectTransform>();
    const float left = label->GetWorldCorners()[0].x;
    Click({left + 1, 300});
    EXPECT_EQ(field->CaretPosition(), 0);
    Click({label->GetWorldCorners()[2].x - 2, 300});  // past the last letter
    EXPECT_EQ(field->CaretPosition(), 6);
}

TEST_F(UiInputField, TheCaretIsDrawnAtTheInsertionPointAndBlinks) {
    Frame();
    EXPECT_FALSE(CaretX().has_value());  // not editing: no caret
    Edit(*field);
    const std::optional<float> atStart = CaretX();
    ASSERT_TRUE(atStart.has_value());
    Type("Ondra");
    const std::optional<float> atEnd = CaretX();
    ASSERT_TRUE(atEnd.has_value());
    EXPECT_GT(*atEnd, *atStart + 20);
    Keys({Key::Home});
    EXPECT_EQ(CaretX(), atStart);
    Keys({Key::RightArrow});
    EXPECT_GT(*CaretX(), *atStart);
    EXPECT_LT(*CaretX(), *atEnd);

    // Blinking: half of each cycle shown, and shown again at once when the player types.
    field->caretBlinkRate = 2;  // cycles of 0.5 s
    Type("a");
    EXPECT_TRUE(CaretX().has_value());
    for (int i = 0; i < 18; ++i) Frame();  // 0.3 s on
    EXPECT_FALSE(CaretX().has_value());
    Type("b");
    EXPECT_TRUE(CaretX().has_value());
}

TEST_F(UiInputField, ALongTextScrollsToKeepTheCaretInView) {
    Edit(*field);
    const std::string alphabet = "abcdefghijklmnopqrstuvwxyz";
    Type(alphabet + alphabet);
    EXPECT_EQ(field->text, alphabet + alphabet);
    const std::string atEnd = Shown(*field);
    ASSERT_LT(atEnd.size(), field->text.size());
    EXPECT_EQ(atEnd.back(), 'z');
    const float width = field->textComponent->GetRect().width;
    EXPECT_LE(field->textComponent->PreferredSize().x, width + 0.5f);
    Keys({Key::Home});
    EXPECT_EQ(Shown(*field).substr(0, 5), "abcde");
    Keys({Key::End});
    for (int i = 0; i < 40; ++i) engine.Input().Key(Key::Backspace, true), engine.Input().Key(Key::Backspace, false);
    Frame();
    EXPECT_EQ(Shown(*field), field->text);  // short again: all of it, from its first letter
    EXPECT_EQ(field->text, alphabet.substr(0, 12));
}

TEST_F(UiInputField, EnterSubmitsAndStopsEditingButKeepsTheSelection) {
    Edit(*field);
    engine.Input().TextInput("Jan");
    engine.Input().Key(Key::Return, true);
    engine.Input().TextInput("ignored after Enter");
    Frame();
    EXPECT_EQ(field->text, "Jan");
    EXPECT_EQ(changes, (std::vector<std::string>{"Jan"}));
    EXPECT_EQ(submits, (std::vector<std::string>{"Jan"}));
    EXPECT_EQ(endEdits, (std::vector<std::string>{"Jan"}));
    EXPECT_FALSE(field->IsEditing());
    EXPECT_EQ(engine.Ui().Selected(), field);
    EXPECT_FALSE(engine.Input().TextInputActive());
    // The menu's Tab and Enter still read as keys; a click or OnPointerClick edits again.
    EXPECT_TRUE(engine.Input().GetKey(Key::Return));
    field->OnPointerClick({});
    EXPECT_TRUE(field->IsEditing());
}

TEST_F(UiInputField, CharacterKeysAreNotGameKeysWhileAFieldEdits) {
    Edit(*field);
    InputState& in = engine.Input();
    in.Key(Key::Space, true);
    in.Key(Key::A, true);
    in.TextInput(" ");
    EXPECT_FALSE(in.GetKeyDown(Key::Space));
    EXPECT_FALSE(in.GetKeyDown(Key::A));
    EXPECT_FALSE(in.AnyKeyDown());
    in.Key(Key::Tab, true);
    in.Key(Key::LeftShift, true);
    EXPECT_TRUE(in.GetKeyDown(Key::Tab));
    EXPECT_TRUE(in.GetKeyDown(Key::LeftShift));
    Frame();
    EXPECT_EQ(field->text, " ");
    EXPECT_FALSE(in.GetKey(Key::Space));
    EXPECT_TRUE(in.GetKey(Key::Tab));
    engine.Ui().SetSelected(nullptr);
    EXPECT_TRUE(in.GetKey(Key::Space));  // held, and a game key again
    in.Key(Key::Space, false);
    EXPECT_TRUE(in.GetKeyUp(Key::Space));
}

TEST_F(UiInputField, KeysOfTheFrameInWhichEditingBeginsAreNotTyped) {
    // The selection moves on Tab before the field reached looks at the frame's input: what was
    // typed with the Tab is not meant for it.
    mover->to = secret;
    engine.Input().Key(Key::Tab, true);
    engine.Input().TextInput("q");
    Frame();
    EXPECT_TRUE(secret->IsEditing());
    EXPECT_EQ(secret->text, "");
    Type("w");
    EXPECT_EQ(secret->text, "w");
}

TEST_F(UiInputField, ANotInteractableFieldIgnoresClicksAndTyping) {
    field->interactable = false;
    Frame();
    Click(kOnUser);
    EXPECT_EQ(engine.Ui().Selected(), nullptr);
    EXPECT_FALSE(field->IsEditing());
    field->Select();  // code can still select it (a locked form's button), but it does not edit
    Frame();
    EXPECT_EQ(engine.Ui().Selected(), field);
    EXPECT_FALSE(field->IsEditing());
    field->OnPointerClick({});
    Type("x");
    EXPECT_EQ(field->text, "");

    // Locked while it edits (a form submitted): editing ends, typing does nothing.
    field->interactable = true;
    Click(kOnUser);
    Type("ab");
    ASSERT_EQ(field->text, "ab");
    field->interactable = false;
    engine.Input().TextInput("c");
    Frame();
    EXPECT_EQ(field->text, "ab");
    EXPECT_FALSE(field->IsEditing());
    EXPECT_FALSE(engine.Input().TextInputActive());
}

TEST_F(UiInputField, ThePlaceholderShowsOnlyWhileTheTextIsEmpty) {
    EXPECT_TRUE(PlaceholderShown(*field));
    Edit(*field);
    EXPECT_TRUE(PlaceholderShown(*field));  // editing an empty field still shows what it asks for
    Type("a");
    EXPECT_FALSE(PlaceholderShown(*field));
    Keys({Key::Backspace});
    EXPECT_TRUE(PlaceholderShown(*field));
    // Set by code, between frames or inside one, the labels follow before anything is drawn.
    field->text = "Petr";
    engine.Ui().Layout();
    EXPECT_FALSE(PlaceholderShown(*field));
    EXPECT_EQ(Shown(*field), "Petr");
    field->text.clear();
    engine.Ui().Layout();
    EXPECT_TRUE(PlaceholderShown(*field));
    EXPECT_EQ(Shown(*field), "");
}

TEST_F(UiInputField, ColoursOfTheTypedTextAndThePlaceholderCanBeSetAnyTime) {
    const Color red{1, 0, 0, 1};
    field->SetPlaceholderColor(red);
    field->SetTextColor(red);
    EXPECT_EQ(field->PlaceholderColor(), red);
    EXPECT_EQ(field->placeholder->color, red);
    EXPECT_EQ(field->TextColor(), red);
    EXPECT_EQ(field->textComponent->color, red);
}

TEST_F(UiInputField, SelectionEventsTellEachControlInOrder) {
    std::vector<std::string> events;
    for (Selectable* s : std::initializer_list<Selectable*>{field, secret, button}) {
        const std::string name = s->GetGameObject().Name();
        s->onSelect.AddListener([&events, name] { events.push_back("select " + name); });
        s->onDeselect.AddListener([&events, name] { events.push_back("deselect " + name); });
    }
    field->Select();
    field->Select();  // again: nothing
    engine.Ui().SetSelected(button);
    EXPECT_EQ(events, (std::vector<std::string>{"select User", "deselect User", "select Login"}));
    EXPECT_TRUE(button->IsSelected());
    EXPECT_FALSE(field->IsSelected());

    // A listener that selects again: its choice follows once the current change has settled.
    events.clear();
    secret->onSelect.AddListener([this] { engine.Ui().SetSelected(field); });
    secret->Select();
    EXPECT_EQ(events,
              (std::vector<std::string>{"deselect Login", "select Password", "deselect Password", "select User"}));
    EXPECT_EQ(engine.Ui().Selected(), field);

    // A control switched off, or not yet on, is never the selection.
    events.clear();
    field->GetGameObject().SetActive(false);
    EXPECT_EQ(engine.Ui().Selected(), nullptr);
    EXPECT_EQ(events, (std::vector<std::string>{"deselect User"}));
    field->Select();
    EXPECT_EQ(engine.Ui().Selected(), nullptr);
}

TEST_F(UiInputField, NavigationNeighboursAreTheAuthoredLinks) {
    EXPECT_EQ(field->FindSelectableOnDown(), secret);
    EXPECT_EQ(field->FindSelectableOnUp(), nullptr);
    EXPECT_EQ(secret->FindSelectableOnUp(), field);
    EXPECT_EQ(secret->FindSelectableOnDown(), button);
    EXPECT_EQ(button->FindSelectableOnDown(), field);
    EXPECT_EQ(button->FindSelectableOnLeft(), nullptr);
    // A link to a control that is off leads nowhere; mode None has no neighbours at all.
    secret->GetGameObject().SetActive(false);
    EXPECT_EQ(field->FindSelectableOnDown(), nullptr);
    secret->GetGameObject().SetActive(true);
    field->navigation.mode = Navigation::Mode::None;
    EXPECT_EQ(field->FindSelectableOnDown(), nullptr);

    // Moving along them as a menu's Tab does: a synthetic click on the field reached, then the
    // selection; editing moves with it.
    field->navigation.mode = Navigation::Mode::Explicit;
    Edit(*field);
    Selectable* next = field->FindSelectableOnDown();
    ASSERT_EQ(next, secret);
    secret->OnPointerClick({});
    next->Select();
    Frame();
    EXPECT_TRUE(secret->IsEditing());
    EXPECT_FALSE(field->IsEditing());
    engine.Ui().SetSelected(secret->FindSelectableOnDown());
    EXPECT_EQ(engine.Ui().Selected(), button);
    EXPECT_FALSE(secret->IsEditing());
    EXPECT_FALSE(engine.Input().TextInputActive());
}

TEST_F(UiInputField, AFieldMadeWithItsLabelsSetUpFirstWorksAsOneFoundByName) {
    GameObject& o = engine.CreateObject("Nick", &field->GetTransform().Parent()->GetGameObject().GetTransform());
    o.AddComponent<RectTransform>().SetFixed({0.5f, 0.5f}, {300, 40}, {0, 120});
    o.AddComponent<Image>();
    GameObject& label = engine.CreateObject("Shown", &o.GetTransform());
    label.AddComponent<RectTransform>().SetStretched();
    Text& text = label.AddComponent<Text>();
    text.fontSize = 20;
    InputField& f = o.Add<InputField>([&](InputField& c) {
        c.textComponent = text;
        c.text = "Ája";
    });
    Frame();
    EXPECT_EQ(text.text, "Ája");
    EXPECT_EQ(f.placeholder.Get(), nullptr);
    Click({400, 420});
    EXPECT_TRUE(f.IsEditing());
    Type("x");
    EXPECT_EQ(f.text, "Ájax");
    engine.Destroy(o);  // destroyed while editing: editing ends with it
    Frame();
    EXPECT_EQ(engine.Ui().Selected(), nullptr);
    EXPECT_FALSE(engine.Input().TextInputActive());
}

TEST(UiVectorImage, DrawsTheNamedDrawingInItsColourAndSwitchesOnRequest) {
    Engine engine;
    CaptureSink log;
    engine.SetScreenSize(800, 600);
    GameObject& root = engine.CreateObject("Canvas");
    root.AddComponent<Canvas>();
    root.AddComponent<RectTransform>();
    GameObject& opener = engine.CreateObject("Opener", &root.GetTransform());
    opener.AddComponent<RectTransform>().SetFixed({1, 1}, {96, 96}, {-60, -60});
    VectorImage& svg = opener.Add<VectorImage>([](VectorImage& v) { v.spriteName = "art/opener_open"; });
    engine.Step(1 / 60.0);
    ASSERT_TRUE(svg.sprite.has_value());
    const TextureId open = svg.sprite->texture;
    auto drawn = [&] {
        std::vector<std::pair<TextureId, Color>> out;
        for (const DrawItem& item : engine.Render().LastFrameOverlayItems())
            if (!item.vertices.empty()) out.emplace_back(item.texture, item.vertices.front().color);
        return out;
    };
    EXPECT_EQ(drawn(), (std::vector<std::pair<TextureId, Color>>{{open, Color::White()}}));

    svg.SetColor(Color::Black());
    EXPECT_TRUE(svg.SetSprite("art/opener_close"));
    engine.Step(1 / 60.0);
    EXPECT_EQ(svg.SpriteName(), "art/opener_close");
    ASSERT_EQ(drawn().size(), 1u);
    EXPECT_NE(drawn().front().first, open);
    EXPECT_EQ(drawn().front().second, Color::Black());

    // A name with no drawing: said in the log, and nothing drawn rather than a plain square.
    EXPECT_FALSE(svg.SetSprite("art/no_such_drawing"));
    engine.Step(1 / 60.0);
    EXPECT_TRUE(drawn().empty());
    EXPECT_TRUE(log.ContainsPart("no_such_drawing"));
    EXPECT_TRUE(svg.SetSprite("art/opener_back"));
    engine.Step(1 / 60.0);
    EXPECT_EQ(drawn().size(), 1u);
}
