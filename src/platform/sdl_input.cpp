#include "platform/sdl_input.h"

#include "engine/input.h"

#include <optional>

namespace platform {
namespace {
std::optional<engine::Key> KeyOf(SDL_Keycode code) {
    using engine::Key;
    if (code >= SDLK_a && code <= SDLK_z) return Key(int(Key::A) + (code - SDLK_a));
    if (code >= SDLK_0 && code <= SDLK_9) return Key(int(Key::Alpha0) + (code - SDLK_0));
    if (code >= SDLK_F1 && code <= SDLK_F12) return Key(int(Key::F1) + (code - SDLK_F1));
    switch (code) {
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_RETURN:
            return Key::Return;
        case SDLK_KP_ENTER:
            return Key::Return;
        case SDLK_ESCAPE:
            return Key::Escape;
        case SDLK_AC_BACK:
            return Key::Escape;  // a phone's back key
        case SDLK_TAB:
            return Key::Tab;
        case SDLK_BACKSPACE:
            return Key::Backspace;
        case SDLK_DELETE:
            return Key::Delete;
        case SDLK_UP:
            return Key::UpArrow;
        case SDLK_DOWN:
            return Key::DownArrow;
        case SDLK_LEFT:
            return Key::LeftArrow;
        case SDLK_RIGHT:
            return Key::RightArrow;
        case SDLK_LSHIFT:
            return Key::LeftShift;
        case SDLK_RSHIFT:
            return Key::RightShift;
        case SDLK_LCTRL:
            return Key::LeftControl;
        case SDLK_RCTRL:
            return Key::RightControl;
        default:
            return std::nullopt;
    }
}

int ButtonOf(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}
}  // namespace

void SdlInput::SetGeometry(int screenHeightPixels, float pixelScale) {
    screenHeight_ = screenHeightPixels;
    scale_ = pixelScale > 0 ? pixelScale : 1.0f;
}

bool SdlInput::Feed(const SDL_Event& event, engine::InputState& input) const {
    auto toScreen = [&](float x, float y) { return engine::Vector2(x * scale_, float(screenHeight_) - y * scale_); };
    switch (event.type) {
        case SDL_MOUSEMOTION:
            // Touches arrive as touch events too; their synthetic mouse copies would count twice.
            if (event.motion.which == SDL_TOUCH_MOUSEID) return true;
            input.MouseMove(toScreen(float(event.motion.x), float(event.motion.y)));
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.which == SDL_TOUCH_MOUSEID) return true;
            input.MouseMove(toScreen(float(event.button.x), float(event.button.y)));
            const int b = ButtonOf(event.button.button);
            if (b >= 0) input.MouseButton(b, event.type == SDL_MOUSEBUTTONDOWN);
            return true;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Touch coordinates are fractions of the window.
            int windowW = 0, windowH = 0;
            if (SDL_Window* window = SDL_GetWindowFromID(event.tfinger.windowID))
                SDL_GetWindowSize(window, &windowW, &windowH);
            const engine::Vector2 p = toScreen(event.tfinger.x * float(windowW), event.tfinger.y * float(windowH));
            const engine::TouchPhase phase = event.type == SDL_FINGERDOWN ? engine::TouchPhase::Began
                                             : event.type == SDL_FINGERUP ? engine::TouchPhase::Ended
                                                                          : engine::TouchPhase::Moved;
            input.TouchEvent(int(event.tfinger.fingerId), phase, p);
            return true;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (event.key.repeat) return true;
            if (auto k = KeyOf(event.key.keysym.sym)) input.Key(*k, event.type == SDL_KEYDOWN);
            return true;
        case SDL_TEXTINPUT:
            input.TextInput(event.text.text);
            return true;
        default:
            return false;
    }
}

}  // namespace platform
