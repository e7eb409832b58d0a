#include "web/page_decks.h"

#include "engine/log.h"
#include "game/card_generator.h"
#include "game/deck_catalog.h"
#include "game/deck_panel.h"
#include "game/round/deck.h"
#include "game/round/deck_check.h"

#include <emscripten.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace App::Web {
namespace {

// The JSON the rest of the program reads and writes: one instantiation of the library's templates
// in the download, not a second one ordered by key.
using Json = nlohmann::ordered_json;

// The pictures the page has for a deck, by name: "" for one it could read, else why not.
std::optional<std::map<std::string, std::string>> PageHasPictures(const char* pictures) {
    if (!pictures || !*pictures) return std::nullopt;
    std::map<std::string, std::string> has;
    const Json given = Json::parse(pictures, nullptr, false);
    if (!given.is_object()) return has;
    for (const auto& [name, why] : given.items()) has[name] = why.is_string() ? why.get<std::string>() : std::string();
    return has;
}

// A file name of the folder (no folder of its own, nothing hidden) ending in ".csv".
bool PlainDeckFileName(std::string_view name) {
    return name.size() > 4 && name.size() <= 255 && name.front() != '.' && name.find('/') == std::string_view::npos &&
           name.find('\0') == std::string_view::npos && name.substr(name.size() - 4) == ".csv";
}

}  // namespace

void UsePageDecks() {
    std::error_code failed;
    std::filesystem::create_directories(kPageDecksFolder, failed);
    if (failed) engine::Debug::LogError(std::string("The page's decks folder cannot be made: ") + failed.message());
    DeckCatalog::SetUserFolder(kPageDecksFolder);
}

std::string CheckDeckForPage(std::string_view fileBytes, const char* pictures) {
    RoundModel::DeckCheckOptions options;
    if (std::optional<std::map<std::string, std::string>> has = PageHasPictures(pictures))
        options.checkPicture = [has = std::move(*has)](const std::string& name) -> std::string {
            const auto found = has.find(name);
            if (found == has.end()) return "chybí; vyberte ho spolu se souborem balíčku";
            return found->second;
        };
    const RoundModel::CheckedDeck checked = RoundModel::CheckDeck(fileBytes, options);

    Json answer;
    answer["refusal"] = checked.refusal;
    answer["cards"] = checked.cards.size();
    answer["needed"] = RoundModel::CardsForARound(CardGenerator::kDefaultHandSize);
    answer["era"] = "";
    if (const std::optional<RoundModel::YearRange> years = RoundModel::YearsOf(checked.cards))
        answer["era"] = RoundModel::YearText(years->first) + "–" + RoundModel::YearText(years->last);
    answer["problems"] = Json::array();
    for (const RoundModel::DeckProblem& problem : checked.problems)
        answer["problems"].push_back({{"line", problem.line}, {"message", problem.message}});
    std::vector<std::string> names;
    std::vector<std::pair<std::string, int>> groups;
    for (const RoundModel::CardRecord& card : checked.cards) {
        if (!card.picture.empty() && std::find(names.begin(), names.end(), card.picture) == names.end())
            names.push_back(card.picture);
        auto group = std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.first == card.group; });
        if (group == groups.end())
            groups.emplace_back(card.group, 1);
        else
            ++group->second;
    }
    answer["pictures"] = names;
    answer["groups"] = Json::array();
    for (const auto& [name, cards] : groups) answer["groups"].push_back({{"name", name}, {"cards", cards}});
    // Whatever a file holds, the answer is valid UTF-8 JSON: a byte that is not is replaced.
    return answer.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace App::Web

extern "C" EMSCRIPTEN_KEEPALIVE const char* dejiny_check_deck(const uint8_t* bytes, int length, const char* pictures) {
    // Kept until the next call: ccall reads it as a string before anything else runs.
    static std::string answer;
    const std::string_view file(reinterpret_cast<const char*>(bytes), bytes && length > 0 ? size_t(length) : 0);
    answer = App::Web::CheckDeckForPage(file, pictures);
    return answer.c_str();
}

extern "C" EMSCRIPTEN_KEEPALIVE int dejiny_choose_deck(const char* fileName) {
    if (!fileName || !App::Web::PlainDeckFileName(fileName)) return 0;
    const std::string id = "soubor:" + std::string(App::Web::kPageDecksFolder) + "/" + fileName;
    if (!DeckCatalog::Find(id)) return 0;
    DeckChoice choice = DeckChoice::FromPreferences();
    choice.deckId = id;
    choice.groups.clear();
    // Kept for the next visit (a store that refuses says so in the log), and dealt from the next
    // round on, also in a run whose first round has already been dealt.
    choice.Save();
    engine::Debug::Log("The page chose the deck " + id);
    if (!DeckCatalog::Apply(choice, CardGenerator::kDefaultHandSize)) return 0;
    DeckPanel::SetApplied(choice);
    return 1;
}
