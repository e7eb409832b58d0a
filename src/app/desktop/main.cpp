// The desktop program. The game needs no arguments; the options serve developers and tests.
#include "services_timeouts.h"

#include "bot/autoplay.h"
#include "engine/object.h"
#include "engine/resources.h"
#include "halvorn/core/app_platform.h"
#include "halvorn/network/services_settings.h"
#include "platform/command_line.h"
#include "platform/desktop/device_stores.h"
#include "platform/sdl/desktop_app.h"
#include "scenes/scene_list.h"

#include <SDL.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {
// The assets sit beside the program in the build, wherever it is started from.
std::string AssetFolder() {
    if (char* base = SDL_GetBasePath()) {
        std::string folder = std::string(base) + "assets";
        SDL_free(base);
        if (std::filesystem::is_directory(folder)) return folder;
    }
    return "assets";
}
}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    std::string error;
    auto options = platform::CommandLine::Parse(arguments, &error);
    if (!options) {
        std::fprintf(stderr, "dejiny: %s\n%s\n", error.c_str(), platform::CommandLine::Usage());
        return 2;
    }
    if (options->help) {
        std::printf("%s\n", platform::CommandLine::Usage());
        return 0;
    }
    engine::Resources::SetRoot(AssetFolder());
    // The user's preferences and secrets; nothing is read or written until something asks.
    platform::InstallDeviceStores();

    Scenes::StartOptions start;
    // A settings file named on the command line is relative to where the program was started.
    if (!options->config.empty()) start.configPath = std::filesystem::absolute(options->config).string();
    bool settingsUnreadable = false;
    start.onSettingsUnreadable = [&settingsUnreadable] { settingsUnreadable = true; };

    // Declared before the app, so it outlives the engine that calls it.
    std::optional<Bot::Autoplay> bot;
    if (options->autoplay)
        bot.emplace(Bot::AutoplayOptions{.errorChance = *options->autoplay, .rounds = options->rounds});

    platform::DesktopApp app(*options);
    App::UseServicesTimeouts(app, std::string(Halvorn::Network::ServicesSettings::kAsset));
    Halvorn::Core::AppPlatform::SetExitHandler([&app] { app.RequestQuit(); });
    if (bot) app.SetBeforeFrame([&bot](engine::Engine& engine) { bot->BeforeFrame(engine); });
    const int code = app.Run(Scenes::SceneList(start));
    // A timed run is a script's run: a game that could not start must not look like success.
    if (code == 0 && settingsUnreadable && options->seconds) return 1;
    return code;
}
