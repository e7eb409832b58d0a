// The web build's program: the game inside its hosting page. The page passes the options the
// desktop program takes (its URL query turned into arguments) and answers through DejinyPage.
#include "services_timeouts.h"

#include "bot/autoplay.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "engine/resources.h"
#include "game/scene_names.h"
#include "halvorn/core/app_platform.h"
#include "halvorn/core/integrative_container.h"
#include "halvorn/core/pomvik.h"
#include "halvorn/network/services_settings.h"
#include "platform/command_line.h"
#include "platform/sdl/desktop_app.h"
#include "platform/web/web_host.h"
#include "platform/web/web_page.h"
#include "platform/web/web_stores.h"
#include "scenes/scene_list.h"

#include <SDL.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {
// The first download's files are mounted here (the build's --preload-file).
constexpr const char* kAssetRoot = "/assets";
}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    std::string error;
    auto options = platform::CommandLine::Parse(arguments, &error);
    if (!options) {
        std::fprintf(stderr, "dejiny: %s\n%s\n", error.c_str(), platform::CommandLine::Usage());
        return 2;
    }
    // A page has no terminal to take a picture for, nor folders to record into.
    options->headless = false;
    options->screenshot.clear();
    options->record.clear();
    // Keys go to the game only while its canvas has the focus: the page's own fields (the contest
    // form) must get theirs. SDL would otherwise take every key of the whole window.
    SDL_SetHint(SDL_HINT_EMSCRIPTEN_KEYBOARD_ELEMENT, "#canvas");
    engine::Resources::SetRoot(kAssetRoot);
    platform::InstallWebStores();

    // The bot lives as long as the page: the host keeps the app that calls it.
    static std::optional<Bot::Autoplay> bot;
    if (options->autoplay)
        bot.emplace(Bot::AutoplayOptions{.errorChance = *options->autoplay, .rounds = options->rounds});

    auto app = std::make_unique<platform::DesktopApp>(*options);
    App::UseServicesTimeouts(*app, std::string(Halvorn::Network::ServicesSettings::kAsset));
    // The contest form is the page's: one call of DejinyPage.showContestForm.
    Halvorn::Core::IntegrativeContainer::SetPageRequest([](int score) { platform::web::PageShowContestForm(score); });
    if (bot) app->SetBeforeFrame([](engine::Engine& engine) { bot->BeforeFrame(engine); });

    platform::web::HostOptions host;
    host.rootListens = [](engine::Engine& engine) {
        engine::GameObject* root = engine.FindObject(names::ApplicationRoot);
        return root && root->GetComponent<Halvorn::Core::Pomvik>() != nullptr &&
               Halvorn::Core::Pomvik::Instance() == root->GetComponent<Halvorn::Core::Pomvik>();
    };
    Scenes::StartOptions start;
    return platform::web::RunInBrowser(std::move(app), Scenes::SceneList(start), std::move(host));
}
