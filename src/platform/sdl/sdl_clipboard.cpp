#include "platform/sdl/sdl_clipboard.h"

#include "engine/log.h"

#include <SDL.h>

namespace platform {

bool SdlWriteClipboard(const std::string& text) {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        engine::Debug::LogWarning("The clipboard needs a window; nothing was copied");
        return false;
    }
    if (SDL_SetClipboardText(text.c_str()) != 0) {
        engine::Debug::LogWarning(std::string("The clipboard refused the text: ") + SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace platform
