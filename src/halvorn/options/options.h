#pragma once
// The in-game options menu: an opener button in a corner, a menu panel with the "user" and
// "sound" buttons, the user panel (signing in) and the sound panel, over a dimming background,
// all under one object that lasts from its first scene to the end of the run.
#include "engine/math.h"
#include "engine/object.h"
#include "engine/render/texture.h"
#include "halvorn/options/sign_in_receiver.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace Halvorn::Options {

class Opener;
class Menu;
class User;
class Sound;
class Comfort;
class Services;

// The menu's settings, set up by the authors with the menu's scene object.
struct OptionsConfig {
    // The closed opener's colour is entry colorId (0): the list holds at least one colour.
    std::vector<engine::Color> openerColor;
    std::optional<engine::Sprite> openerOpenLarge;   // closed
    std::optional<engine::Sprite> openerCloseLarge;  // the menu panel is open
    std::optional<engine::Sprite> openerBackLarge;   // a panel is open: back to the menu
    // Carried for the authors; the menu does not read them.
    bool verbose = false;
    bool menuUser = true;
    bool menuSound = true;
    bool soundVolumeFx = true;
    bool soundVolumeMusic = true;
    bool soundVolumeVoice = true;
    bool autoSignOutMobileError = false;
    std::optional<engine::Sprite> openerOpenSmall;
    std::optional<engine::Sprite> openerCloseSmall;
    std::optional<engine::Sprite> openerBackSmall;
    std::optional<engine::Sprite> userSigned;
    std::optional<engine::Sprite> userUnsigned;
};

// The component on the menu's root object: the menu's state machine, the sign-in logic it
// starts, and Tab navigation between the controls while it is open.
class Options : public engine::Component, public SignInReceiver {
public:
    enum class MenuState : std::int32_t { Closed = 0, Menu = 1, User = 2, Sound = 3, Comfort = 4 };

    // The one live menu, or null.
    static Options* Instance();
    MenuState State() const { return state; }

    OptionsConfig config;
    std::unique_ptr<Services> services;
    engine::Ref<Opener> opener;
    engine::Ref<Menu> menu;
    engine::Ref<User> user;
    engine::Ref<Sound> sound;
    engine::Ref<Comfort> comfort;

    Options();
    ~Options() override;

    void ChangeState(MenuState newState);
    void Ready() override;
    void UserSigned(bool state) override;
    // Accepted for the hosting code's sake; the opener keeps colour 0 and stays visible.
    void OpenerColor(int colorId);
    void OpenerVisible(bool state);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void TabNavigation();
    engine::Color ClosedOpenerColor() const;

    MenuState state = MenuState::Closed;
    engine::Ref<engine::Image> background;
    std::int32_t colorId = 0;
    bool shift = false;
    bool registered = false;
};

}  // namespace Halvorn::Options
