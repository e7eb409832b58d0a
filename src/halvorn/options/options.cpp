#include "halvorn/options/options.h"

#include "engine/engine.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/run_state.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input_field.h"
#include "engine/ui/ui_system.h"
#include "halvorn/events/options_event.h"
#include "halvorn/options/comfort.h"
#include "halvorn/options/opener.h"
#include "halvorn/options/services.h"
#include "halvorn/options/sound.h"
#include "halvorn/options/user.h"
#include "halvorn/tools/trace.h"

namespace Halvorn::Options {
using Tools::Trace;

namespace {
engine::Ref<Options>& TheInstance() {
    static engine::Ref<Options> instance;
    return instance;
}
// A new run must not find the last run's menu, even if its slot somehow still read as alive.
const bool kRunStateRegistered = engine::RegisterRunState("Options.Instance", [] { TheInstance().Reset(); });

engine::GameObject* MenuObject() {
    Options* options = Options::Instance();
    return options ? &options->GetGameObject() : nullptr;
}

void SetShown(engine::Component* panel, bool shown) {
    if (panel) panel->GetGameObject().SetActive(shown);
}
}  // namespace

Options::Options() = default;
Options::~Options() = default;

Options* Options::Instance() { return TheInstance().Get(); }

void Options::Awake() {
    Options* current = Instance();
    if (current && current != this) {
        // Off at once, so that the copy neither draws nor takes a press in the frame it still lives.
        GetGameObject().SetActive(false);
        GetEngine().Destroy(GetGameObject());
        Trace::Log("Options instance already exists");
        return;
    }
    TheInstance().Reset(this);
    registered = true;
    GetEngine().DontDestroyOnLoad(GetGameObject());
    Events::SetOptionsMenuFinder(&MenuObject);

    // The panels first, so that whatever the sign-in logic reports finds them; the scenario's
    // first report comes from its construction at the earliest.
    const engine::GameObject& root = GetGameObject();
    opener = root.GetComponentInChildren<Opener>(true);
    menu = root.GetComponentInChildren<Menu>(true);
    user = root.GetComponentInChildren<User>(true);
    sound = root.GetComponentInChildren<Sound>(true);
    comfort = root.GetComponentInChildren<Comfort>(true);
    if (engine::Transform* first = GetTransform().GetChild(0))
        background = first->GetGameObject().GetComponentInChildren<engine::Image>(true);

    // Its construction starts the scenario, which may report at once.
    services = std::make_unique<Services>(*this);
    ChangeState(MenuState::Closed);
}

void Options::OnDestroy() {
    // The pending handler comes off its hub now, not when the object is freed.
    services.reset();
    if (registered && TheInstance().Get() == this) TheInstance().Reset();
}

engine::Color Options::ClosedOpenerColor() const {
    if (colorId >= 0 && size_t(colorId) < config.openerColor.size()) return config.openerColor[size_t(colorId)];
    // The authors' record always has a colour; a record without one must not take the menu down.
    engine::Debug::LogError("The options menu's settings hold no opener colour " + std::to_string(colorId) +
                            "; white is used");
    return engine::Color::White();
}

void Options::ChangeState(MenuState newState) {
    state = newState;
    const bool open = newState != MenuState::Closed;
    if (background) SetShown(background.Get(), open);
    SetShown(menu.Get(), newState == MenuState::Menu);
    SetShown(user.Get(), newState == MenuState::User);
    SetShown(sound.Get(), newState == MenuState::Sound);
    SetShown(comfort.Get(), newState == MenuState::Comfort);
    Opener* button = opener.Get();
    switch (newState) {
        case MenuState::Closed:
            if (button) button->ChangeState(ClosedOpenerColor(), config.openerOpenLarge);
            break;
        case MenuState::Menu:
            if (background) background->color = engine::Color::White();
            if (button) button->ChangeState(engine::Color::Black(), config.openerCloseLarge);
            break;
        case MenuState::User:
            if (button) button->ChangeState(engine::Color::Black(), config.openerBackLarge);
            if (User* panel = user.Get()) panel->SetFocus();
            break;
        case MenuState::Sound:
        case MenuState::Comfort:
            if (button) button->ChangeState(engine::Color::Black(), config.openerBackLarge);
            break;
    }
}

void Options::Ready() { engine::Debug::Log("Options ready"); }

void Options::UserSigned(bool state) {
    engine::Debug::Log(std::string("User signed: ") + (state ? "True" : "False"));
    if (User* panel = user.Get()) panel->UserSignedIn(state);
}

void Options::OpenerColor(int /*colorId*/) {}
void Options::OpenerVisible(bool /*state*/) {}

void Options::Update() {
    if (state != MenuState::Closed) TabNavigation();
}

void Options::TabNavigation() {
    const engine::InputState& input = GetEngine().Input();
    if (input.GetKeyDown(engine::Key::LeftShift)) shift = true;
    if (input.GetKeyUp(engine::Key::LeftShift)) shift = false;
    engine::UiSystem& ui = GetEngine().Ui();
    engine::Selectable* selected = ui.Selected();
    if (!selected || !input.GetKeyDown(engine::Key::Tab)) return;
    engine::Selectable* next = shift ? selected->FindSelectableOnUp() : selected->FindSelectableOnDown();
    if (!next) return;
    // A field reached by the keyboard edits at once, as if it had been clicked.
    if (auto* field = dynamic_cast<engine::InputField*>(next)) field->OnPointerClick(engine::PointerEventData{});
    ui.SetSelected(next);
}

}  // namespace Halvorn::Options
