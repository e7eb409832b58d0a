#include "start_up.h"

#include "engine/resources.h"
#include "halvorn/network/services_settings.h"
#include "platform/flavour.h"
#include "services_timeouts.h"

#include <cstdio>
#include <utility>
#include <vector>

namespace App {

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
    if (options.autoplay) bot.emplace(Bot::AutoplayOptions{.errorChance = *options.autoplay, .rounds = options.rounds});

    auto app = std::make_unique<platform::DesktopApp>(options);
    UseServicesTimeouts(*app, std::string(Halvorn::Network::ServicesSettings::kAsset));
    if (bot) app->SetBeforeFrame([&bot](engine::Engine& engine) { bot->BeforeFrame(engine); });
    return app;
}

}  // namespace App
