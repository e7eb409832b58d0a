#include "halvorn/options/user.h"

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "halvorn/core/app_platform.h"
#include "halvorn/network/data/credentials.h"
#include "halvorn/network/rest_api.h"
#include "halvorn/options/options.h"
#include "halvorn/options/services.h"

namespace Halvorn::Options {

namespace {
engine::GameObject* Child(const engine::GameObject* parent, int index) {
    if (!parent) return nullptr;
    engine::Transform* child = parent->GetTransform().GetChild(index);
    return child ? &child->GetGameObject() : nullptr;
}
template <typename T>
T* On(const engine::GameObject* object) {
    return object ? object->GetComponent<T>() : nullptr;
}
void SetInteractable(engine::Selectable* control, bool interactable) {
    if (control) control->interactable = interactable;
}
void Select(engine::Selectable* control) {
    if (control) control->GetEngine().Ui().SetSelected(control);
}
}  // namespace

bool User::FindControls() {
    if (found) return true;
    found = true;
    engine::GameObject& panel = GetGameObject();
    unsignedView = Child(&panel, 0);
    signedView = Child(&panel, 1);
    engine::GameObject* form = Child(unsignedView.Get(), 1);
    inputUser = On<engine::InputField>(Child(form, 0));
    inputPassword = On<engine::InputField>(Child(form, 1));
    buttonLogin = On<engine::Button>(Child(form, 2));
    textSignInFailed = On<engine::Text>(Child(form, 3));
    ShowSignInFailed(false);
    engine::GameObject* signedBox = Child(signedView.Get(), 1);
    textUser = On<engine::Text>(Child(signedBox, 0));
    buttonLogout = On<engine::Button>(Child(signedBox, 1));
    if (engine::InputField* field = inputUser.Get()) {
        textComponentColor = field->TextColor();
        placeholderColor = field->PlaceholderColor();
    }
    SetInteractable(buttonLogout.Get(), false);
    if (engine::GameObject* view = signedView.Get()) view->SetActive(false);
    // Signing out is offered only inside the hosting page.
    if (engine::Button* logout = buttonLogout.Get(); logout && !Core::AppPlatform::WebGLPlatform())
        logout->GetGameObject().SetActive(false);
    return true;
}

void User::Awake() { FindControls(); }

void User::InputFieldSelect_Handler(const std::string& label) {
    FindControls();
    engine::InputField* field = label == "user" ? inputUser.Get() : label == "password" ? inputPassword.Get() : nullptr;
    if (!field) return;
    field->SetTextColor(textComponentColor);
    field->SetPlaceholderColor(placeholderColor);
}

void User::ButtonClick_Handler(const std::string& label) {
    FindControls();
    if (label == "login") {
        if (!FormIsValid()) return;
        Options* options = Options::Instance();
        if (!options || !options->services) return;
        // Locked before the call: the sign-in logic may answer at once, and its answer unlocks.
        SetFormInteractable(false);
        ShowSignInFailed(false);
        attempting = true;
        const int answersBefore = answers;
        Services& services = *options->services;
        services.SignInUser(Network::Data::Credentials(inputUser->text, inputPassword->text));
        // Without network services the chain stops before it starts and nothing will answer: a
        // form left locked for good would keep the player from ever trying again. The name and
        // password were never checked, so the form does not say they were wrong.
        if (answers == answersBefore && !services.Busy()) {
            engine::Debug::LogWarning("The sign-in could not start: the network services are off");
            attempting = false;
            UserSignedIn(false);
        }
    } else if (label == "logout") {
        UserSignedOut(true);
    }
}

bool User::FormIsValid() {
    bool valid = true;
    for (engine::InputField* field : {inputUser.Get(), inputPassword.Get()}) {
        if (!field) return false;
        if (field->text.empty()) {
            field->SetPlaceholderColor(kWarningColor);
            valid = false;
        }
    }
    return valid;
}

void User::SetFormInteractable(bool interactable) {
    SetInteractable(inputUser.Get(), interactable);
    SetInteractable(inputPassword.Get(), interactable);
    SetInteractable(buttonLogin.Get(), interactable);
}

void User::ShowSignInFailed(bool shown, bool refused) {
    if (engine::Text* line = textSignInFailed.Get()) {
        line->text = !shown ? "" : refused ? kSignInFailed : kSignInNotReached;
        line->GetGameObject().SetActive(shown);
    }
}

void User::SetFocus() {
    FindControls();
    Select(inputUser.Get());
}

void User::UserSignedIn(bool status) {
    FindControls();
    ++answers;
    const bool answersAttempt = attempting;
    attempting = false;
    const Options* options = Options::Instance();
    const bool refused = options && options->services && options->services->LoginRefused();
    ShowSignInFailed(!status && answersAttempt, refused);
    if (status) {
        if (engine::GameObject* view = unsignedView.Get()) view->SetActive(false);
        if (engine::GameObject* view = signedView.Get()) view->SetActive(true);
        SetInteractable(buttonLogout.Get(), true);
        if (engine::InputField* field = inputUser.Get()) field->text.clear();
        if (engine::InputField* field = inputPassword.Get()) field->text.clear();
        if (engine::Text* name = textUser.Get()) {
            const auto& credentials = Network::RestAPI::Credentials();
            name->text = credentials && credentials->user ? *credentials->user : std::string();
        }
    } else {
        SetFormInteractable(true);
        if (engine::InputField* field = inputUser.Get()) field->SetTextColor(kWarningColor);
        if (engine::InputField* field = inputPassword.Get()) field->SetTextColor(kWarningColor);
        Select(buttonLogin.Get());
    }
}

void User::UserSignedOut(bool status) {
    FindControls();
    if (status) {
        if (engine::GameObject* view = signedView.Get()) view->SetActive(false);
        if (engine::GameObject* view = unsignedView.Get()) view->SetActive(true);
        SetFormInteractable(true);
    } else {
        SetInteractable(buttonLogout.Get(), true);
        Select(buttonLogout.Get());
    }
}

}  // namespace Halvorn::Options
