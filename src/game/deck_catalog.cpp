#include "game/deck_catalog.h"

#include "engine/log.h"
#include "engine/render/picture_file.h"
#include "engine/render/texture.h"
#include "engine/resources.h"
#include "engine/run_state.h"
#include "engine/stores.h"
#include "game/app_texts.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

struct ShippedDeck {
    const char* id;
    const char* name;
    const char* asset;
    const char* picturePrefix;
};

constexpr ShippedDeck kShipped[] = {
    {"karty", "Od roku 1900 po dnešek", "karty", "art/cards/card_"},
    {"ceske-zeme", "České země do roku 1900", "ceske_zeme", "art/cards_cz/card_"},
};
constexpr const char* kDefaultDeck = "karty";
constexpr const char* kFilePrefix = "soubor:";
// A folder with more decks than this is read only this far, in the order of their names: no
// class picks from more, and a folder full of files must not stall the list.
constexpr size_t kMaxFolderDecks = 200;

constexpr const char* kKeyDeck = "deck.id";
constexpr const char* kKeyGroups = "deck.groups";
constexpr const char* kKeyNoRepeats = "deck.noRepeats";

std::string& UserFolderValue() {
    static std::string folder;
    return folder;
}
std::string& CommandLineDeckValue() {
    static std::string path;
    return path;
}

std::string ThreeDigits(int n) {
    std::string number = std::to_string(n);
    if (number.size() < 3) number.insert(0, 3 - number.size(), '0');
    return number;
}

std::string Lowered(std::string text) {
    for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

bool IsCsvName(const fs::path& path) {
    const std::string name = path.filename().string();
    return name.size() > 4 && Lowered(name.substr(name.size() - 4)) == ".csv" && name.front() != '.';
}

// The folder a path lies in, resolved; empty when it cannot be.
fs::path ResolvedFolder(const fs::path& folder) {
    std::error_code ec;
    fs::path resolved = fs::weakly_canonical(folder, ec);
    return ec ? fs::path() : resolved;
}

// Whether `path` (a file named in `folder`) resolves to a regular file in that folder itself, so
// that a link cannot carry a deck, or a deck's picture, in from elsewhere. The reason in Czech
// when it does not.
std::string WhyNotAFileIn(const fs::path& path, const fs::path& resolvedFolder) {
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(path, ec);
    if (ec || !fs::exists(status)) return "soubor vedle balíčku není";
    if (fs::is_symlink(status)) {
        const fs::path target = fs::weakly_canonical(path, ec);
        if (ec || target.parent_path() != resolvedFolder) return "je to odkaz na soubor mimo složku balíčku";
    }
    if (!fs::is_regular_file(path, ec) || ec) return "není to obyčejný soubor";
    return {};
}

std::string PictureFaultText(engine::PictureFault fault, engine::PictureFormat format) {
    switch (fault) {
        case engine::PictureFault::None:
            return {};
        case engine::PictureFault::TooLarge:
            return "obrázek je příliš velký (nejvýš 8 MB a " + std::to_string(engine::Textures::kMaxPictureSide) +
                   " bodů na stranu)";
        case engine::PictureFault::NoSvgSupport:
            return "obrázky SVG tu hra neumí ukázat; uložte jej jako PNG";
        case engine::PictureFault::NotAPicture:
            break;
    }
    return format == engine::PictureFormat::Png ? "soubor nejde přečíst jako obrázek PNG"
                                                : "soubor nejde přečíst jako obrázek SVG";
}

// Whether a picture beside a deck file can be shown; why not, in Czech.
std::string CheckPictureBeside(const fs::path& folder, const std::string& name) {
    const fs::path path = folder / name;
    if (std::string why = WhyNotAFileIn(path, folder); !why.empty()) return why;
    const std::optional<engine::PictureFormat> format = engine::PictureFiles::FormatOf(name);
    if (!format) return "obrázek musí být PNG nebo SVG";
    std::error_code ec;
    const auto size = fs::file_size(path, ec);
    if (ec) return "soubor nejde přečíst";
    if (size > engine::PictureFiles::kMaxFileBytes) return PictureFaultText(engine::PictureFault::TooLarge, *format);
    const std::optional<std::string> bytes =
        engine::Resources::ReadFile(path.string(), engine::PictureFiles::kMaxFileBytes + 1);
    if (!bytes) return "soubor nejde přečíst";
    return PictureFaultText(engine::PictureFiles::Probe(*bytes, *format).fault, *format);
}

void Describe(DeckEntry& entry) {
    const RoundModel::Deck& cards = entry.checked.cards;
    for (const RoundModel::CardRecord& card : cards) {
        auto found = std::find_if(entry.groups.begin(), entry.groups.end(),
                                  [&](const DeckGroup& group) { return group.name == card.group; });
        if (found == entry.groups.end())
            entry.groups.push_back({card.group, 1});
        else
            ++found->cards;
    }
    if (const std::optional<RoundModel::YearRange> years = RoundModel::YearsOf(cards))
        entry.era = RoundModel::YearText(years->first) + "–" + RoundModel::YearText(years->last);
    if (!cards.empty()) entry.samplePicture = cards.front().picture;
}

std::optional<DeckEntry> ShippedEntry(const ShippedDeck& shipped) {
    const std::optional<std::string> text = engine::Resources::LoadText(shipped.asset);
    if (!text) return std::nullopt;  // a deck this build does not carry
    DeckEntry entry;
    entry.id = shipped.id;
    entry.name = shipped.name;
    entry.shipped = true;
    entry.file = shipped.asset;
    entry.picturePrefix = shipped.picturePrefix;
    entry.checked = RoundModel::CheckDeck(*text);
    // The shipped art is numbered by the card's place in the file, the header being line 1.
    for (size_t i = 0; i < entry.checked.cards.size(); ++i)
        entry.checked.cards[i].picture = entry.picturePrefix + ThreeDigits(entry.checked.lines[i] - 2);
    if (!entry.checked.problems.empty() || !entry.checked.refusal.empty())
        engine::Debug::LogError(
            "Balíček " + entry.file + " má chyby: " +
            (entry.checked.refusal.empty() ? entry.checked.problems.front().message : entry.checked.refusal));
    Describe(entry);
    return entry;
}

// A deck file by its path, its pictures looked for beside it.
DeckEntry FileEntry(const fs::path& path) {
    DeckEntry entry;
    entry.id = kFilePrefix + path.string();
    entry.name = path.stem().string();
    entry.file = path.string();
    std::error_code ec;
    if (!fs::is_regular_file(path, ec) || ec) {
        entry.checked.refusal = "Soubor " + path.filename().string() + " nejde otevřít.";
        return entry;
    }
    const auto size = fs::file_size(path, ec);
    if (!ec && size > RoundModel::kMaxDeckBytes) {
        entry.checked.refusal = "Soubor je větší než 1 MB: tak velký balíček hra nepřijme.";
        return entry;
    }
    const std::optional<std::string> bytes = engine::Resources::ReadFile(path.string(), RoundModel::kMaxDeckBytes + 1);
    if (!bytes) {
        entry.checked.refusal = "Soubor " + path.filename().string() + " nejde přečíst.";
        return entry;
    }
    const fs::path folder = ResolvedFolder(path.parent_path().empty() ? fs::path(".") : path.parent_path());
    RoundModel::DeckCheckOptions options;
    options.checkPicture = [&](const std::string& name) { return CheckPictureBeside(folder, name); };
    entry.checked = RoundModel::CheckDeck(*bytes, options);
    for (RoundModel::CardRecord& card : entry.checked.cards)
        if (!card.picture.empty()) card.picture = (folder / card.picture).string();
    Describe(entry);
    return entry;
}

// The deck files of the user's folder, sorted by name; links out of the folder and anything that
// is not a regular file left out.
std::vector<fs::path> FolderDecks() {
    std::vector<fs::path> found;
    const std::string& folderText = UserFolderValue();
    if (folderText.empty()) return found;
    std::error_code ec;
    if (!fs::is_directory(folderText, ec)) return found;
    const fs::path folder = ResolvedFolder(folderText);
    if (folder.empty()) return found;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path& path = it->path();
        if (!IsCsvName(path)) continue;
        if (std::string why = WhyNotAFileIn(path, folder); !why.empty()) {
            engine::Debug::LogWarning("Balíček " + path.filename().string() + " vynechán: " + why);
            continue;
        }
        found.push_back(path);
    }
    std::sort(found.begin(), found.end());
    if (found.size() > kMaxFolderDecks) {
        engine::Debug::LogWarning("Ve složce s balíčky je " + std::to_string(found.size()) +
                                  " souborů; ukazuje se prvních " + std::to_string(kMaxFolderDecks));
        found.resize(kMaxFolderDecks);
    }
    return found;
}

fs::path CommandLineDeckPath() {
    const std::string& path = CommandLineDeckValue();
    if (path.empty()) return {};
    std::error_code ec;
    fs::path absolute = fs::absolute(path, ec);
    return ec ? fs::path(path) : absolute.lexically_normal();
}

bool SameFile(const fs::path& a, const fs::path& b) {
    std::error_code ec;
    return fs::equivalent(a, b, ec) && !ec;
}

std::string Joined(const std::vector<std::string>& groups) {
    std::string out;
    for (size_t i = 0; i < groups.size(); ++i) out += (i ? "\n" : "") + groups[i];
    return out;
}

std::vector<std::string> Split(const std::string& text) {
    std::vector<std::string> out;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        if (end > start) out.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

// A run, or a test, starts with no folder and no file of its own.
const bool kRunStateRegistered = engine::RegisterRunState("DeckCatalog", [] {
    UserFolderValue().clear();
    CommandLineDeckValue().clear();
});

}  // namespace

DeckChoice DeckChoice::FromPreferences() {
    DeckChoice choice;
    try {
        engine::Preferences& store = engine::Preferences::Current();
        if (auto id = store.Get(kKeyDeck); id && !id->empty()) choice.deckId = *id;
        if (auto groups = store.Get(kKeyGroups)) choice.groups = Split(*groups);
        if (auto noRepeats = store.Get(kKeyNoRepeats)) choice.noRepeats = *noRepeats != "0";
    } catch (const engine::StoreError& e) {
        engine::Debug::LogError(std::string("The deck choice cannot be read, the shipped deck is played: ") + e.what());
        return {};
    }
    return choice;
}

void DeckChoice::Save() const {
    try {
        engine::Preferences& store = engine::Preferences::Current();
        store.Set(kKeyDeck, deckId);
        store.Set(kKeyGroups, Joined(groups));
        store.Set(kKeyNoRepeats, noRepeats ? "1" : "0");
        store.Save();
    } catch (const engine::StoreError& e) {
        engine::Debug::LogError(std::string("The deck choice cannot be kept for the next start: ") + e.what());
    }
}

void DeckCatalog::SetUserFolder(std::string folder) { UserFolderValue() = std::move(folder); }

const std::string& DeckCatalog::UserFolder() { return UserFolderValue(); }

void DeckCatalog::SetCommandLineDeck(std::string path) { CommandLineDeckValue() = std::move(path); }

namespace {
// The shipped deck a file holds, word for word (`--deck assets/ceske_zeme.csv` from the source
// tree, or the installed copy): that deck plays with its own art, not as a file without pictures.
const ShippedDeck* ShippedDeckIn(const fs::path& path) {
    const std::optional<std::string> bytes = engine::Resources::ReadFile(path.string(), RoundModel::kMaxDeckBytes + 1);
    if (!bytes) return nullptr;
    for (const ShippedDeck& shipped : kShipped)
        if (const std::optional<std::string> text = engine::Resources::LoadText(shipped.asset); text && *text == *bytes)
            return &shipped;
    return nullptr;
}
}  // namespace

DeckChoice DeckCatalog::ChoiceForTheRun() {
    DeckChoice choice = DeckChoice::FromPreferences();
    const fs::path given = CommandLineDeckPath();
    if (!given.empty()) {
        const ShippedDeck* shipped = ShippedDeckIn(given);
        choice.deckId = shipped ? std::string(shipped->id) : kFilePrefix + given.string();
        choice.groups.clear();
    }
    return choice;
}

std::vector<DeckEntry> DeckCatalog::List() {
    std::vector<DeckEntry> decks;
    for (const ShippedDeck& shipped : kShipped)
        if (std::optional<DeckEntry> entry = ShippedEntry(shipped)) decks.push_back(std::move(*entry));
    const std::vector<fs::path> folder = FolderDecks();
    for (const fs::path& path : folder) decks.push_back(FileEntry(path));
    const fs::path given = CommandLineDeckPath();
    if (!given.empty() && !ShippedDeckIn(given) &&
        std::none_of(folder.begin(), folder.end(), [&](const fs::path& p) { return SameFile(p, given); }))
        decks.push_back(FileEntry(given));
    return decks;
}

std::optional<DeckEntry> DeckCatalog::Find(const std::string& id) {
    for (const ShippedDeck& shipped : kShipped)
        if (id == shipped.id) return ShippedEntry(shipped);
    if (id.rfind(kFilePrefix, 0) != 0) return std::nullopt;
    const fs::path path = fs::path(id.substr(std::char_traits<char>::length(kFilePrefix)));
    // Only a deck the list would show: one in the user's folder, or the file given for the run.
    const fs::path given = CommandLineDeckPath();
    if (!given.empty() && SameFile(path, given)) return FileEntry(given);
    for (const fs::path& inFolder : FolderDecks())
        if (inFolder == path || SameFile(inFolder, path)) return FileEntry(inFolder);
    return std::nullopt;
}

std::string DeckCatalog::NameOf(const std::string& id) {
    for (const ShippedDeck& shipped : kShipped)
        if (id == shipped.id) return shipped.name;
    if (id.rfind(kFilePrefix, 0) == 0)
        return fs::path(id.substr(std::char_traits<char>::length(kFilePrefix))).stem().string();
    return id;
}

DeckEntry DeckCatalog::ReadFile(const std::string& path) {
    std::error_code ec;
    fs::path absolute = fs::absolute(path, ec);
    return FileEntry(ec ? fs::path(path) : absolute.lexically_normal());
}

std::string DeckCatalog::WhyNotPlayable(const DeckEntry& deck, const std::vector<std::string>& groups, int handSize) {
    if (!deck.checked.refusal.empty()) return deck.checked.refusal;
    const size_t needed = size_t(std::max(1, RoundModel::CardsForARound(handSize)));
    const size_t have = CardsOf(deck, groups).size();
    if (have >= needed) return {};
    if (have == 0 && !groups.empty()) return "V tomto balíčku není žádná karta ze zvolených skupin.";
    auto cards = [](size_t n) {
        const char* word = n == 1 ? "karta" : (n >= 2 && n <= 4) ? "karty" : "karet";
        return std::to_string(n) + " " + word;
    };
    const char* is = have >= 2 && have <= 4 ? "jsou" : "je";
    return std::string(groups.empty() ? "V tomto balíčku " : "V tomto výběru ") + is + " jen " + cards(have) +
           ", na jedno kolo je potřeba aspoň " + std::to_string(needed) + ".";
}

RoundModel::Deck DeckCatalog::CardsOf(const DeckEntry& deck, const std::vector<std::string>& groups) {
    if (!deck.checked.refusal.empty()) return {};
    if (groups.empty()) return deck.checked.cards;
    RoundModel::Deck cards;
    for (const RoundModel::CardRecord& card : deck.checked.cards)
        if (std::find(groups.begin(), groups.end(), card.group) != groups.end()) cards.push_back(card);
    return cards;
}

bool DeckCatalog::Apply(const DeckChoice& choice, int handSize) {
    std::optional<DeckEntry> deck = Find(choice.deckId);
    std::string why;
    if (!deck)
        why = "balíček " + choice.deckId + " tu není";
    else
        why = WhyNotPlayable(*deck, choice.groups, handSize);
    if (why.empty()) {
        AppTexts::SetDeck(CardsOf(*deck, choice.groups), deck->id);
        AppTexts::deckGroups = choice.groups;
        AppTexts::noRepeats = choice.noRepeats;
        engine::Debug::Log("Hraje se balíček " + deck->name + " (" + std::to_string(AppTexts::cardValues.size()) +
                           " karet)");
        return true;
    }
    engine::Debug::LogWarning("Zvolený balíček nejde hrát (" + why + "), hraje se " + std::string(kShipped[0].name));
    if (std::optional<DeckEntry> fallback = Find(kDefaultDeck); fallback && fallback->checked.Playable()) {
        AppTexts::SetDeck(fallback->checked.cards, fallback->id);
        AppTexts::noRepeats = choice.noRepeats;
    } else {
        engine::Debug::LogError("Ani balíček " + std::string(kDefaultDeck) + " nejde načíst");
    }
    return false;
}
