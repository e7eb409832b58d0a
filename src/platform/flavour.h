#pragma once
// What each flavour's folder (desktop/, web/) defines for its own, so that the code both share
// names no flavour: the build links one folder, and with it one answer to each of these.
#include "engine/http_transport.h"
#include "platform/http_settings.h"

#include <memory>

namespace platform {

// The user's preferences and secure store, installed for the engine; neither touches the device
// before its first use. The desktop's live in the program's configuration folder (the preferences
// file, and the Secret Service or the encrypted file; in memory, with a warning, where no home
// folder is known); a page's in localStorage and in memory, said in one log line.
void InstallStores();

// The decoders of picture files beyond the PNGs the engine reads itself: the desktop draws SVG
// with librsvg; a page has none (it hands the program PNGs).
void InstallPictureDecoders();

// The clipboard the game copies to (engine::Clipboard): SDL's on the desktop, the page's in a page
// (DejinyPage.copyText, which puts the text there through the browser).
void InstallClipboard();

// The HTTP transport the engine talks through: libcurl on the desktop, the browser's fetch in a page.
std::unique_ptr<engine::HttpTransport> MakeHttpTransport(HttpSettings settings);

}  // namespace platform
