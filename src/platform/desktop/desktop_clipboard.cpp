#include "engine/clipboard.h"
#include "platform/flavour.h"
#include "platform/sdl/sdl_clipboard.h"

namespace platform {

void InstallClipboard() { engine::Clipboard::SetWriter(SdlWriteClipboard); }

}  // namespace platform
