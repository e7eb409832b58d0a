#pragma once
// The system clipboard through SDL: what the desktop's engine::Clipboard writes with.
#include <string>

namespace platform {

// Puts `text` (UTF-8) on the clipboard; false, with SDL's reason in the log, when SDL refused it
// (no video subsystem, as in a headless run, or no clipboard owner on the display).
bool SdlWriteClipboard(const std::string& text);

}  // namespace platform
