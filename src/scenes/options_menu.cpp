#include "scenes/options_menu.h"

#include "engine/render/texture.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/vector_image.h"
#include "game/button_keys.h"
#include "game/picture_area.h"
#include "halvorn/options/comfort.h"
#include "halvorn/options/opener.h"
#include "halvorn/options/options.h"
#include "halvorn/options/sound.h"
#include "halvorn/options/user.h"
#include "scenes/scene_parts.h"

#include <string>

namespace Scenes {

using engine::Button;
using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::InputField;
using engine::RectTransform;
using engine::Text;
using engine::Vector2;
using Halvorn::Options::Options;
namespace n = options_names;

namespace {

const Color kNavy = Color::FromHex(0x1F2A44);
const Color kPlaceholderGrey{0.6509434f, 0.6509434f, 0.6509434f, 1};
const Vector2 kPanelSize{640, 480};

GameObject& Stretched(engine::Into parent, const std::string& name) {
    GameObject& object = MakeObject(parent, {.name = name});
    object.Add<RectTransform>([](RectTransform& r) { r.SetStretched(); });
    return object;
}

GameObject& Panel(engine::Into parent, const std::string& name) {
    GameObject& panel = MakeObject(parent, {.name = name});
    panel.Add<RectTransform>([](RectTransform& r) { r.SetFixed({0.5f, 0.5f}, kPanelSize, {0, -20}); });
    // The panel's body takes the presses that miss its controls, so they never reach the dimming
    // background, which would otherwise read them as "close".
    panel.Add<Image>([](Image& i) { i.sprite = engine::Sprite::Load("art/panel_options"); });
    return panel;
}

Text& Title(engine::Into parent, const std::string& text) {
    return MakeLabel(parent, {.name = "Title",
                              .text = text,
                              .anchor = {0.5f, 1.0f},
                              .offset = {0, -14},
                              .size = {560, 70},
                              .fontSize = 40,
                              .color = kNavy});
}

Text& WordOf(Button& button) {
    return *button.GetGameObject().GetTransform().GetChild(0)->GetGameObject().GetComponent<Text>();
}

// A wide green button with its word on it.
Button& WideButton(engine::Into parent, const std::string& name, const std::string& word, Vector2 offset) {
    Button& button = MakeButton(parent, {.name = name, .picture = "art/btn_wide", .offset = offset, .size = {360, 96}});
    Text& text = MakeLabel(button, {.name = "Text", .text = word, .offset = {0, 4}, .size = {320, 70}, .fontSize = 36});
    KeepButtonLook(button, text);
    return button;
}

Button& RoundButton(engine::Into parent, const std::string& name, const std::string& sign, Vector2 offset) {
    Button& button =
        MakeButton(parent, {.name = name, .picture = "art/btn_round_small", .offset = offset, .size = {80, 80}});
    Text& text = MakeLabel(button, {.name = "Text", .text = sign, .offset = {0, 4}, .size = {70, 70}, .fontSize = 52});
    KeepButtonLook(button, text);
    return button;
}

InputField& Field(engine::Into parent, const std::string& name, const std::string& hint, Vector2 offset,
                  bool password) {
    GameObject& object = MakeObject(parent, {.name = name});
    object.Add<RectTransform>([&](RectTransform& r) { r.SetFixed({0.5f, 0.5f}, {440, 72}, offset); });
    Image& frame = object.Add<Image>([](Image& i) { i.sprite = engine::Sprite::Load("art/field"); });
    auto line = [&](const std::string& label, const std::string& text, Color color) -> Text& {
        GameObject& child = MakeObject(object, {.name = label});
        child.Add<RectTransform>([](RectTransform& r) {
            r.SetStretched();
            r.sizeDelta = {-48, -12};
        });
        return child.Add<Text>([&](Text& t) {
            t.text = text;
            t.fontSize = 32;
            t.wrapping = false;
            t.richText = false;
            t.alignment = engine::TextAnchor::MiddleLeft;
            t.color = color;
            t.raycastTarget = false;
        });
    };
    Text& placeholder = line("Placeholder", hint, kPlaceholderGrey);
    Text& typed = line("Text", "", kNavy);
    return object.Add<InputField>([&](InputField& f) {
        f.targetGraphic = &frame;
        f.textComponent = &typed;
        f.placeholder = &placeholder;
        f.password = password;
        f.characterLimit = 64;
        f.navigation.mode = engine::Navigation::Mode::Explicit;
    });
}

// Up and down through the form, round at either end.
void Chain(std::initializer_list<engine::Selectable*> order) {
    const std::vector<engine::Selectable*> list(order);
    for (size_t i = 0; i < list.size(); ++i) {
        list[i]->navigation.mode = engine::Navigation::Mode::Explicit;
        list[i]->navigation.selectOnUp = list[(i + list.size() - 1) % list.size()];
        list[i]->navigation.selectOnDown = list[(i + 1) % list.size()];
    }
}

void MakeMenuPanel(engine::Into area) {
    GameObject& panel = Panel(area, n::MenuPanel);
    auto& menu = panel.Add<Halvorn::Options::Menu>();
    Title(panel, "Nastavení");
    Button& user = WideButton(panel, n::MenuUserButton, "Uživatel", {0, 50});
    user.onClick.AddListener(&menu, [&menu] { menu.Menu_Handler("user"); });
    Button& sound = WideButton(panel, n::MenuSoundButton, "Zvuk", {0, -50});
    sound.onClick.AddListener(&menu, [&menu] { menu.Menu_Handler("sound"); });
    Button& comfort = WideButton(panel, n::MenuComfortButton, "Pohodlí", {0, -150});
    comfort.onClick.AddListener(&menu, [&menu] { menu.Menu_Handler("comfort"); });
}

// The user panel's children sit where the panel looks them up: the sign-in view first, its form
// second in it (name, password, login, the line a failed attempt shows); the signed-in view second,
// its box second in it (name, logout).
void MakeUserPanel(engine::Into area) {
    GameObject& panel = Panel(area, n::UserPanel);
    auto& user = panel.Add<Halvorn::Options::User>();

    GameObject& signIn = Stretched(panel, "SignIn");
    Title(signIn, "Přihlášení");
    GameObject& form = Stretched(signIn, "Form");
    InputField& name = Field(form, n::UserNameField, "Jméno", {0, 70}, false);
    InputField& password = Field(form, n::PasswordField, "Heslo", {0, -20}, true);
    Button& login = WideButton(form, n::LoginButton, "Přihlásit", {0, -140});
    // Between the password and the button, in the warning red the failed fields turn.
    MakeLabel(form, {.name = n::SignInFailed,
                     .offset = {0, -74},
                     .size = {440, 34},
                     .fontSize = 26,
                     .color = Halvorn::Options::User::kWarningColor});
    Chain({&name, &password, &login});
    name.onSelect.AddListener(&user, [&user] { user.InputFieldSelect_Handler("user"); });
    password.onSelect.AddListener(&user, [&user] { user.InputFieldSelect_Handler("password"); });
    password.onSubmit.AddListener(&user, [&user](const std::string&) { user.ButtonClick_Handler("login"); });
    login.onClick.AddListener(&user, [&user] { user.ButtonClick_Handler("login"); });

    GameObject& signedIn = Stretched(panel, "Signed");
    Title(signedIn, "Přihlášený hráč");
    GameObject& box = Stretched(signedIn, "Box");
    MakeLabel(box, {.name = n::SignedName, .offset = {0, 50}, .size = {520, 70}, .fontSize = 44, .color = kNavy});
    Button& logout = WideButton(box, n::LogoutButton, "Odhlásit", {0, -100});
    logout.onClick.AddListener(&user, [&user] { user.ButtonClick_Handler("logout"); });
}

RectTransform& LevelRow(engine::Into panel, const std::string& label, float y, const char* down, const char* up,
                        Halvorn::Options::Sound& sound) {
    MakeLabel(panel,
              {.name = label, .text = label, .offset = {0, y + 52}, .size = {500, 44}, .fontSize = 30, .color = kNavy});
    RoundButton(panel, down, "−", {-210, y}).onClick.AddListener(&sound, [&sound, down] {
        sound.SoundButton_Handler(std::string(down) == n::MusicDown ? "music-" : "effects-");
    });
    RoundButton(panel, up, "+", {210, y}).onClick.AddListener(&sound, [&sound, up] {
        sound.SoundButton_Handler(std::string(up) == n::MusicUp ? "music+" : "effects+");
    });
    GameObject& track = MakeObject(panel, {.name = label + "Track"});
    track.Add<RectTransform>([&](RectTransform& r) { r.SetFixed({0.5f, 0.5f}, {300, 30}, {0, y}); });
    track.Add<Image>([](Image& i) { i.color = Color::FromHex(0x3A4766); });
    GameObject& fill = MakeObject(track, {.name = "Fill"});
    return fill.Add<RectTransform>([](RectTransform& r) {
        r.anchorMin = {0, 0};
        r.anchorMax = {1, 1};
        r.pivot = {0, 0.5f};
        r.sizeDelta = {0, 0};
    });
}

void MakeSoundPanel(engine::Into area) {
    GameObject& panel = Panel(area, n::SoundPanel);
    auto& sound = panel.Add<Halvorn::Options::Sound>();
    Title(panel, "Zvuk");
    // Sunflower while heard; muted, a grey that stands apart from the navy track.
    sound.levelColor = Color::FromHex(0xFFC93C);
    sound.mutedLevelColor = Color::FromHex(0x9AA0AE);
    RectTransform& music = LevelRow(panel, "Hudba", 60, n::MusicDown, n::MusicUp, sound);
    music.GetGameObject().Add<Image>([&](Image& i) { i.color = sound.levelColor; });
    RectTransform& effects = LevelRow(panel, "Zvuky a hlas", -62, n::EffectsDown, n::EffectsUp, sound);
    effects.GetGameObject().Add<Image>([&](Image& i) { i.color = sound.levelColor; });
    Button& mute = WideButton(panel, n::Mute, std::string(Halvorn::Options::Sound::kMuteOff), {0, -168});
    mute.onClick.AddListener(&sound, [&sound] { sound.SoundButton_Handler("mute"); });
    sound.musicLevel = &music;
    sound.effectsLevel = &effects;
    sound.muteText = &WordOf(mute);
}

// Three choices, each a button that says what it is and whether it is on.
void MakeComfortPanel(engine::Into area) {
    GameObject& panel = Panel(area, n::ComfortPanel);
    auto& comfort = panel.Add<Halvorn::Options::Comfort>();
    Title(panel, "Pohodlí");
    auto choice = [&](const char* name, std::string_view word, float y, const char* label) -> Button& {
        Button& button = WideButton(panel, name, std::string(word), {0, y});
        button.GetComponent<RectTransform>()->sizeDelta = {520, 96};
        button.GetComponent<Image>()->preserveAspect = false;  // the face stretches under the longer words
        WordOf(button).GetComponent<RectTransform>()->sizeDelta = {480, 70};
        button.onClick.AddListener(&comfort, [&comfort, label] { comfort.ComfortButton_Handler(label); });
        return button;
    };
    using Halvorn::Options::Comfort;
    Button& motion = choice(n::ReducedMotion, Comfort::kMotionOff, 70, "motion");
    Button& text = choice(n::LargeText, Comfort::kTextOff, -40, "text");
    Button& contrast = choice(n::HighContrast, Comfort::kContrastOff, -150, "contrast");
    comfort.motionText = &WordOf(motion);
    comfort.textSizeText = &WordOf(text);
    comfort.contrastText = &WordOf(contrast);
    Chain({&motion, &text, &contrast});
}

Halvorn::Options::Opener& MakeOpener(engine::Into area) {
    // The ring is the button; the picture on it says what a press does. Up in the corner, above
    // the game's row of cards, so that no press meant for a card opens the menu.
    Button& ring = MakeButton(area, {.name = "OptionsOpenerRing",
                                     .picture = "art/opener_ring",
                                     .anchor = {1.0f, 1.0f},
                                     .offset = {-40, -32},
                                     .size = {96, 96}});
    GameObject& icon = MakeObject(ring, {.name = n::Opener});
    icon.Add<RectTransform>([](RectTransform& r) { r.SetFixed({0.5f, 0.5f}, {53, 53}, {0, 2}); });
    icon.Add<engine::VectorImage>([](engine::VectorImage& v) {
        v.spriteName = "art/opener_open";
        v.raycastTarget = false;
    });
    auto& opener = icon.Add<Halvorn::Options::Opener>();
    ring.onClick.AddListener(&opener, &Halvorn::Options::Opener::Opener_Handler);
    return opener;
}

}  // namespace

void MakeOptionsMenu(engine::Scene& scene) {
    engine::Canvas& canvas = MakeOverlayCanvas(scene, {.name = n::Root, .sortingOrder = 200});
    GameObject& root = canvas.GetGameObject();

    // The first child: the dimming background over the whole screen, which takes every press
    // while the menu is open, so nothing underneath is pressed or dragged through it.
    GameObject& background = Stretched(root, n::Background);
    background.Add<Image>([](Image& i) { i.sprite = engine::Sprite::Load("art/menu_dim"); });

    GameObject& area = Stretched(root, "OptionsArea");
    area.Add<SixteenByNineArea>();
    MakeMenuPanel(area);
    MakeUserPanel(area);
    MakeSoundPanel(area);
    MakeComfortPanel(area);
    Halvorn::Options::Opener& opener = MakeOpener(area);

    root.Add<Options>([](Options& o) {
        o.config.openerColor = {Color::White()};
        o.config.openerOpenLarge = engine::Sprite::Load("art/opener_open");
        o.config.openerCloseLarge = engine::Sprite::Load("art/opener_close");
        o.config.openerBackLarge = engine::Sprite::Load("art/opener_back");
    });
    root.Add<ButtonKeys>([&](ButtonKeys& k) {
        k.menuBackground = &background;
        k.opener = &opener;
    });
}

}  // namespace Scenes
