// The options menu as a player meets it on home and in the game: each panel at the two screen
// shapes, the form's checks and lock against the real sign-in logic, and a menu that never gets
// between the player and the cards.
#include "scenes/options_menu.h"
#include "engine/audio.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "game/card.h"
#include "halvorn/core/app_platform.h"
#include "halvorn/network/data/credentials.h"
#include "halvorn/network/events/token_events.h"
#include "halvorn/network/rest_api.h"
#include "halvorn/options/options.h"
#include "halvorn/options/sound.h"
#include "halvorn/options/user.h"
#include "scenes/harness.h"
#include "support/png.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

using testing_support::GameApp;
using testing_support::Rgba;
using State = Halvorn::Options::Options::MenuState;
namespace n = Scenes::options_names;

namespace {

// Past the start scene's intro and home's cover.
constexpr double kPastTheIntro = 4.2;

// Reads Instance afresh at each call, because each app builds its own menu. It needs a running
// scene that holds the menu, as there is no check for null.
Halvorn::Options::Options& Menu() { return *Halvorn::Options::Options::Instance(); }

// Finds a control by name and returns its component. The control has to be visible at that moment:
// Find gives null for one in a hidden panel, which other tests here rely on. A failed expectation
// names the control that was asked for.
template <typename T>
T& On(GameApp& app, const char* name) {
    engine::GameObject* object = app.Find(name);
    EXPECT_NE(object, nullptr) << name;
    T* component = object ? object->GetComponent<T>() : nullptr;
    EXPECT_NE(component, nullptr) << name;
    return *component;
}

// Where the pictures go: DEJINY_SCREENSHOT_DIR when it is set (to keep and look at them),
// otherwise a folder of the test's own.
class Shots {
public:
    // The variable is read at each call and the folder made when needed. File names have to differ
    // between shots, or a later one replaces an earlier one.
    std::string File(const std::string& name) const {
        if (const char* dir = std::getenv("DEJINY_SCREENSHOT_DIR")) {
            std::filesystem::create_directories(dir);
            return (std::filesystem::path(dir) / name).string();
        }
        return temp_.File(name);
    }

private:
    // A member, so the folder lasts as long as the Shots object and the pictures can be read back
    // during the test.
    testing_support::TempDir temp_;
};

TEST(OptionsMenuScreens, EachPanelAtBothScreenShapes) {
    const Shots shots;
    // One screen has the picture's own 16:9 shape, the other is 4:3 and leaves black strips above
    // and below.
    for (const auto& [width, height] : {std::pair{1280, 720}, std::pair{1024, 768}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        GameApp app({}, GameApp::Picture::Software, width, height);
        app.Start("1 Home");
        app.Step(0.6);
        // The 16:9 picture inside the screen: the opener sits in its top right corner, clear of
        // any black strip.
        const float pictureHeight = float(width) * 9 / 16;
        // At 1024 x 768 the picture is 576 high, which leaves a strip of 96 at the top and the
        // bottom; at 1280 x 720 the strip is 0.
        const float strip = (float(height) - pictureHeight) / 2;
        const engine::Vector2 opener = app.ScreenCentreOf("OptionsOpenerRing");
        // Screen points count from the bottom, so "below the strip" means a smaller y: under 632
        // at 1024 x 768, under 680 at 1280 x 720. The x must lie beyond 870 or 1088.
        EXPECT_LT(opener.y, float(height) - strip - 40);
        EXPECT_GT(opener.x, float(width) * 0.85f);

        // Saves the last frame, reads it back and returns the pixels. It uses EXPECT because an
        // ASSERT needs a function that returns nothing, and this one returns the picture. The
        // screen size in the name keeps the two rounds of the loop apart.
        auto shoot = [&](const std::string& what) {
            const std::string file =
                shots.File("options_" + what + "_" + std::to_string(width) + "x" + std::to_string(height) + ".png");
            std::string error;
            EXPECT_TRUE(app.SaveScreenshot(file, &error)) << error;
            auto picture = testing_support::ReadPng(file, &error);
            EXPECT_TRUE(picture) << error;
            return picture;
        };
        const int cx = width / 2, cy = height / 2;
        const Rgba cream{255, 246, 224};
        const auto closed = shoot("closed");
        // A point near the left edge, outside the panel, taken while the menu is closed as the
        // measure for the dimming below.
        const Rgba underneath = closed->At(40, cy);

        app.Click("OptionsOpenerRing");
        ASSERT_EQ(Menu().State(), State::Menu);
        const auto menu = shoot("menu");
        // Picture rows count from the top, unlike screen points, so cy + 60 lies below the middle.
        EXPECT_TRUE(menu->At(cx + 200, cy + 60).Near(cream, 6)) << "the panel's body: " << menu->At(cx + 200, cy + 60);
        // The same pixel with the menu open. Its three channels together must fall below three
        // quarters of the earlier sum: a sum of 300, for example, has to drop under 225.
        const Rgba dimmed = menu->At(40, cy);
        EXPECT_LT(dimmed.r + dimmed.g + dimmed.b, (underneath.r + underneath.g + underneath.b) * 3 / 4)
            << "the screen around the panel is dimmed";

        app.Click(n::MenuUserButton);
        ASSERT_EQ(Menu().State(), State::User);
        shoot("user");
        app.Click(n::LoginButton);  // both fields empty: both hints turn red
        const auto warned = shoot("user_empty");
        const auto& nameHint = *On<engine::InputField>(app, n::UserNameField).placeholder;
        EXPECT_EQ(nameHint.color, Halvorn::Options::User::kWarningColor);

        // Typed texts, the password as dots; then a failed attempt (no network under the tests)
        // shows them in red, and a success shows the name.
        app.Click(n::UserNameField);
        // Typed text goes to the field that has the focus, so the click comes first, and the frame
        // after it lets the field take the text in.
        app.Engine().Input().TextInput("Anička");
        app.Frames(1);
        app.Click(n::PasswordField);
        app.Engine().Input().TextInput("tajné");
        app.Frames(1);
        shoot("user_typed");
        app.Click(n::LoginButton);
        app.Frames(2);
        shoot("user_failed");
        EXPECT_EQ(On<engine::InputField>(app, n::UserNameField).TextColor(), Halvorn::Options::User::kWarningColor);
        // There is no service to sign in with, so the test plays its part: it stores the
        // credentials first and then reports success, because the signed view takes its name from
        // them.
        Halvorn::Network::RestAPI::Credentials() = std::make_shared<Halvorn::Network::Data::Credentials>("Anička", "");
        Menu().UserSigned(true);
        app.Frames(1);
        shoot("user_signed");

        // From inside a panel the opener goes back one level, so this click returns to the menu,
        // from which the sound panel can be chosen.
        app.Click("OptionsOpenerRing");
        app.Click(n::MenuSoundButton);
        ASSERT_EQ(Menu().State(), State::Sound);
        app.Click(n::MusicDown);
        app.Click(n::MusicDown);
        app.Click(n::MusicDown);
        shoot("sound");
        // Heard at once on home's music, which plays in the music group.
        engine::GameObject* music = app.Find("Music");
        ASSERT_NE(music, nullptr);
        EXPECT_EQ(music->GetComponent<engine::AudioSource>()->group, engine::AudioGroup::Music);
        // Levels run in whole steps up to 10 and the group's volume is a tenth of the level, so a
        // level of 7 gives 0.7. The comparison uses the level as it stands, whatever the starting
        // value was.
        EXPECT_FLOAT_EQ(engine::AudioGroups::Volume(engine::AudioGroup::Music),
                        float(Menu().sound->Levels().music) / 10);
        // Needed beside the check above, which would also hold if the three presses had changed
        // nothing.
        EXPECT_LT(Menu().sound->Levels().music, 10);
        app.Click("OptionsOpenerRing");
        // The first click leaves the sound panel for the menu, the second closes the menu.
        app.Click("OptionsOpenerRing");
        EXPECT_EQ(Menu().State(), State::Closed);
    }
}

// The menu over home after the start scene, as a player opens it: the application root with its
// service client, and no network under the tests, so every exchange fails at once.
class OptionsMenuForm : public ::testing::Test {
protected:
    GameApp app;
    void SetUp() override {
        app.Start();
        app.Step(kPastTheIntro);
        ASSERT_EQ(app.ActiveScene(), "1 Home");
        app.Click("OptionsOpenerRing");
        app.Click(n::MenuUserButton);
        ASSERT_EQ(Menu().State(), State::User);
    }
    engine::InputField& Name() { return On<engine::InputField>(app, n::UserNameField); }
    engine::InputField& Password() { return On<engine::InputField>(app, n::PasswordField); }
    engine::Button& Login() { return On<engine::Button>(app, n::LoginButton); }
    // Press and release get a frame each, so the press is seen as new and a later press of the
    // same key is not taken for one long hold.
    void Key(engine::Key key) {
        app.Engine().Input().Key(key, true);
        app.Frames(1);
        app.Engine().Input().Key(key, false);
        app.Frames(1);
    }
    // Not the opposite of Unlocked: both ask for all three controls, so a form that is locked by
    // half satisfies neither and fails whichever check is made.
    bool Locked() { return !Name().interactable && !Password().interactable && !Login().interactable; }
    bool Unlocked() { return Name().interactable && Password().interactable && Login().interactable; }
    // Counts log entries, not occurrences: an entry that holds the part twice still counts once.
    size_t Lines(const std::string& part) const {
        size_t count = 0;
        for (const auto& e : app.Log().Entries()) count += e.text.find(part) != std::string::npos ? 1 : 0;
        return count;
    }
};

TEST_F(OptionsMenuForm, EmptyFieldsTurnTheirHintsRedAndNothingIsSent) {
    // Read before the first submission, while the hint still has its normal colour, to restore it
    // for each row.
    const engine::Color grey = Name().PlaceholderColor();
    const struct {
        const char *name, *password;
        bool nameRed, passwordRed;
    } table[] = {
        {"", "", true, true},
        {"Anička", "", false, true},
        {"", "tajné", true, false},
    };
    for (const auto& c : table) {
        SCOPED_TRACE(std::string(c.name) + "/" + c.password);
        // The first row turns both hints red. Without this reset the second row, which expects the
        // name's hint to stay normal, would see the red left over from it.
        Name().SetPlaceholderColor(grey);
        Password().SetPlaceholderColor(grey);
        // The texts are set directly, since this test is about the check on submission and not
        // about typing.
        Name().text = c.name;
        Password().text = c.password;
        app.Click(n::LoginButton);
        EXPECT_EQ(Name().PlaceholderColor() == Halvorn::Options::User::kWarningColor, c.nameRed);
        EXPECT_EQ(Password().PlaceholderColor() == Halvorn::Options::User::kWarningColor, c.passwordRed);
        // A submission refused for an empty field must not leave the form locked, as no answer
        // would ever come to open it.
        EXPECT_TRUE(Unlocked());
    }
    EXPECT_EQ(Lines("Token CreateToken"), 0u) << "an empty field never reaches the sign-in";
}

TEST_F(OptionsMenuForm, TypedSubmissionLocksTheFormUntilTheFailureComesBack) {
    // Nothing was clicked inside the form, so opening the panel must have given the field its
    // focus; the typing below depends on it.
    EXPECT_EQ(app.Engine().Ui().Selected(), &Name()) << "the name field has the focus";
    app.Engine().Input().TextInput("Anička");
    app.Frames(1);
    // Moves the focus from the name to the password, so the form can be filled in without the
    // mouse.
    Key(engine::Key::Tab);
    EXPECT_EQ(app.Engine().Ui().Selected(), &Password());
    app.Engine().Input().TextInput("žluťoučký kůň");
    app.Frames(1);
    EXPECT_EQ(Name().text, "Anička");
    EXPECT_EQ(Password().text, "žluťoučký kůň");

    // The result of the first step is heard here before the sign-in logic hears it: the form
    // must still be locked then, whenever the answer comes.
    using Halvorn::Network::Events::Token_CreateTokenEvent;
    bool lockedWhileRunning = false;
    // Kept beside the flag because lockedWhileRunning also stays false when no answer comes; the
    // count tells the two failures apart.
    int answers = 0;
    // Registered after the panel is open but before the submission, so it is in place when the
    // answer arrives. The lock is read inside the callback, since by the time the frame returns
    // the form may be open again.
    Token_CreateTokenEvent::AddEventListener(Token_CreateTokenEvent::Type::CreateToken,
                                             [&](const Token_CreateTokenEvent::Response&) {
                                                 lockedWhileRunning = Locked();
                                                 ++answers;
                                             });
    // Written out instead of calling Key, which would run a second frame before the checks: they
    // look at the state right after the one frame in which Enter went down.
    app.Engine().Input().Key(engine::Key::Return, true);
    app.Frames(1);
    app.Engine().Input().Key(engine::Key::Return, false);
    EXPECT_EQ(Lines("Token CreateToken UUID"), 1u) << "Enter in the password field submits";
    ASSERT_EQ(answers, 1);
    EXPECT_TRUE(lockedWhileRunning) << "the form is locked while the attempt runs";

    // Waits for the line that reports the result, 30 frames or half a second at most, so the test
    // does not depend on the exact frame and cannot hang.
    for (int i = 0; i < 30 && Lines("User signed: False") == 0; ++i) app.Frames(1);
    ASSERT_EQ(Lines("User signed: False"), 1u) << "no network: the attempt fails";
    EXPECT_TRUE(Unlocked());
    EXPECT_EQ(Name().text, "Anička") << "the typed texts stay, to be corrected";
    EXPECT_EQ(Password().text, "žluťoučký kůň");
    EXPECT_EQ(Name().TextColor(), Halvorn::Options::User::kWarningColor);
    EXPECT_EQ(Password().TextColor(), Halvorn::Options::User::kWarningColor);
    EXPECT_EQ(app.Engine().Ui().Selected(), &Login()) << "the login button is selected";

    // Selecting a field clears the warning on that field alone, so the player still sees that the
    // password has not been touched since the failure.
    app.Click(n::UserNameField);
    EXPECT_NE(Name().TextColor(), Halvorn::Options::User::kWarningColor) << "selecting a field restores it";
    EXPECT_EQ(Password().TextColor(), Halvorn::Options::User::kWarningColor) << "the other stays red";
    // One word of the password is enough to look for, and it would also betray a line that held
    // just a part of it.
    for (const auto& e : app.Log().Entries())
        EXPECT_EQ(e.text.find("kůň"), std::string::npos) << "the password in the log: " << e.text;
}

TEST(OptionsMenuSignedIn, TheNameShowsAndOnlyTheWebOffersToSignOut) {
    using Flavour = Halvorn::Core::AppPlatform::Flavour;
    for (const Flavour flavour : {Flavour::Standalone, Flavour::Mobile, Flavour::WebGL}) {
        const bool web = flavour == Flavour::WebGL;
        SCOPED_TRACE(web ? "web" : "not web");
        // Made before the app and, as locals go in reverse order, destroyed after it, so the app
        // sees one platform for its whole life.
        const Halvorn::Core::AppPlatformTestSeam seam(flavour);
        GameApp app;
        app.Start("1 Home");
        app.Frames(2);
        app.Click("OptionsOpenerRing");
        app.Click(n::MenuUserButton);
        engine::GameObject* logoutObject = app.Find(n::LogoutButton);
        EXPECT_EQ(logoutObject, nullptr) << "the signed-in view is hidden before a sign-in";

        // The credentials and the flag are static and are set before UserSigned, which builds the
        // signed-in view from what it finds there.
        Halvorn::Network::RestAPI::Credentials() =
            std::make_shared<Halvorn::Network::Data::Credentials>("Anička", "tajné");
        Halvorn::Network::RestAPI::UserLogged() = true;
        // Fills the hidden form's field, so that the check after signing out proves it was emptied
        // and was not just empty all along.
        On<engine::InputField>(app, n::UserNameField).text = "Anička";
        Menu().UserSigned(true);
        app.Frames(1);
        EXPECT_EQ(app.Find(n::LoginButton), nullptr) << "the form is hidden";
        EXPECT_EQ(On<engine::Text>(app, n::SignedName).text, "Anička");
        logoutObject = app.Find(n::LogoutButton);
        // On the other platforms the button must be missing altogether, not merely disabled.
        ASSERT_EQ(logoutObject != nullptr, web);
        if (!web) continue;
        EXPECT_TRUE(logoutObject->GetComponent<engine::Button>()->interactable);
        app.Click(n::LogoutButton);
        ASSERT_NE(app.Find(n::UserNameField), nullptr) << "the form is back";
        EXPECT_EQ(On<engine::InputField>(app, n::UserNameField).text, "") << "and starts empty";
        // Signing out here just brings the form back. The flag set above stays true, so code that
        // reads it must not take the visible form as proof that the user is logged out.
        EXPECT_TRUE(Halvorn::Network::RestAPI::UserLogged()) << "the gateway is not told";
    }
}

TEST(OptionsMenuWithoutServices, ASubmissionThatCannotStartOpensTheFormAgain) {
    // Home on its own: no application root, so no service client for the sign-in to call.
    GameApp app;
    app.Start("1 Home");
    app.Frames(2);
    app.Click("OptionsOpenerRing");
    app.Click(n::MenuUserButton);
    auto& name = On<engine::InputField>(app, n::UserNameField);
    auto& password = On<engine::InputField>(app, n::PasswordField);
    name.text = "Anička";
    password.text = "tajné";
    // With no service client there will be no answer to unlock the form later, so the failure has
    // to be handled within the click itself.
    app.Click(n::LoginButton);
    EXPECT_TRUE(name.interactable && password.interactable) << "never locked for good";
    EXPECT_EQ(name.TextColor(), Halvorn::Options::User::kWarningColor) << "shown as a failed attempt";
    EXPECT_TRUE(app.Log().ContainsPart("The sign-in could not start"));
}

TEST(OptionsMenuOverTheGame, ClosedItLetsCardsBeDraggedOpenItTakesThePresses) {
    GameApp app;
    // The seed and the date are set before Start because the deal is made from them while the
    // scene comes up; afterwards they would come too late to fix it.
    app.Seed(7);
    app.SetDeviceDate({2026, 5, 1});
    app.Start("2 Game");
    // Gives the deal time to finish, since the card's position is read below as the resting place
    // to compare with.
    app.Step(2.0);
    engine::Transform& hand = app.Find("Hand")->GetTransform();
    ASSERT_GT(hand.ChildCount(), 0);
    engine::GameObject& card = hand.GetChild(0)->GetGameObject();
    // The press point is worked out once and used in both halves, so the state of the menu is what
    // differs between them.
    const engine::Vector2 from = app.ScreenPointOf(card);
    const engine::Vector3 before = card.GetTransform().Position();

    app.Click("OptionsOpenerRing");
    ASSERT_EQ(Menu().State(), State::Menu);
    app.PointerDown(from);
    // Eight steps of 20 pixels upwards, 160 in all, one frame each; the release comes at the same
    // height.
    for (int i = 1; i <= 8; ++i) app.PointerMove({from.x, from.y + 20.0f * float(i)});
    // Read while the button is still down, so that whatever the release does to the card cannot
    // hide a movement.
    const engine::Vector3 heldUnderMenu = card.GetTransform().Position();
    app.PointerUp({from.x, from.y + 160});
    EXPECT_FLOAT_EQ(heldUnderMenu.y, before.y) << "the dimming background took the press";
    EXPECT_EQ(Menu().State(), State::Menu) << "and it does not close the menu";

    app.Click("OptionsOpenerRing");
    ASSERT_EQ(Menu().State(), State::Closed);
    // Lets the closing settle before the second press, which must reach the card and not the
    // background.
    app.Frames(2);
    app.PointerDown(from);
    for (int i = 1; i <= 8; ++i) app.PointerMove({from.x, from.y + 20.0f * float(i)});
    // Also checked before the release. Half a unit is far less than the pointer's path, so the
    // test asks whether the card follows, not how exactly.
    EXPECT_GT(card.GetTransform().Position().y, before.y + 0.5f) << "closed, the menu lets the drag through";
    app.PointerUp({from.x, from.y + 160});
}

}  // namespace
