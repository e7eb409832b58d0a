#include "game/csv_loader.h"

#include "engine/log.h"
#include "engine/resources.h"
#include "game/app_texts.h"

namespace {

void ReplaceAll(std::string& s, std::string_view from, std::string_view to) {
    for (size_t pos = 0; (pos = s.find(from, pos)) != std::string::npos; pos += to.size())
        s.replace(pos, from.size(), to);
}

std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' || text[i] == '\r') {
            lines.push_back(text.substr(start, i - start));
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            start = i + 1;
        }
    }
    if (start < text.size()) lines.push_back(text.substr(start));
    return lines;
}

}  // namespace

std::optional<std::vector<std::string>> CSVLoader::SplitLine(std::string_view line) {
    std::vector<std::string_view> pieces;
    size_t start = 0;
    for (size_t comma; (comma = line.find(',', start)) != std::string_view::npos; start = comma + 1)
        pieces.push_back(line.substr(start, comma - start));
    pieces.push_back(line.substr(start));

    std::vector<std::string> fields;
    for (size_t i = 0; i < pieces.size(); ++i) {
        const std::string_view piece = pieces[i];
        if (!piece.empty() && piece.front() == '"') {
            // A lone quote opens a field but cannot close it as well.
            size_t j = i;
            auto closes = [&](size_t k) {
                const std::string_view p = pieces[k];
                return !p.empty() && p.back() == '"' && (k != i || p.size() >= 2);
            };
            while (j < pieces.size() && !closes(j)) ++j;
            if (j == pieces.size()) return std::nullopt;
            std::string joined(pieces[i]);
            for (size_t k = i + 1; k <= j; ++k) {
                joined += ',';
                joined += pieces[k];
            }
            std::string field = joined.substr(1, joined.size() - 2);
            ReplaceAll(field, "\\n", "\n");
            ReplaceAll(field, "\"\"", "\"");
            fields.push_back(std::move(field));
            i = j;
        } else {
            std::string field(piece);
            ReplaceAll(field, "\\n", "\n");
            fields.push_back(std::move(field));
        }
    }
    return fields;
}

CSVLoader::Parsed CSVLoader::Parse(std::string_view text) {
    Parsed out;
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    const auto lines = Lines(text);
    for (size_t n = 1; n < lines.size(); ++n) {
        const std::string lineNo = std::to_string(n + 1);
        auto fields = SplitLine(lines[n]);
        if (!fields) {
            out.error = "line " + lineNo + ": a quoted field is not closed before the end of the line";
            out.indexError = true;
            return out;
        }
        if (fields->size() < 5) {
            out.error = "line " + lineNo + " has " + std::to_string(fields->size()) + " field(s); a card needs 5";
            return out;
        }
        if (!AppTexts::ParseYear((*fields)[1])) {
            out.error = "line " + lineNo + ": the year '" + (*fields)[1] + "' is not a whole number";
            return out;
        }
        fields->resize(5);
        out.rows.push_back(std::move(*fields));
    }
    return out;
}

void CSVLoader::Awake() { LoadCSVTexts("karty"); }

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
    for (auto& row : parsed.rows)
        for (size_t c = 0; c < 5; ++c) columns[c].push_back(std::move(row[c]));
    // Hand the columns over without copying them once more on the way.
    auto list = [&](int c) { return std::optional<std::vector<std::string>>(std::move(columns[c])); };
    AppTexts::SetCardsNames(list(0));
    AppTexts::SetCardsValues(list(1));
    AppTexts::SetCardsExplanations(list(3));
    AppTexts::SetCardResources(list(4));
    AppTexts::isLoaded = true;
}
