#include "game/csv_loader.h"

#include "engine/log.h"
#include "engine/resources.h"
#include "game/app_texts.h"
#include "game/card_generator.h"
#include "game/deck_catalog.h"
#include "game/round/deck_csv.h"

std::optional<std::vector<std::string>> CSVLoader::SplitLine(std::string_view line) {
    return RoundModel::SplitDeckLine(line);
}

CSVLoader::Parsed CSVLoader::Parse(std::string_view text) {
    Parsed out;
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    const auto lines = RoundModel::DeckLines(text);
    if (lines.size() > 1) out.rows.reserve(lines.size() - 1);
    for (size_t n = 1; n < lines.size(); ++n) {
        auto lineNo = [n] { return std::to_string(n + 1); };
        auto fields = SplitLine(lines[n]);
        if (!fields) {
            out.error = "line " + lineNo() + ": a quoted field is not closed before the end of the line";
            out.indexError = true;
            return out;
        }
        if (fields->size() < 5) {
            out.error = "line " + lineNo() + " has " + std::to_string(fields->size()) + " field(s); a card needs 5";
            return out;
        }
        if (!AppTexts::ParseYear((*fields)[1])) {
            out.error = "line " + lineNo() + ": the year '" + (*fields)[1] + "' is not a whole number";
            return out;
        }
        fields->resize(5);
        out.rows.push_back(std::move(*fields));
    }
    return out;
}

void CSVLoader::Awake() {
    if (AppTexts::isLoaded) return;
    // The deck the run was started with, or the one chosen on an earlier visit; with neither (or
    // the shipped deck whole) the shipped deck is read as it always has been.
    const DeckChoice choice = DeckCatalog::ChoiceForTheRun();
    if (choice.deckId == "karty" && choice.groups.empty()) {
        LoadCSVTexts("karty");
        AppTexts::noRepeats = choice.noRepeats;
        return;
    }
    DeckCatalog::Apply(choice, CardGenerator::kDefaultHandSize);
}

void CSVLoader::LoadCSVTexts(const std::string& file) {
    if (AppTexts::isLoaded) return;
    const auto text = engine::Resources::LoadText(file);
    if (!text) {
        engine::Debug::LogError("Chyběl textový soubor: karty.csv");
        return;
    }
    // Everything is read and checked before anything is handed over, so a faulty deck leaves
    // no half-filled lists behind.
    Parsed parsed = Parse(*text);
    if (!parsed.error.empty()) {
        if (parsed.indexError) engine::Debug::LogError("Chyba pri nacitani souboru - prekrocen index");
        engine::Debug::LogError("The deck " + file + " cannot be read: " + parsed.error);
        return;
    }
    std::vector<std::string> columns[5];
    for (auto& column : columns) column.reserve(parsed.rows.size());
    for (auto& row : parsed.rows)
        for (size_t c = 0; c < 5; ++c) columns[c].push_back(std::move(row[c]));
    // Hand the columns over without copying them once more on the way.
    auto list = [&](int c) { return std::optional<std::vector<std::string>>(std::move(columns[c])); };
    AppTexts::SetCardsNames(list(0));
    AppTexts::SetCardsValues(list(1));
    AppTexts::SetCardGroups(list(2));
    AppTexts::SetCardsExplanations(list(3));
    AppTexts::SetCardResources(list(4));
    AppTexts::deckId = file;
    AppTexts::isLoaded = true;
}
