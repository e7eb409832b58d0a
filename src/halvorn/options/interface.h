#pragma once
// The menu module's records beside the menu's own logic: its palette, its four sprites, and
// lookups of a menu's parts by their places under the menu object, for code that dresses a menu
// without holding links to its parts.
#include "engine/math.h"
#include "engine/object.h"
#include "engine/render/texture.h"

#include <optional>

namespace engine {
class Image;
class InputField;
class Text;
}  // namespace engine

namespace Halvorn::Options {

struct Colors {
    engine::Color menuForegroundClosed{1, 1, 1, 1};
    engine::Color menuForegroundOpened{0, 0, 0, 1};
    engine::Color formInputPlaceholderDefault{0.6509434f, 0.6509434f, 0.6509434f, 1};
    engine::Color formInputPlaceholderWarning{1, 0, 0.3953943f, 1};
    engine::Color buttonEnabled{1, 1, 1, 1};
    engine::Color buttonDisabled{0.5f, 0.5f, 0.5f, 1};
    engine::Color menuBackground{0.4588236f, 0.7098039f, 0.654902f, 1};
};

struct Sprites {
    std::optional<engine::Sprite> menuOpen;
    std::optional<engine::Sprite> menuClose;
    std::optional<engine::Sprite> avatarSigned;
    std::optional<engine::Sprite> avatarUnsigned;
};

// Each part is empty where the menu object has nothing at that place (or nothing of that kind).
class Interface {
public:
    struct Parts {
        engine::Ref<engine::GameObject> background;
        engine::Ref<engine::Image> backgroundImage;
        engine::Ref<engine::GameObject> menuBody;
        engine::Ref<engine::Image> menuButtonImage;
        engine::Ref<engine::Image> avatarImage;
        engine::Ref<engine::Text> menuUserText;
        engine::Ref<engine::GameObject> loginForm;
        engine::Ref<engine::InputField> loginUserInput;
        engine::Ref<engine::InputField> loginPasswordInput;
        engine::Ref<engine::Text> loginButtonText;
        engine::Ref<engine::GameObject> logoutForm;
        engine::Ref<engine::Text> logoutUserText;
        engine::Ref<engine::GameObject> console;
        engine::Ref<engine::Text> consoleText;
    };

    // Runs every lookup below into one record.
    static Parts InitComponents(engine::GameObject& settingsMenu);
    static void InitMenu(engine::GameObject& settingsMenu, Parts& parts);
    static void InitForms(engine::GameObject& settingsMenu, Parts& parts);
    // Also empties the console's text.
    static void InitConsole(engine::GameObject& settingsMenu, Parts& parts);
    static void InitBackground(engine::GameObject& settingsMenu, Parts& parts);
};

}  // namespace Halvorn::Options
