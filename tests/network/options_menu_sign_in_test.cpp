// The options menu and its sign-in logic together against the local gateway: the user panel's
// form signs the seeded user in, the device keeps the switch-user token, and the next start of
// the menu signs the same user in without the form.
#include "services_fixture.h"

#include "engine/stores.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "halvorn/options/options.h"
#include "halvorn/options/services.h"
#include "halvorn/options/user.h"
#include "scenes/options_menu.h"

#include <string>

namespace ServicesTesting {
namespace {

using Halvorn::Options::Options;
using Halvorn::Options::Services;
using State = Options::MenuState;
namespace n = Scenes::options_names;

class MenuSignIn : public ServicesTest {
protected:
    // The transport's kept-alive connections go first, so the gateway stops at once.
    void TearDown() override {
        engine.Http().SetTransport(nullptr);
        ServicesTest::TearDown();
    }
    Options& StartMenu() {
        {
            engine::BuildScope scope(engine);
            Scenes::MakeOptionsMenu(*engine.ActiveScene());
        }
        StepFrames(1);
        Options* menu = Options::Instance();
        EXPECT_NE(menu, nullptr);
        return *menu;
    }
    // The program ends and starts again on the same device: the menu and the session go, the
    // stores stay.
    void Restart() {
        engine.Destroy(Options::Instance()->GetGameObject());
        StepFrames(1);
        RestAPI::Token().reset();
        RestAPI::SwitchUserToken().reset();
        RestAPI::UserLogged() = false;
        RestAPI::Credentials().reset();
        log.Clear();
    }
    template <typename T>
    T& Part(const char* name) {
        engine::GameObject* object = engine.FindObject(name);
        EXPECT_NE(object, nullptr) << name << " is not shown";
        return *object->GetComponent<T>();
    }
    bool SignedOutcome(const char* outcome) {
        return StepUntil([&] { return log.Contains(std::string("User signed: ") + outcome); });
    }
};

TEST_F(MenuSignIn, TheFormSignsTheSeededUserInAndTheNextStartNeedsNoPassword) {
    Options& menu = StartMenu();
    menu.ChangeState(State::Menu);
    menu.ChangeState(State::User);
    Part<engine::InputField>(n::UserNameField).text = kUser;
    Part<engine::InputField>(n::PasswordField).text = kPassword;
    menu.user->ButtonClick_Handler("login");
    ASSERT_TRUE(SignedOutcome("True"));
    EXPECT_EQ(Part<engine::Text>(n::SignedName).text, kUser);
    EXPECT_EQ(engine.FindObject(n::LoginButton), nullptr) << "the form gives way to the signed-in view";
    EXPECT_TRUE(engine::SecureStore::Current().Lookup(Services::keyUserSwitchToken)) << "kept for the next start";

    Restart();
    Options& next = StartMenu();
    EXPECT_EQ(next.services->CurrentScenario(), Services::Scenario::MobileAuto);
    ASSERT_TRUE(SignedOutcome("True")) << "signed in again without the form";
    next.ChangeState(State::Menu);
    next.ChangeState(State::User);
    EXPECT_EQ(engine.FindObject(n::LoginButton), nullptr) << "the panel opens on the signed-in view";
    for (const auto& e : log.Entries()) EXPECT_EQ(e.text.find(kPassword), std::string::npos) << e.text;
}

TEST_F(MenuSignIn, AWrongPasswordOpensTheFormAgainInRedAndKeepsNothing) {
    Options& menu = StartMenu();
    menu.ChangeState(State::Menu);
    menu.ChangeState(State::User);
    auto& name = Part<engine::InputField>(n::UserNameField);
    auto& password = Part<engine::InputField>(n::PasswordField);
    name.text = kUser;
    password.text = "kočka-na-střeše";
    menu.user->ButtonClick_Handler("login");
    EXPECT_FALSE(name.interactable || password.interactable) << "locked while the attempt runs";
    ASSERT_TRUE(SignedOutcome("False"));
    EXPECT_TRUE(name.interactable && password.interactable);
    EXPECT_EQ(password.text, "kočka-na-střeše");
    EXPECT_EQ(password.TextColor(), Halvorn::Options::User::kWarningColor);
    EXPECT_EQ(Part<engine::Text>(n::SignInFailed).text, "Jméno nebo heslo nesedí");
    EXPECT_FALSE(engine::SecureStore::Current().Lookup(Services::keyUserSwitchToken));
    EXPECT_FALSE(RestAPI::Token()) << "a failed login drops the token, so the next try makes a new one";
}

// The gateway never judged the pair: the form says to try again, not that the password is wrong.
TEST_F(MenuSignIn, AGatewayInTroubleAsksToTryAgainWithoutBlamingThePassword) {
    struct Case {
        const char* kind;
        int value;
        int count;  // a dropped connection is tried once more by the transport
    };
    for (const Case c : {Case{"status", 503, 1}, Case{"drop", 0, 2}, Case{"not-json", 0, 1}}) {
        SCOPED_TRACE(c.kind);
        Fault("Token", "login", c.kind, c.value, c.count);
        Options& menu = StartMenu();
        menu.ChangeState(State::Menu);
        menu.ChangeState(State::User);
        Part<engine::InputField>(n::UserNameField).text = kUser;
        Part<engine::InputField>(n::PasswordField).text = kPassword;
        menu.user->ButtonClick_Handler("login");
        ASSERT_TRUE(SignedOutcome("False"));
        EXPECT_EQ(Part<engine::Text>(n::SignInFailed).text, "Přihlášení se nepovedlo, zkus to znovu");
        ClearFaults();
        Restart();
    }
}

}  // namespace
}  // namespace ServicesTesting
