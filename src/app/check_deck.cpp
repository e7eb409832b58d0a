#include "check_deck.h"

#include "game/card_generator.h"
#include "game/deck_catalog.h"
#include "platform/flavour.h"

#include <string_view>

namespace App {

int CheckDeckFile(const std::string& path, std::FILE* out) {
    platform::InstallPictureDecoders();
    const DeckEntry deck = DeckCatalog::ReadFile(path);
    for (const RoundModel::DeckProblem& problem : deck.checked.problems) {
        // The file and line lead, as a compiler's messages do, so that an editor can jump there.
        std::string_view text = problem.message;
        const std::string prefix = "řádek " + std::to_string(problem.line) + ": ";
        if (text.substr(0, prefix.size()) == prefix) text.remove_prefix(prefix.size());
        std::fprintf(out, "%s:%d: %.*s\n", path.c_str(), problem.line, int(text.size()), text.data());
    }
    const std::string why = DeckCatalog::WhyNotPlayable(deck, {}, CardGenerator::kDefaultHandSize);
    if (!why.empty()) std::fprintf(out, "%s: %s\n", path.c_str(), why.c_str());
    std::fprintf(out, "Hratelných karet: %zu, vynechaných řádků: %zu\n", deck.checked.cards.size(),
                 deck.checked.problems.size());
    return why.empty() ? 0 : 1;
}

std::string WhyDeckFileCannotBePlayed(const std::string& path) {
    platform::InstallPictureDecoders();
    return DeckCatalog::WhyNotPlayable(DeckCatalog::ReadFile(path), {}, CardGenerator::kDefaultHandSize);
}

}  // namespace App
