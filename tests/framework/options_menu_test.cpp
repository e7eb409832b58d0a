// The options menu's state machine, its opener's look, Tab navigation and the lasting singleton,
// on the menu object the scenes carry, in an engine of its own.
#include "halvorn/options/options.h"

#include "engine/engine.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/vector_image.h"
#include "halvorn/options/interface.h"
#include "halvorn/options/opener.h"
#include "halvorn/options/services.h"
#include "halvorn/tools/trace.h"
#include "scenes/options_menu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Halvorn::Options::Options;
using State = Halvorn::Options::Options::MenuState;
namespace n = Scenes::options_names;

class OptionsMenu : public ::testing::Test {
protected:
    engine::Engine engine;
    engine::CaptureSink log;

    OptionsMenu() {
        engine.SetScreenSize(1280, 720);
        engine.SetSceneList({{"First", [](engine::Scene& s) { Scenes::MakeOptionsMenu(s); }},
                             {"Second", [](engine::Scene& s) { Scenes::MakeOptionsMenu(s); }}});
        engine.LoadScene("First");
        Frame();
    }
    void Frame() { engine.Step(1.0 / 60.0); }
    Options& Menu() {
        Options* options = Options::Instance();
        EXPECT_NE(options, nullptr);
        return *options;
    }
    // Under the menu, switched off or not.
    static engine::GameObject* Under(engine::Transform& at, std::string_view name) {
        if (at.GetGameObject().Name() == name) return &at.GetGameObject();
        for (int i = 0; i < at.ChildCount(); ++i)
            if (engine::GameObject* found = Under(*at.GetChild(i), name)) return found;
        return nullptr;
    }
    engine::GameObject& Object(const char* name) {
        engine::GameObject* object = Under(Menu().GetTransform(), name);
        EXPECT_NE(object, nullptr) << name;
        return *object;
    }
    bool Shown(const char* name) { return Object(name).ActiveInHierarchy(); }
    template <typename T>
    T& On(const char* name) {
        T* component = Object(name).GetComponent<T>();
        EXPECT_NE(component, nullptr) << name;
        return *component;
    }
    void Press(const std::string& what) {
        if (what == "opener") {
            Menu().opener->Opener_Handler();
        } else {
            Menu().menu->Menu_Handler(what);
        }
    }
    void Tap(engine::Key key) {
        engine.Input().Key(key, true);
        Frame();
        engine.Input().Key(key, false);
        Frame();
    }
    engine::Selectable* Selected() { return engine.Ui().Selected(); }
};

TEST_F(OptionsMenu, OpenerAndMenuButtonsWalkTheStateTable) {
    ASSERT_EQ(Menu().State(), State::Closed) << "closed after start-up";
    const Options& options = Menu();
    struct Case {
        std::vector<std::string> presses;
        State expected;
    };
    const Case table[] = {
        {{"opener"}, State::Menu},
        {{"opener", "opener"}, State::Closed},
        {{"opener", "opener", "opener"}, State::Menu},
        {{"opener", "user"}, State::User},
        {{"opener", "user", "opener"}, State::Menu},
        {{"opener", "sound"}, State::Sound},
        {{"opener", "sound", "opener"}, State::Menu},
        {{"opener", "sound", "opener", "user"}, State::User},
        {{"opener", "Sound"}, State::Menu},
        {{"opener", ""}, State::Menu},
        {{"opener", "user", "opener", "opener"}, State::Closed},
    };
    for (const Case& c : table) {
        std::string path;
        for (const std::string& p : c.presses) path += "[" + p + "]";
        SCOPED_TRACE(path);
        Menu().ChangeState(State::Closed);
        for (const std::string& p : c.presses) Press(p);
        Frame();
        EXPECT_EQ(Menu().State(), c.expected);
        EXPECT_EQ(Shown(n::Background), c.expected != State::Closed);
        EXPECT_EQ(Shown(n::MenuPanel), c.expected == State::Menu);
        EXPECT_EQ(Shown(n::UserPanel), c.expected == State::User);
        EXPECT_EQ(Shown(n::SoundPanel), c.expected == State::Sound);
        const auto& icon = On<engine::VectorImage>(n::Opener);
        EXPECT_EQ(icon.GetColor(),
                  c.expected == State::Closed ? options.config.openerColor[0] : engine::Color::Black());
        const auto& picture = c.expected == State::Closed ? options.config.openerOpenLarge
                              : c.expected == State::Menu ? options.config.openerCloseLarge
                                                          : options.config.openerBackLarge;
        ASSERT_TRUE(picture && icon.sprite);
        EXPECT_EQ(icon.sprite->texture, picture->texture);
    }
}

// The calls are accepted and change nothing in any state: the opener keeps its look, stays shown
// and still opens and closes the menu.
TEST_F(OptionsMenu, OpenerColourAndVisibilityCallsChangeNothing) {
    Menu().config.openerColor = {engine::Color::White(), engine::Color(1, 0, 0), engine::Color(0, 1, 0)};
    Menu().ChangeState(State::Closed);
    Frame();
    const auto& icon = On<engine::VectorImage>(n::Opener);
    for (State state : {State::Closed, State::Menu, State::User, State::Sound}) {
        SCOPED_TRACE(int(state));
        Menu().ChangeState(state);
        Frame();
        const engine::Color color = icon.GetColor();
        const std::string picture = icon.SpriteName();
        const engine::TextureId texture = icon.sprite ? icon.sprite->texture : engine::TextureId{};
        Menu().OpenerColor(2);
        Menu().OpenerVisible(false);
        Frame();
        EXPECT_EQ(Menu().State(), state);
        EXPECT_EQ(icon.GetColor(), color);
        EXPECT_EQ(icon.SpriteName(), picture);
        ASSERT_TRUE(icon.sprite);
        EXPECT_EQ(icon.sprite->texture, texture);
        EXPECT_TRUE(Shown(n::Opener));
    }
    Menu().ChangeState(State::Closed);
    Frame();
    EXPECT_EQ(icon.GetColor(), engine::Color::White()) << "colour 0 of the list";
    Press("opener");
    Frame();
    EXPECT_EQ(Menu().State(), State::Menu);
    Press("opener");
    Frame();
    EXPECT_EQ(Menu().State(), State::Closed);
}

TEST_F(OptionsMenu, EnteringTheUserPanelFocusesTheNameFieldAndTabWalksTheForm) {
    auto& name = On<engine::InputField>(n::UserNameField);
    auto& password = On<engine::InputField>(n::PasswordField);
    auto& login = On<engine::Button>(n::LoginButton);

    // Two linked buttons of the game's own: the menu's Tab moves whatever is selected, but only
    // while the menu is open.
    engine::GameObject& canvas = engine.CreateObject("GameCanvas");
    canvas.AddComponent<engine::Canvas>();
    auto& first = engine.CreateObject("First", &canvas.GetTransform()).AddComponent<engine::Button>();
    auto& second = engine.CreateObject("Second", &canvas.GetTransform()).AddComponent<engine::Button>();
    first.navigation.mode = engine::Navigation::Mode::Explicit;
    first.navigation.selectOnDown = &second;
    Frame();
    first.Select();
    Tap(engine::Key::Tab);
    EXPECT_EQ(Selected(), &first) << "closed: Tab does nothing";
    Menu().ChangeState(State::Menu);
    Tap(engine::Key::Tab);
    EXPECT_EQ(Selected(), &second) << "open: Tab goes down";

    Menu().ChangeState(State::Menu);
    Menu().ChangeState(State::User);
    Frame();
    EXPECT_EQ(Selected(), &name);
    EXPECT_TRUE(name.IsEditing()) << "the name field edits at once";

    Tap(engine::Key::Tab);
    EXPECT_EQ(Selected(), &password);
    EXPECT_TRUE(password.IsEditing()) << "a field reached by Tab edits";
    EXPECT_FALSE(name.IsEditing());
    Tap(engine::Key::Tab);
    EXPECT_EQ(Selected(), &login);

    engine.Input().Key(engine::Key::LeftShift, true);
    Frame();
    Tap(engine::Key::Tab);
    EXPECT_EQ(Selected(), &password) << "left Shift+Tab goes up";
    Tap(engine::Key::Tab);
    EXPECT_EQ(Selected(), &name);
    engine.Input().Key(engine::Key::LeftShift, false);
    Frame();

    engine.Input().Key(engine::Key::RightShift, true);
    Frame();
    Tap(engine::Key::Tab);
    EXPECT_EQ(Selected(), &password) << "the right Shift key does not reverse";
    engine.Input().Key(engine::Key::RightShift, false);
    Frame();

    engine.Ui().SetSelected(nullptr);
    Tap(engine::Key::Tab);
    EXPECT_EQ(Selected(), nullptr) << "nothing selected: Tab does nothing";
}

TEST_F(OptionsMenu, TheFirstMenuLastsAndALaterCopyRemovesItself) {
    Halvorn::Tools::Trace::SetVerbose(true);
    Options* first = &Menu();
    Menu().ChangeState(State::Sound);
    engine.LoadScene("Second");
    Frame();
    Frame();
    EXPECT_EQ(Options::Instance(), first);
    EXPECT_EQ(engine.FindObjectsOfType<Options>(true).size(), 1u);
    EXPECT_EQ(Menu().State(), State::Sound) << "the lasting menu keeps its state";
    EXPECT_TRUE(log.ContainsPart("Options instance already exists"));
    Halvorn::Tools::Trace::SetVerbose(false);
}

TEST_F(OptionsMenu, TheSignInLogicStartsWithTheMenuAndReportsToIt) {
    ASSERT_NE(Menu().services, nullptr);
    EXPECT_EQ(Menu().services->CurrentScenario(), Halvorn::Options::Services::Scenario::MobileForm)
        << "nothing kept on this device";
    EXPECT_TRUE(log.Contains("Options ready"));
    Menu().UserSigned(false);
    EXPECT_TRUE(log.Contains("User signed: False"));
}

TEST(OptionsInterface, FindsTheMenusPartsByPlaceAndEmptiesTheConsole) {
    engine::Engine engine;
    engine::GameObject& menu = engine.CreateObject("Menu");
    auto child = [&](engine::GameObject& parent, const std::string& name) -> engine::GameObject& {
        return engine.CreateObject(name, &parent.GetTransform());
    };
    auto& background = child(menu, "Background");
    background.AddComponent<engine::Image>();
    auto& body = child(menu, "Body");
    child(body, "ButtonImage").AddComponent<engine::Image>();
    child(body, "Avatar").AddComponent<engine::Image>();
    auto& userText = child(body, "UserText").AddComponent<engine::Text>();
    auto& login = child(menu, "Login");
    for (int i = 0; i < 3; ++i) child(login, "Filler");
    auto& userInput = child(login, "User").AddComponent<engine::InputField>();
    auto& passwordInput = child(login, "Password").AddComponent<engine::InputField>();
    auto& buttonText = child(child(login, "Button"), "Text").AddComponent<engine::Text>();
    auto& logout = child(menu, "Logout");
    child(logout, "A");
    child(logout, "B");
    auto& logoutText = child(logout, "UserText").AddComponent<engine::Text>();
    auto& console = child(menu, "Console").AddComponent<engine::Text>();
    console.text = "old lines";

    const auto parts = Halvorn::Options::Interface::InitComponents(menu);
    EXPECT_EQ(parts.background.Get(), &background);
    EXPECT_EQ(parts.menuBody.Get(), &body);
    EXPECT_EQ(parts.menuUserText.Get(), &userText);
    EXPECT_EQ(parts.loginUserInput.Get(), &userInput);
    EXPECT_EQ(parts.loginPasswordInput.Get(), &passwordInput);
    EXPECT_EQ(parts.loginButtonText.Get(), &buttonText);
    EXPECT_EQ(parts.logoutUserText.Get(), &logoutText);
    EXPECT_EQ(parts.consoleText.Get(), &console);
    EXPECT_EQ(console.text, "");

    engine::GameObject& bare = engine.CreateObject("Bare");
    const auto none = Halvorn::Options::Interface::InitComponents(bare);
    EXPECT_FALSE(none.background || none.menuBody || none.loginUserInput || none.consoleText)
        << "a menu without the parts gives empty links, never a crash";
}

}  // namespace
