// The desktop program. The game needs no arguments; the options serve developers and tests.
#include "check_deck.h"
#include "start_up.h"

#include "bot/autoplay.h"
#include "engine/log.h"
#include "engine/speech.h"
#include "game/deck_catalog.h"
#include "halvorn/core/app_platform.h"
#include "platform/command_line.h"
#include "platform/desktop/espeak_voice.h"
#include "platform/sdl/desktop_app.h"
#include "scenes/scene_list.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace {
// Where the assets are: the folder DEJINY_ASSETS names, else beside the program in the build
// (wherever it is started from), else where an installation puts them (<prefix>/share/dejiny beside
// <prefix>/bin), else ./assets. A DEJINY_ASSETS that is no folder is an error, not a quiet fallback.
std::optional<std::string> AssetFolder() {
    std::error_code error;
    if (const char* named = std::getenv("DEJINY_ASSETS"); named && *named) {
        if (std::filesystem::is_directory(named, error)) return std::string(named);
        std::fprintf(stderr, "dejiny: DEJINY_ASSETS=%s není složka s daty hry\n", named);
        return std::nullopt;
    }
    if (char* base = SDL_GetBasePath()) {
        const std::filesystem::path program(base);
        SDL_free(base);
        for (const auto& folder : {program / "assets", program / ".." / "share" / "dejiny"}) {
            if (std::filesystem::is_directory(folder, error)) return folder.lexically_normal().string();
        }
    }
    return std::string("assets");
}
}  // namespace

int main(int argc, char** argv) {
    auto options = App::ReadCommandLine(argc, argv);
    if (!options) return App::kBadArguments;
    if (options->help) {
        std::printf("%s\n", platform::CommandLine::Usage());
        return 0;
    }
    if (!options->checkDeck.empty()) return App::CheckDeckFile(options->checkDeck, stdout);
    DeckCatalog::SetUserFolder(App::UserDecksFolder());
    if (!options->deck.empty()) {
        // A deck asked for by name that cannot be played is said now, not swapped for another unseen.
        const std::string why = App::WhyDeckFileCannotBePlayed(options->deck);
        if (!why.empty()) {
            std::fprintf(stderr, "dejiny: balíček %s nejde hrát: %s\n", options->deck.c_str(), why.c_str());
            return 1;
        }
    }

    const auto assets = AssetFolder();
    if (!assets) return 1;

    // Declared before the app, so it outlives the engine that calls it.
    std::optional<Bot::Autoplay> bot;
    auto app = App::StartUp(*options, *assets, bot);
    // A teacher's cards are read aloud by the synthesiser; without it, only the shipped cards.
    std::string noVoice;
    if (auto voice = platform::EspeakVoice::Open("", noVoice))
        engine::Speech::SetVoice(std::move(voice));
    else
        engine::Debug::LogWarning("Reading a teacher's cards aloud is off: " + noVoice);

    Scenes::StartOptions start;
    // A settings file named on the command line is relative to where the program was started.
    if (!options->config.empty()) start.configPath = std::filesystem::absolute(options->config).string();
    bool settingsUnreadable = false;
    start.onSettingsUnreadable = [&settingsUnreadable] { settingsUnreadable = true; };

    Halvorn::Core::AppPlatform::SetExitHandler([&app = *app] { app.RequestQuit(); });
    const int code = app->Run(Scenes::SceneList(start));
    // A timed run is a script's run: a game that could not start must not look like success.
    if (code == 0 && settingsUnreadable && options->seconds) return 1;
    return code;
}
