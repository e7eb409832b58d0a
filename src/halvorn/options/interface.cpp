#include "halvorn/options/interface.h"

#include "engine/ui/graphic.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"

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
}  // namespace

Interface::Parts Interface::InitComponents(engine::GameObject& settingsMenu) {
    Parts parts;
    InitMenu(settingsMenu, parts);
    InitForms(settingsMenu, parts);
    InitConsole(settingsMenu, parts);
    InitBackground(settingsMenu, parts);
    return parts;
}

void Interface::InitMenu(engine::GameObject& settingsMenu, Parts& parts) {
    engine::GameObject* body = Child(&settingsMenu, 1);
    parts.menuBody = body;
    parts.menuButtonImage = On<engine::Image>(Child(body, 0));
    parts.avatarImage = On<engine::Image>(Child(body, 1));
    parts.menuUserText = On<engine::Text>(Child(body, 2));
}

void Interface::InitForms(engine::GameObject& settingsMenu, Parts& parts) {
    engine::GameObject* login = Child(&settingsMenu, 2);
    parts.loginForm = login;
    parts.loginUserInput = On<engine::InputField>(Child(login, 3));
    parts.loginPasswordInput = On<engine::InputField>(Child(login, 4));
    parts.loginButtonText = On<engine::Text>(Child(Child(login, 5), 0));
    engine::GameObject* logout = Child(&settingsMenu, 3);
    parts.logoutForm = logout;
    parts.logoutUserText = On<engine::Text>(Child(logout, 2));
}

void Interface::InitConsole(engine::GameObject& settingsMenu, Parts& parts) {
    engine::GameObject* console = Child(&settingsMenu, 4);
    parts.console = console;
    parts.consoleText = On<engine::Text>(console);
    if (engine::Text* text = parts.consoleText.Get()) text->text.clear();
}

void Interface::InitBackground(engine::GameObject& settingsMenu, Parts& parts) {
    engine::GameObject* background = Child(&settingsMenu, 0);
    parts.background = background;
    parts.backgroundImage = On<engine::Image>(background);
}

}  // namespace Halvorn::Options
