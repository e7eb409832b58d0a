#pragma once
// The user panel of the options menu: the sign-in form (user name, password, login button) or,
// once a user is signed in, the user's name with a logout button (offered only inside the
// hosting page). It checks the form, hands the typed pair to the sign-in logic, keeps the form
// locked while the attempt runs and shows the outcome the menu reports.
#include "engine/math.h"
#include "engine/object.h"

#include <string>

namespace engine {
class Button;
class InputField;
class Text;
}  // namespace engine

namespace Halvorn::Options {

class User : public engine::Component {
public:
    // Bound to the selection of a field ("user" or "password"): that field's normal colours back.
    void InputFieldSelect_Handler(const std::string& label);
    // Bound to the buttons: "login" submits the form, "logout" shows it again.
    void ButtonClick_Handler(const std::string& label);
    // Makes the user-name field the UI's current selection.
    void SetFocus();
    void UserSignedIn(bool status);
    void UserSignedOut(bool status);

    void Awake() override;

    // The typed text turns this colour after a failed attempt.
    static constexpr engine::Color kWarningColor{1, 0, 0, 1};
    // Red alone says little to a child: a failed attempt of the form also says why, in the form's
    // fourth child, until the next attempt.
    static constexpr const char* kSignInFailed = "Jméno nebo heslo nesedí";
    // ... unless the gateway never judged the pair (no connection, a gateway in trouble): then
    // the child should try again, not doubt what they typed.
    static constexpr const char* kSignInNotReached = "Přihlášení se nepovedlo, zkus to znovu";

private:
    // Finds the controls by their places under the panel, once; the menu may report to a panel
    // that has not been shown yet, so every entry point asks for them.
    bool FindControls();
    bool FormIsValid();
    void SetFormInteractable(bool interactable);
    void ShowSignInFailed(bool shown, bool refused = true);

    bool found = false;
    int answers = 0;  // outcomes shown so far
    // A submission of the form is waiting for its outcome (an automatic sign-in at start-up is not
    // the player's attempt, and says nothing about what the form holds).
    bool attempting = false;
    engine::Ref<engine::GameObject> unsignedView;
    engine::Ref<engine::GameObject> signedView;
    engine::Ref<engine::InputField> inputUser;
    engine::Ref<engine::InputField> inputPassword;
    engine::Ref<engine::Button> buttonLogin;
    engine::Ref<engine::Text> textSignInFailed;
    engine::Ref<engine::Text> textUser;
    engine::Ref<engine::Button> buttonLogout;
    engine::Color textComponentColor = engine::Color::Black();
    engine::Color placeholderColor = engine::Color::Black();
};

}  // namespace Halvorn::Options
