// The web build's program: the game inside its hosting page. The page passes the options the
// desktop program takes (its URL query turned into arguments) and answers through DejinyPage.
#include "start_up.h"
#include "web/page_decks.h"

#include "bot/autoplay.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "game/round_narration.h"
#include "game/scene_names.h"
#include "halvorn/core/integrative_container.h"
#include "halvorn/core/pomvik.h"
#include "platform/command_line.h"
#include "platform/sdl/desktop_app.h"
#include "platform/web/web_host.h"
#include "platform/web/web_page.h"
#include "scenes/scene_list.h"

#include <SDL.h>

#include <optional>
#include <string>
#include <utility>

namespace {
// The first download's files are mounted here (the build's --preload-file).
constexpr const char* kAssetRoot = "/assets";
}  // namespace

int main(int argc, char** argv) {
    auto options = App::ReadCommandLine(argc, argv);
    if (!options) return App::kBadArguments;
    // A page has no terminal to take a picture for, nor folders to record into.
    options->headless = false;
    options->screenshot.clear();
    options->record.clear();
    // Keys go to the game only while its canvas has the focus: the page's own fields (the contest
    // form) must get theirs. SDL would otherwise take every key of the whole window.
    SDL_SetHint(SDL_HINT_EMSCRIPTEN_KEYBOARD_ELEMENT, "#canvas");

    // The bot lives as long as the page: the host keeps the app that calls it.
    static std::optional<Bot::Autoplay> bot;
    auto app = App::StartUp(*options, kAssetRoot, bot);
    // A teacher's own decks: the page has written them into this folder before main().
    App::Web::UsePageDecks();
    // The contest form is the page's: one call of DejinyPage.showContestForm.
    Halvorn::Core::IntegrativeContainer::SetPageRequest([](int score) { platform::web::PageShowContestForm(score); });
    // What the round does, in words, for the page's live region (a screen reader reads it out).
    RoundNarration::SetListener([](const std::string& line) { platform::web::PageSay(line); });

    platform::web::HostOptions host;
    host.rootListens = [](engine::Engine& engine) {
        engine::GameObject* root = engine.FindObject(names::ApplicationRoot);
        return root && root->GetComponent<Halvorn::Core::Pomvik>() != nullptr &&
               Halvorn::Core::Pomvik::Instance() == root->GetComponent<Halvorn::Core::Pomvik>();
    };
    host.packUrl = platform::web::PageFileUrl(host.packUrl);
    host.streamUrl = platform::web::PageFileUrl(host.streamUrl);
    Scenes::StartOptions start;
    return platform::web::RunInBrowser(std::move(app), Scenes::SceneList(start), std::move(host));
}
