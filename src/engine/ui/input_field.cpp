#include "engine/ui/input_field.h"

#include "engine/engine.h"
#include "engine/text/font.h"
#include "engine/text/text_layout.h"
#include "engine/text/utf8.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

// Marks that sit on the letter before them: a decomposed "ě" is "e" and U+030C, and the caret
// must never stand between them.
bool IsCombiningMark(char32_t c) {
    return (c >= 0x0300 && c <= 0x036F) || (c >= 0x1AB0 && c <= 0x1AFF) || (c >= 0x1DC0 && c <= 0x1DFF) ||
           (c >= 0x20D0 && c <= 0x20FF) || (c >= 0xFE20 && c <= 0xFE2F);
}

// What a player can put into a one-line field: no control characters, no line breaks, and
// nothing that stood for bytes that were not UTF-8.
bool IsTypeable(char32_t c) {
    return c >= 0x20 && c != 0x7F && !(c >= 0x80 && c <= 0x9F) && c != 0x2028 && c != 0x2029 &&
           c != kReplacementCharacter;
}

int PreviousBoundary(const std::u32string& cps, int i) {
    if (i <= 0) return 0;
    int j = i - 1;
    while (j > 0 && IsCombiningMark(cps[size_t(j)])) --j;
    return j;
}

int NextBoundary(const std::u32string& cps, int i) {
    const int n = int(cps.size());
    if (i >= n) return n;
    int j = i + 1;
    while (j < n && IsCombiningMark(cps[size_t(j)])) ++j;
    return j;
}

int SnapToBoundary(const std::u32string& cps, int i) {
    const int n = int(cps.size());
    i = std::clamp(i, 0, n);
    while (i > 0 && i < n && IsCombiningMark(cps[size_t(i)])) ++i;
    return i;
}

// The pen position before each letter of `shown` and after the last, laid out on one line.
std::vector<float> Boundaries(const std::u32string& shown, const Text& label) {
    std::vector<float> xs(shown.size() + 1, 0.0f);
    const Font* regular = Fonts::Get(FontStyle::Regular);
    if (!regular || shown.empty()) return xs;
    TextSettings settings;
    settings.size = {std::numeric_limits<float>::max() / 4, std::numeric_limits<float>::max() / 4};
    settings.fontSize = label.fontSize;
    settings.wrap = false;
    const std::vector<TextRun> runs{TextRun{shown, label.bold, std::nullopt}};
    const TextLayout layout = LayoutText(runs, settings, regular, Fonts::Get(FontStyle::Bold));
    if (layout.glyphs.size() != shown.size()) return xs;
    for (size_t i = 0; i < layout.glyphs.size(); ++i) xs[i] = layout.glyphs[i].pen.x;
    const PlacedGlyph& last = layout.glyphs.back();
    xs.back() = last.pen.x + last.font->Advance(last.glyph) * float(layout.fontSize);
    return xs;
}

}  // namespace

// ---- InputFieldCaret --------------------------------------------------------------------

InputFieldCaret::InputFieldCaret() { raycastTarget = false; }

void InputFieldCaret::Draw(UiDrawContext& context) {
    InputField* field = field_.Get();
    if (!field || !field->IsEditing()) return;
    const std::optional<InputField::CaretGeometry> g = field->Geometry();
    if (!g) return;
    Text* label = field->textComponent.Get();
    const Color textColor = label ? label->DrawColor() : Color::Black();
    if (g->underline) {
        context.Quad(kWhiteTexture, {g->underline->first, g->underlineY},
                     {g->underline->second, g->underlineY + g->underlineHeight}, {0, 0}, {1, 1}, textColor);
    }
    if (!field->CaretVisible()) return;
    Color c = field->caretColor.value_or(textColor);
    if (c.a <= 0) return;
    const float half = std::max(0.5f, field->caretWidth / 2);
    context.Quad(kWhiteTexture, {g->x - half, g->bottom}, {g->x + half, g->top}, {0, 0}, {1, 1}, c);
}

// ---- InputField -------------------------------------------------------------------------

InputField::InputField() {
    // A field is worked by the keyboard, so a press selects it and Tab can reach it.
    navigation.mode = Navigation::Mode::Explicit;
}

void InputField::Awake() {
    Selectable::Awake();
    Transform& t = GetTransform();
    if (!textComponent)
        if (Transform* child = t.Find("Text")) textComponent = child->GetGameObject().GetComponent<Text>();
    if (!placeholder)
        if (Transform* child = t.Find("Placeholder")) placeholder = child->GetGameObject().GetComponent<Graphic>();
    ui_ = &GetEngine().Ui();
    ui_->Register(*this);
    EnsureCaretObject();
    RefreshDisplay();
}

void InputField::OnDisable() {
    EndEdit();
    Selectable::OnDisable();
}

InputField::~InputField() {
    if (ui_) ui_->Unregister(*this);
}

void InputField::OnDestroy() {
    EndEdit();
    Selectable::OnDestroy();
}

void InputField::OnSelected() {
    if (IsInteractable()) BeginEdit();
}

void InputField::OnDeselected() {
    // A press on another control is dispatched before the field's Update would take the frame's
    // text, and text comes in that frame when an IME commits what it composed as the player presses
    // elsewhere (a phone's keyboard does it for every word): it was typed into this field.
    const uint64_t frame = GetEngine().Time().frameCount;
    if (editing_ && frame != editStartFrame_ && frame != processedFrame_) TakeTypedText();
    EndEdit();
}

void InputField::ActivateInputField() {
    if (!IsInteractable()) return;
    if (!IsSelected()) {
        Select();  // starts editing through OnSelected
        return;
    }
    BeginEdit();
}

void InputField::DeactivateInputField() { EndEdit(); }

void InputField::OnPointerClick(const PointerEventData& /*event*/) { ActivateInputField(); }

void InputField::OnPointerDown(const PointerEventData& event) {
    if (!IsInteractable()) return;
    Selectable::OnPointerDown(event);
    ActivateInputField();
    if (!editing_ || !GetEngine().Input().Composition().empty()) return;
    Text* label = textComponent.Get();
    if (!label) return;
    RefreshDisplay();
    if (const std::optional<Vector2> local = GetEngine().Ui().ScreenToLocalPoint(*label, event.position))
        SetCaretPosition(drawStart_ + WindowIndexAt(local->x));
}

void InputField::SetCaretPosition(int position) {
    SyncCodepoints();
    caret_ = SnapToBoundary(codepoints_, position);
    blinkStart_ = GetEngine().Time().unscaledTime;
}

Color InputField::TextColor() const {
    const Text* label = textComponent.Get();
    return label ? label->color : Color::Black();
}

void InputField::SetTextColor(Color color) {
    if (Text* label = textComponent.Get()) label->color = color;
}

Color InputField::PlaceholderColor() const {
    const Graphic* p = placeholder.Get();
    return p ? p->color : Color::Black();
}

void InputField::SetPlaceholderColor(Color color) {
    if (Graphic* p = placeholder.Get()) p->color = color;
}

void InputField::BeginEdit() {
    if (editing_) return;
    editing_ = true;
    // Keys and text of the frame in which editing began were meant for whatever had them then.
    editStartFrame_ = GetEngine().Time().frameCount;
    SyncCodepoints();
    caret_ = int(codepoints_.size());
    blinkStart_ = GetEngine().Time().unscaledTime;
    GetEngine().Input().StartTextInput(password);
    RefreshDisplay();
}

void InputField::EndEdit() {
    if (!editing_) return;
    editing_ = false;
    GetEngine().Input().StopTextInput();
    RefreshDisplay();
    onEndEdit.Invoke(text);
}

void InputField::SyncCodepoints() {
    if (decoded_ && text == decodedFrom_) return;
    codepoints_ = DecodeUtf8(text);
    decodedFrom_ = text;
    decoded_ = true;
    caret_ = SnapToBoundary(codepoints_, caret_);
}

void InputField::Commit() {
    text = EncodeUtf8(codepoints_);
    decodedFrom_ = text;
}

bool InputField::Insert(std::string_view utf8) {
    std::u32string typed;
    for (char32_t c : DecodeUtf8(utf8))
        if (IsTypeable(c)) typed.push_back(c);
    if (characterLimit > 0) {
        const int room = std::max(0, characterLimit - int(codepoints_.size()));
        if (int(typed.size()) > room) typed.resize(size_t(room));
    }
    if (typed.empty()) return false;
    codepoints_.insert(size_t(caret_), typed);
    caret_ += int(typed.size());
    return true;
}

void InputField::TakeTypedText() {
    SyncCodepoints();
    processedFrame_ = GetEngine().Time().frameCount;
    bool changed = false;
    for (const TextEditEvent& e : GetEngine().Input().TextEditEvents())
        if (e.kind == TextEditEvent::Kind::Text) changed |= Insert(e.text);
    if (!changed) return;
    Commit();
    onValueChanged.Invoke(text);
}

void InputField::ProcessInput() {
    SyncCodepoints();
    processedFrame_ = GetEngine().Time().frameCount;
    InputState& input = GetEngine().Input();
    // A copy: a listener may start or stop editing, which changes nothing of this frame's input
    // but may change this field.
    const std::vector<TextEditEvent> events = input.TextEditEvents();
    bool changed = false;
    for (const TextEditEvent& e : events) {
        if (!editing_) break;
        blinkStart_ = GetEngine().Time().unscaledTime;
        if (e.kind == TextEditEvent::Kind::Text) {
            changed |= Insert(e.text);
            continue;
        }
        const int n = int(codepoints_.size());
        switch (e.key) {
            case Key::Backspace:
                if (caret_ > 0) {
                    const int from = PreviousBoundary(codepoints_, caret_);
                    codepoints_.erase(size_t(from), size_t(caret_ - from));
                    caret_ = from;
                    changed = true;
                }
                break;
            case Key::Delete:
                if (caret_ < n) {
                    const int to = NextBoundary(codepoints_, caret_);
                    codepoints_.erase(size_t(caret_), size_t(to - caret_));
                    changed = true;
                }
                break;
            case Key::LeftArrow:
                caret_ = PreviousBoundary(codepoints_, caret_);
                break;
            case Key::RightArrow:
                caret_ = NextBoundary(codepoints_, caret_);
                break;
            case Key::Home:
                caret_ = 0;
                break;
            case Key::End:
                caret_ = n;
                break;
            case Key::Return: {
                if (changed) {
                    Commit();
                    changed = false;
                    onValueChanged.Invoke(text);
                }
                const std::string submitted = text;
                EndEdit();
                onSubmit.Invoke(submitted);
                return;
            }
            case Key::Escape:
                EndEdit();
                break;
            default:
                break;
        }
    }
    if (changed) {
        Commit();
        onValueChanged.Invoke(text);
    }
}

void InputField::Update() {
    Selectable::Update();
    if (editing_ && !IsInteractable()) EndEdit();
    if (editing_ && GetEngine().Time().frameCount != editStartFrame_) ProcessInput();
    RefreshDisplay();
}

void InputField::EnsureCaretObject() {
    if (caretGraphic_) return;
    Text* label = textComponent.Get();
    if (!label || label->GetGameObject().IsDestroyed()) return;
    GameObject& object = GetEngine().CreateObject("Caret", &label->GetTransform());
    object.GetTransform().SetLocalPosition({0, 0, 0});
    object.GetTransform().SetLocalRotation(IdentityRotation());
    object.GetTransform().SetLocalScale({1, 1, 1});
    InputFieldCaret& caret = object.AddComponent<InputFieldCaret>();
    caret.field_.Reset(this);
    caretGraphic_.Reset(&caret);
}

void InputField::RefreshDisplay() {
    SyncCodepoints();
    const std::string& composition = editing_ ? GetEngine().Input().Composition() : std::string();
    const std::u32string composing = DecodeUtf8(composition);
    const size_t n = codepoints_.size();
    shown_.assign(password ? std::u32string(n, asteriskChar) : codepoints_);
    // Text set by code may hold what no player can type; a line break would break the one line,
    // so each such letter shows as a blank, keeping one shown letter per letter of the text.
    if (!password)
        std::replace_if(
            shown_.begin(), shown_.end(), [](char32_t c) { return !IsTypeable(c); }, U' ');
    compositionStart_ = caret_;
    compositionLength_ = int(composing.size());
    shownCaret_ = caret_;
    if (!composing.empty()) {
        shown_.insert(size_t(caret_), password ? std::u32string(composing.size(), asteriskChar) : composing);
        shownCaret_ = caret_ + std::clamp(GetEngine().Input().CompositionCursor(), 0, compositionLength_);
    }
    if (Graphic* p = placeholder.Get()) {
        const bool empty = n == 0 && composing.empty();
        if (p->Enabled() != empty) p->SetEnabled(empty);
    }
    Text* label = textComponent.Get();
    if (!label) return;
    EnsureCaretObject();
    // A typed "<b>" is text, and a one-line field scrolls instead of wrapping.
    label->richText = false;
    label->wrapping = false;

    const int count = int(shown_.size());
    const float width = label->GetRect().width;
    if (width <= 0) {
        drawStart_ = 0;
        drawEnd_ = count;
    } else {
        // Laid out again only when the letters or their size changed: the UI asks before every layout.
        if (measuredText_ != shown_ || measuredSize_ != label->fontSize || measuredBold_ != label->bold ||
            measured_.size() != shown_.size() + 1) {
            measured_ = Boundaries(shown_, *label);
            measuredText_ = shown_;
            measuredSize_ = label->fontSize;
            measuredBold_ = label->bold;
        }
        const std::vector<float>& xs = measured_;
        auto x = [&xs](int i) { return xs[size_t(i)]; };
        drawStart_ = std::clamp(drawStart_, 0, count);
        if (shownCaret_ < drawStart_) drawStart_ = shownCaret_;
        while (drawStart_ < shownCaret_ && x(shownCaret_) - x(drawStart_) > width) ++drawStart_;
        // Room on the left once the end is in view (after deleting): scroll back.
        while (drawStart_ > 0 && x(count) - x(drawStart_ - 1) <= width) --drawStart_;
        drawEnd_ = drawStart_;
        while (drawEnd_ < count && x(drawEnd_ + 1) - x(drawStart_) <= width) ++drawEnd_;
        drawEnd_ = std::max(drawEnd_, shownCaret_);
    }
    std::string windowText =
        EncodeUtf8(std::u32string_view(shown_).substr(size_t(drawStart_), size_t(drawEnd_ - drawStart_)));
    if (label->text != windowText) label->text = std::move(windowText);

    if (!editing_) return;
    // Where the IME may show its candidates: beside the caret, on an overlay canvas (whose world
    // space is the screen).
    std::optional<Rect> area;
    const Canvas* canvas = label->GetCanvas();
    if (canvas && canvas->Space() == DrawSpace::ScreenOverlay)
        if (const std::optional<CaretGeometry> g = Geometry()) {
            const Vector3 a = label->GetTransform().TransformPoint({g->x, g->bottom, 0});
            const Vector3 b = label->GetTransform().TransformPoint({g->x + caretWidth, g->top, 0});
            area = Rect{std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
        }
    GetEngine().Input().SetTextInputArea(area);
}

float InputField::WindowX(int index) {
    Text* label = textComponent.Get();
    if (!label) return 0;
    const TextLayout& layout = label->CurrentLayout();
    const Rect r = label->GetRect();
    if (layout.glyphs.empty()) return r.x + r.width * HorizontalFactor(label->alignment);
    if (index < int(layout.glyphs.size())) return r.x + layout.glyphs[size_t(std::max(0, index))].pen.x;
    const PlacedGlyph& last = layout.glyphs.back();
    return r.x + last.pen.x + last.font->Advance(last.glyph) * float(layout.fontSize);
}

int InputField::WindowIndexAt(float localX) {
    const int length = drawEnd_ - drawStart_;
    int best = 0;
    float bestDistance = std::numeric_limits<float>::max();
    for (int k = 0; k <= length; ++k) {
        const float d = std::fabs(WindowX(k) - localX);
        if (d < bestDistance) {
            bestDistance = d;
            best = k;
        }
    }
    return best;
}

std::optional<InputField::CaretGeometry> InputField::Geometry() {
    Text* label = textComponent.Get();
    const Font* regular = Fonts::Get(FontStyle::Regular);
    if (!label || !regular) return std::nullopt;
    const TextLayout& layout = label->CurrentLayout();
    if (!layout.glyphs.empty() && int(layout.glyphs.size()) != drawEnd_ - drawStart_) return std::nullopt;
    const Rect r = label->GetRect();
    const float size = float(layout.fontSize > 0 ? layout.fontSize : label->fontSize);
    const float ascent = regular->Ascent() * size;
    const float descent = -regular->Descent() * size;
    float baseline = 0;
    if (!layout.lines.empty()) {
        baseline = layout.lines.front().baseline;
    } else {
        const float top = r.height - (r.height - (ascent + descent)) * VerticalFactor(label->alignment);
        baseline = top - ascent;
    }
    CaretGeometry g;
    g.x = WindowX(shownCaret_ - drawStart_);
    g.bottom = r.y + baseline - descent;
    g.top = r.y + baseline + ascent;
    if (compositionLength_ > 0) {
        const int from = std::clamp(compositionStart_ - drawStart_, 0, drawEnd_ - drawStart_);
        const int to = std::clamp(compositionStart_ + compositionLength_ - drawStart_, 0, drawEnd_ - drawStart_);
        if (to > from) {
            g.underline = std::make_pair(WindowX(from), WindowX(to));
            g.underlineHeight = std::max(1.0f, size * 0.06f);
            g.underlineY = r.y + baseline - descent * 0.5f - g.underlineHeight;
        }
    }
    return g;
}

bool InputField::CaretVisible() const {
    if (!editing_ || !IsInteractable()) return false;
    if (caretBlinkRate <= 0) return true;
    const double period = 1.0 / double(caretBlinkRate);
    const double phase = std::fmod(GetEngine().Time().unscaledTime - blinkStart_, period);
    return phase < period / 2;
}

}  // namespace engine
