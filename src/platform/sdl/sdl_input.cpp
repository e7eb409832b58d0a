#include "platform/sdl/sdl_input.h"

#include "engine/input.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>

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
        case SDLK_HOME:
            return Key::Home;
        case SDLK_END:
            return Key::End;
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
        case SDL_KEYUP: {
            const std::optional<engine::Key> k = KeyOf(event.key.keysym.sym);
            if (!k) return true;
            // A held key repeats for a text field (holding Backspace erases a word), never as
            // another press of a game key.
            if (event.key.repeat) {
                if (event.type == SDL_KEYDOWN) input.KeyRepeat(*k);
                return true;
            }
            input.Key(*k, event.type == SDL_KEYDOWN);
            return true;
        }
        case SDL_TEXTINPUT:
            // The buffer is fixed-size and NUL-terminated; never read past it.
            input.TextInput(std::string(event.text.text, strnlen(event.text.text, sizeof event.text.text)));
            return true;
        case SDL_TEXTEDITING:
            input.TextComposition(std::string(event.edit.text, strnlen(event.edit.text, sizeof event.edit.text)),
                                  event.edit.start);
            return true;
        default:
            return false;
    }
}

void SdlInput::SyncTextInput(const engine::InputState& input) {
    const bool wanted = input.TextInputActive();
    if (wanted) {
        if (const std::optional<engine::Rect> area = input.TextInputArea()) {
            // Screen pixels, origin bottom-left, to window points, origin top-left.
            SDL_Rect r;
            r.x = int(area->x / scale_);
            r.y = int((float(screenHeight_) - (area->y + area->height)) / scale_);
            r.w = std::max(1, int(area->width / scale_));
            r.h = std::max(1, int(area->height / scale_));
            if (!lastArea_ || lastArea_->x != r.x || lastArea_->y != r.y || lastArea_->w != r.w ||
                lastArea_->h != r.h) {
                SDL_SetTextInputRect(&r);
                lastArea_ = r;
            }
        }
    }
    // SDL starts with text input on for desktop windows; what counts is whether a field edits.
    if (wanted != (SDL_IsTextInputActive() == SDL_TRUE)) {
        if (wanted) {
            SDL_StartTextInput();
        } else {
            SDL_StopTextInput();
            lastArea_.reset();
        }
    }
}

}  // namespace platform
