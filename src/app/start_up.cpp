#include "start_up.h"

#include "engine/resources.h"
#include "game/class_teams.h"
#include "game/deck_catalog.h"
#include "halvorn/network/services_settings.h"
#include "platform/flavour.h"
#include "services_timeouts.h"

#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

namespace App {

static_assert(platform::CommandLine::kMaxTeams == ClassTeams::kMaxTeams, "the option and the game allow as many teams");

std::string UserDecksFolder() {
    // A relative XDG_DATA_HOME is to be ignored, as the base directory rules say.
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && data[0] == '/')
        return std::string(data) + "/dejiny/decks";
    if (const char* home = std::getenv("HOME"); home && home[0] == '/')
        return std::string(home) + "/.local/share/dejiny/decks";
    return {};
}

std::optional<platform::CommandLine> ReadCommandLine(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    std::string error;
    auto options = platform::CommandLine::Parse(arguments, &error);
    if (!options) std::fprintf(stderr, "dejiny: %s\n%s\n", error.c_str(), platform::CommandLine::Usage());
    return options;
}

std::unique_ptr<platform::DesktopApp> StartUp(const platform::CommandLine& options, std::string assetRoot,
                                              std::optional<Bot::Autoplay>& bot) {
    engine::Resources::SetRoot(std::move(assetRoot));
    platform::InstallStores();
    platform::InstallPictureDecoders();
    platform::InstallClipboard();
    if (!options.deck.empty()) DeckCatalog::SetCommandLineDeck(options.deck);
    if (options.teams) ClassTeams::SetForTheRun(*options.teams);
    if (options.autoplay) {
        using With = platform::CommandLine::AutoplayWith;
        const Bot::PlayWith with = options.autoplayWith == With::Keys   ? Bot::PlayWith::Keyboard
                                   : options.autoplayWith == With::Taps ? Bot::PlayWith::Taps
                                                                        : Bot::PlayWith::Pointer;
        bot.emplace(Bot::AutoplayOptions{.errorChance = *options.autoplay, .rounds = options.rounds, .playWith = with});
    }

    auto app = std::make_unique<platform::DesktopApp>(options);
    UseServicesTimeouts(*app, std::string(Halvorn::Network::ServicesSettings::kAsset));
    if (bot) app->SetBeforeFrame([&bot](engine::Engine& engine) { bot->BeforeFrame(engine); });
    return app;
}

}  // namespace App
