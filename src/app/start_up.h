#pragma once
// What the desktop program and the web page's program both do before their first frame, in the
// one order they take it: the options from the arguments, then the asset root, the user's stores,
// the autoplay bot, and the app with the services' time-outs and the bot's hook. What only one
// flavour has stays in its main: the desktop's help, settings file and exit, the page's host.
#include "bot/autoplay.h"
#include "platform/command_line.h"
#include "platform/sdl/desktop_app.h"

#include <memory>
#include <optional>
#include <string>

namespace App {

// The exit code of a program whose arguments cannot be followed.
inline constexpr int kBadArguments = 2;

// The desktop's folder of a teacher's decks: $XDG_DATA_HOME/dejiny/decks, else
// ~/.local/share/dejiny/decks; empty when neither is known. It need not exist.
std::string UserDecksFolder();

// The options the arguments ask for. Nothing when they cannot be followed: why, and the usage,
// have then been said on the terminal, and the program ends with kBadArguments.
std::optional<platform::CommandLine> ReadCommandLine(int argc, char** argv);

// The app for `options`, ready to open, its assets read from `assetRoot`, the flavour's stores
// installed (platform/flavour.h). With --autoplay the bot is made in `bot`, which must
// outlive the app's frames (the caller decides how: a program's local, or a page's static), and
// plays before each frame.
std::unique_ptr<platform::DesktopApp> StartUp(const platform::CommandLine& options, std::string assetRoot,
                                              std::optional<Bot::Autoplay>& bot);

}  // namespace App
