#include "game/round/deck_check.h"

#include "game/round/deck_csv.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <climits>
#include <cstdint>
#include <map>
#include <utility>

namespace RoundModel {

namespace {

// The years a deck may hold. Beyond them a card is far more likely a slip of the keyboard than
// history a class plays, and the axis would have to span more than it can show.
constexpr int kEarliestYear = -10000;
constexpr int kLatestYear = 2100;
// A value quoted in a message is cut to this many characters: a line of a broken file can be
// very long, and the teacher only needs to recognise it.
constexpr size_t kQuotedCharacters = 40;

constexpr std::array<const char*, 6> kColumns = {"nazev", "rok", "skupina", "vysvetleni", "zdroj", "obrazek"};
// How a teacher may spell a column in the header: as the shipped deck does, or with its accents.
constexpr std::array<const char*, 6> kColumnsWithAccents = {"název",      "rok",   "skupina",
                                                            "vysvětlení", "zdroj", "obrázek"};
constexpr size_t kRequiredColumns = 5;

// ---- UTF-8

// Whether the bytes are UTF-8 as a text editor writes it: no overlong forms, no surrogates, no
// code point past U+10FFFF.
bool IsUtf8(std::string_view text) {
    size_t i = 0;
    const size_t n = text.size();
    while (i < n) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        size_t length = 0;
        uint32_t lowest = 0;
        uint32_t cp = 0;
        if ((c & 0xE0) == 0xC0) {
            length = 2, lowest = 0x80, cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            length = 3, lowest = 0x800, cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            length = 4, lowest = 0x10000, cp = c & 0x07;
        } else {
            return false;
        }
        if (i + length > n) return false;
        for (size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (next & 0x3F);
        }
        if (cp < lowest || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += length;
    }
    return true;
}

// The code points of valid UTF-8 text.
std::u32string CodePoints(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        size_t length = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : 4;
        length = std::min(length, text.size() - i);
        char32_t cp = length == 1 ? c : length == 2 ? c & 0x1F : length == 3 ? c & 0x0F : c & 0x07;
        for (size_t k = 1; k < length; ++k) cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        out.push_back(cp);
        i += length;
    }
    return out;
}

void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

std::string Utf8(const std::u32string& text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t cp : text) AppendUtf8(out, cp);
    return out;
}

size_t CharacterCount(std::string_view text) {
    size_t count = 0;
    for (char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
    return count;
}

// The lower case of the letters a Czech (or Slovak, German, Polish) text uses; other code points
// stay as they are.
char32_t Lower(char32_t c) {
    if (c >= 'A' && c <= 'Z') return c + 32;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
    if (c >= 0x100 && c <= 0x137) return c | 1;
    if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return (c & 1) ? c + 1 : c;
    if (c >= 0x14A && c <= 0x177) return c | 1;
    if (c == 0x178) return 0xFF;
    if (c >= 0x391 && c <= 0x3AB && c != 0x3A2) return c + 32;  // Greek
    if (c >= 0x410 && c <= 0x42F) return c + 32;                // Cyrillic
    if (c >= 0x400 && c <= 0x40F) return c + 80;
    return c;
}

// A letter, digit or underscore: what a word of a text is made of. Outside ASCII every code point
// counts but the punctuation, spaces and symbols a Czech text uses (quotes, dashes, the ellipsis).
bool IsWordCharacter(char32_t c) {
    if (c < 0x80) return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
    if (c <= 0xBF) return c == 0xAA || c == 0xB5 || c == 0xBA;
    if (c == 0xD7 || c == 0xF7) return false;
    if (c >= 0x2000 && c <= 0x2BFF) return false;  // punctuation, symbols, arrows, shapes
    if (c >= 0x3000 && c <= 0x303F) return false;
    if (c >= 0xFE00 && c <= 0xFE0F) return false;
    if (c == 0xFEFF) return false;
    if (c >= 0x1F000) return false;  // pictographs
    return true;
}

bool IsDigit(char32_t c) { return c >= '0' && c <= '9'; }
bool IsSpace(char32_t c) { return c == ' ' || (c >= 0x09 && c <= 0x0D) || c == 0xA0 || c == 0x2009 || c == 0x202F; }

std::string Trim(std::string_view text) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; };
    size_t begin = 0, end = text.size();
    while (begin < end && blank(text[begin])) ++begin;
    while (end > begin && blank(text[end - 1])) --end;
    return std::string(text.substr(begin, end - begin));
}

// A value as a message quotes it: „…“, cut to a length a reader takes in, on a character boundary.
std::string Quoted(std::string_view value) {
    std::string shown;
    size_t characters = 0;
    size_t i = 0;
    for (; i < value.size(); ++i) {
        const auto c = static_cast<unsigned char>(value[i]);
        if ((c & 0xC0) != 0x80 && characters++ == kQuotedCharacters) break;
        // A line break inside a field is shown as the file writes it.
        if (c == '\n') {
            shown += "\\n";
            continue;
        }
        shown += char(c);
    }
    if (i < value.size()) shown += "…";
    return "„" + shown + "“";
}

// ---- the year

enum class YearReading { Whole, NotANumber, Zero, OutOfRange };

// A year as a teacher writes it: digits, with a minus sign (or the typographic minus, or "+")
// before a year before the common era; blanks around are allowed.
YearReading ReadYear(const std::string& text, int& year) {
    std::string_view digits = text;
    bool negative = false;
    if (digits.substr(0, 3) == "\xE2\x88\x92") {  // U+2212 MINUS SIGN
        negative = true;
        digits.remove_prefix(3);
    } else if (!digits.empty() && (digits.front() == '-' || digits.front() == '+')) {
        negative = digits.front() == '-';
        digits.remove_prefix(1);
    }
    if (digits.empty()) return YearReading::NotANumber;
    long long value = 0;
    bool large = false;
    for (char c : digits) {
        if (c < '0' || c > '9') return YearReading::NotANumber;
        if (!large) value = value * 10 + (c - '0');
        if (value > INT_MAX) large = true;
    }
    if (large) return YearReading::OutOfRange;
    if (negative) value = -value;
    if (value == 0) return YearReading::Zero;
    if (value < kEarliestYear || value > kLatestYear) return YearReading::OutOfRange;
    year = int(value);
    return YearReading::Whole;
}

// ---- a text that gives its card's year away

constexpr std::array<const char*, 10> kDecadeStems = {"nult",    "desát",   "dvacát",    "třicát",   "čtyřicát",
                                                      "padesát", "šedesát", "sedmdesát", "osmdesát", "devadesát"};
constexpr std::array<const char*, 7> kYearWords = {"let", "léta", "letech", "létech", "letům", "lety", "léty"};
constexpr std::array<const char*, 18> kNumberStems = {"jed",  "dv",  "tř",    "čtyř",  "pět",   "šest",
                                                      "sedm", "osm", "devět", "devít", "deset", "desít",
                                                      "náct", "sto", "sta",   "set",   "tisíc", "půl"};

bool IsYearWord(const std::string& word) {
    return std::any_of(kYearWords.begin(), kYearWords.end(), [&](const char* w) { return word == w; });
}

bool StartsWith(const std::string& word, std::string_view stem) { return word.compare(0, stem.size(), stem) == 0; }

std::string TwoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

}  // namespace

std::vector<std::string> YearLeaks(std::string_view text, int year) {
    std::vector<std::string> leaks;
    if (!IsUtf8(text)) return leaks;
    // A year before the common era is written without its sign ("753 př. n. l."), so its digits
    // are what would give it away.
    const int plain = year < 0 ? -year : year;
    const int lastTwo = plain % 100;
    const int decade = lastTwo / 10;
    const std::string stem = kDecadeStems[size_t(decade)];

    std::u32string lower = CodePoints(text);
    for (char32_t& c : lower) c = Lower(c);

    // "60. léta" names a decade; "60 let" only sixty years.
    for (size_t i = 0; i + 2 < lower.size(); ++i) {
        if (lower[i] != char32_t('0' + decade) || lower[i + 1] != '0' || lower[i + 2] != '.') continue;
        if (i > 0 && IsDigit(lower[i - 1])) continue;
        size_t k = i + 3;
        while (k < lower.size() && IsSpace(lower[k])) ++k;
        size_t end = k;
        while (end < lower.size() && IsWordCharacter(lower[end])) ++end;
        if (end == k) continue;
        const std::string after = Utf8(lower.substr(k, end - k));
        if (IsYearWord(after)) leaks.push_back("desetiletí „" + Utf8(lower.substr(i, end - i)) + "“");
    }

    std::vector<std::string> words;
    for (size_t i = 0; i < lower.size();) {
        if (!IsWordCharacter(lower[i])) {
            ++i;
            continue;
        }
        size_t end = i;
        while (end < lower.size() && IsWordCharacter(lower[end])) ++end;
        words.push_back(Utf8(lower.substr(i, end - i)));
        i = end;
    }
    const std::string full = std::to_string(plain);
    const std::string two = TwoDigits(lastTwo);
    for (size_t i = 0; i < words.size(); ++i) {
        const std::string& w = words[i];
        const std::string after = i + 1 < words.size() ? words[i + 1] : std::string();
        if (w == full) {
            leaks.push_back("rok " + full);
        } else if (w == two) {
            leaks.push_back("poslední dvojčíslí roku „" + w + "“");
        } else if (IsYearWord(after) && StartsWith(w, stem) && w != stem) {
            // the ordinal ("šedesátých let"), not the number ("šedesát let")
            leaks.push_back("desetiletí „" + w + " " + after + "“");
        }
        if (w == "před") {
            for (size_t j = i + 1; j < std::min(i + 5, words.size()); ++j) {
                if (words[j] != "lety" && words[j] != "rokem") continue;
                bool counted = words[j] == "rokem" && j == i + 1;
                for (size_t b = i + 1; b < j && !counted; ++b) {
                    const std::string& between = words[b];
                    const bool digits = !between.empty() && std::all_of(between.begin(), between.end(),
                                                                        [](char c) { return c >= '0' && c <= '9'; });
                    counted = digits || std::any_of(kNumberStems.begin(), kNumberStems.end(),
                                                    [&](const char* s) { return StartsWith(between, s); });
                }
                if (counted) {
                    std::string phrase;
                    for (size_t k = i; k <= j; ++k) phrase += (k == i ? "" : " ") + words[k];
                    leaks.push_back("počet let zpátky „" + phrase + "“");
                }
                break;
            }
        }
    }
    return leaks;
}

namespace {

// What is wrong with a picture's name as the sixth column gives it, before anything is read: it
// must be a file beside the deck, named plainly, a PNG or an SVG. Empty when nothing is.
std::string BadPictureName(const std::string& name) {
    const std::string shown = Quoted(name);
    std::string ending = name.size() >= 4 ? name.substr(name.size() - 4) : std::string();
    for (char& c : ending) c = char(std::tolower(static_cast<unsigned char>(c)));
    const bool pictureEnding = ending == ".png" || ending == ".svg";
    // Words where a file name belongs: most likely a comma in a text pushed the source along.
    if (!pictureEnding && name.find(' ') != std::string::npos)
        return "v posledním sloupci (obrázek) je " + shown +
               ", to není jméno obrázku; je-li v textu čárka, patří celý text do uvozovek";
    if (name.find('/') != std::string::npos || name.find('\\') != std::string::npos ||
        name.find(':') != std::string::npos)
        return "obrázek " + shown + " musí ležet přímo vedle souboru s balíčkem: uveďte jen jméno souboru, bez složky";
    if (name.front() == '.' || name.find("..") != std::string::npos)
        return "obrázek " + shown + " nesmí začínat tečkou ani obsahovat „..“";
    if (std::any_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }))
        return "jméno obrázku " + shown + " obsahuje neviditelné znaky";
    if (!pictureEnding) return "obrázek " + shown + " musí být PNG nebo SVG (jméno končí .png nebo .svg)";
    return {};
}

std::string ColumnName(size_t index) { return std::string("„") + kColumns[index] + "“"; }

// The header's columns, read leniently as to case, blanks and accents; whether the sixth is there.
// No value when the line is not the header.
// A spreadsheet saves the empty columns beside a table as empty fields ("...,zdroj,,"): they
// carry nothing, and are dropped.
void DropEmptyTail(std::vector<std::string>& fields, size_t keep) {
    while (fields.size() > keep && Trim(fields.back()).empty()) fields.pop_back();
}

std::optional<bool> ReadHeader(std::string_view line) {
    auto fields = SplitDeckLine(line);
    if (fields) DropEmptyTail(*fields, 0);
    if (!fields || fields->size() < kRequiredColumns || fields->size() > kColumns.size()) return std::nullopt;
    for (size_t i = 0; i < fields->size(); ++i) {
        std::u32string name = CodePoints(Trim((*fields)[i]));
        for (char32_t& c : name) c = Lower(c);
        const std::string written = Utf8(name);
        if (written != kColumns[i] && written != kColumnsWithAccents[i]) return std::nullopt;
    }
    return fields->size() == kColumns.size();
}

}  // namespace

CheckedDeck CheckDeck(std::string_view fileBytes, const DeckCheckOptions& options) {
    CheckedDeck out;
    auto refuse = [&](std::string why) {
        out.cards.clear();
        out.lines.clear();
        out.refusal = std::move(why);
        return out;
    };
    if (fileBytes.size() > kMaxDeckBytes) return refuse("Soubor je větší než 1 MB: tak velký balíček hra nepřijme.");
    if (fileBytes.substr(0, 3) == "\xEF\xBB\xBF") fileBytes.remove_prefix(3);
    if (fileBytes.find('\0') != std::string_view::npos || !IsUtf8(fileBytes))
        return refuse("Soubor není text v kódování UTF-8. Uložte tabulku jako „CSV UTF-8 (oddělený čárkami)“.");

    const std::vector<std::string_view> lines = DeckLines(fileBytes);
    size_t first = 0;
    while (first < lines.size() && Trim(lines[first]).empty()) ++first;
    if (first == lines.size()) return refuse("Soubor je prázdný: není v něm záhlaví ani žádná karta.");
    const std::optional<bool> withPictures = ReadHeader(lines[first]);
    if (!withPictures && Trim(lines[first]).find(';') != std::string::npos &&
        lines[first].find(',') == std::string_view::npos)
        return refuse(
            "Sloupce v souboru oddělují středníky (tak ukládá CSV český Excel), hra potřebuje čárky. "
            "Uložte tabulku jako „CSV UTF-8 (s oddělovači – čárkami)“, nebo středníky nahraďte čárkami.");
    if (!withPictures)
        return refuse(
            "První řádek souboru musí být záhlaví „nazev,rok,skupina,vysvetleni,zdroj“ (případně ještě "
            "„,obrazek“), v souboru je " +
            Quoted(lines[first]) + ".");
    const size_t columns = *withPictures ? kColumns.size() : kRequiredColumns;

    // The first playable card of each name, for duplicates; names that differ only in case or in
    // the spaces between words are one name to a reader.
    std::map<std::string, size_t> byName;
    auto nameKey = [](const std::string& name) {
        std::u32string key;
        for (char32_t c : CodePoints(name)) {
            if (IsSpace(c)) {
                if (!key.empty() && key.back() != ' ') key.push_back(' ');
                continue;
            }
            key.push_back(Lower(c));
        }
        return Utf8(key);
    };
    std::map<std::string, std::string> pictureChecked;  // a picture's answer, asked once per name

    for (size_t n = first + 1; n < lines.size(); ++n) {
        const int lineNumber = int(n + 1);
        const std::string_view line = lines[n];
        if (Trim(line).empty()) continue;  // a blank line is no card, and no fault
        std::vector<std::string> wrong;
        auto bad = [&] {
            std::string message = "řádek " + std::to_string(lineNumber) + ": ";
            for (size_t k = 0; k < wrong.size(); ++k) message += (k ? "; " : "") + wrong[k];
            out.problems.push_back({lineNumber, std::move(message)});
        };

        std::optional<std::vector<std::string>> fields = SplitDeckLine(line);
        if (!fields) {
            wrong.push_back("uvozovky otevřené v textu nejsou do konce řádku zavřené");
            bad();
            continue;
        }
        if (fields->size() < kRequiredColumns) {
            std::string missing;
            for (size_t c = fields->size(); c < kRequiredColumns; ++c)
                missing += (missing.empty() ? "" : ", ") + ColumnName(c);
            const bool one = kRequiredColumns - fields->size() == 1;
            wrong.push_back(std::string(one ? "chybí sloupec " : "chybí sloupce ") + missing + " (řádek má " +
                            std::to_string(fields->size()) + " z " + std::to_string(kRequiredColumns) + ")");
            bad();
            continue;
        }
        // A row a spreadsheet left empty is a blank line too.
        if (std::all_of(fields->begin(), fields->end(), [](const std::string& f) { return Trim(f).empty(); })) continue;
        DropEmptyTail(*fields, columns);
        if (fields->size() > columns) {
            wrong.push_back("řádek má " + std::to_string(fields->size()) + " sloupců místo " + std::to_string(columns) +
                            "; text s čárkou patří do uvozovek");
            bad();
            continue;
        }
        CardRecord card;
        card.name = Trim((*fields)[0]);
        const std::string yearText = Trim((*fields)[1]);
        card.group = Trim((*fields)[2]);
        card.explanation = Trim((*fields)[3]);
        card.source = Trim((*fields)[4]);
        const std::string picture = fields->size() > kRequiredColumns ? Trim((*fields)[5]) : std::string();

        if (card.name.empty()) {
            wrong.push_back("název karty je prázdný");
        } else if (const size_t length = CharacterCount(card.name); length > kMaxCardNameCharacters) {
            wrong.push_back("název " + Quoted(card.name) + " má " + std::to_string(length) +
                            " znaků, na kartu se vejde nejvýš " + std::to_string(kMaxCardNameCharacters));
        }
        int year = 0;
        switch (ReadYear(yearText, year)) {
            case YearReading::Whole:
                break;
            case YearReading::NotANumber:
                wrong.push_back(yearText.empty() ? std::string("rok chybí")
                                                 : "rok " + Quoted(yearText) + " není celé číslo");
                break;
            case YearReading::Zero:
                wrong.push_back("rok 0 neexistuje: po roce 1 př. n. l. následuje rovnou rok 1");
                break;
            case YearReading::OutOfRange:
                wrong.push_back("rok " + Quoted(yearText) +
                                " je mimo roky, které hra umí ukázat (10000 př. n. l. až 2100)");
                break;
        }
        card.year = year;
        if (year != 0) {
            for (const auto& [label, value] :
                 {std::pair{"vysvětlení", &card.explanation}, std::pair{"zdroj", &card.source}})
                for (const std::string& leak : YearLeaks(*value, year))
                    wrong.push_back(std::string(label) + " prozrazuje rok karty: " + leak);
        }
        if (card.group.empty()) card.group = kNoGroup;
        if (!picture.empty()) {
            std::string why = BadPictureName(picture);
            if (why.empty() && options.checkPicture) {
                auto known = pictureChecked.find(picture);
                if (known == pictureChecked.end())
                    known = pictureChecked.emplace(picture, options.checkPicture(picture)).first;
                if (!known->second.empty()) why = "obrázek " + Quoted(picture) + ": " + known->second;
            }
            if (why.empty())
                card.picture = picture;
            else
                wrong.push_back(std::move(why));
        }
        if (!card.name.empty()) {
            if (auto earlier = byName.find(nameKey(card.name)); earlier != byName.end()) {
                const CardRecord& other = out.cards[earlier->second];
                const std::string where = std::to_string(out.lines[earlier->second]);
                wrong.push_back(other.year == card.year ? "stejná karta už je na řádku " + where
                                                        : "karta se stejným názvem už je na řádku " + where + " (rok " +
                                                              YearText(other.year) + ")");
            }
        }
        if (!wrong.empty()) {
            bad();
            continue;
        }
        byName.emplace(nameKey(card.name), out.cards.size());
        out.cards.push_back(std::move(card));
        out.lines.push_back(lineNumber);
    }
    if (out.cards.empty()) {
        std::vector<DeckProblem> problems = std::move(out.problems);
        refuse(problems.empty() ? "V souboru je jen záhlaví, žádná karta."
                                : "V souboru není žádná karta, kterou by šlo hrát: všechny řádky mají chybu.");
        out.problems = std::move(problems);
    }
    return out;
}

int CardsForARound(int handSize) { return handSize < 1 ? 1 : 1 + handSize + (handSize - 1); }

std::string YearText(int year) {
    if (year < 0) return std::to_string(-static_cast<long long>(year)) + " př. n. l.";
    return std::to_string(year);
}

int YearsBetween(int year, int today) {
    const long long span = static_cast<long long>(today) - year;
    // The years -1 and 1 are neighbours: a span that crosses the start of the era is one shorter.
    const bool crosses = (year < 0) != (today < 0) && year != 0 && today != 0;
    return static_cast<int>(crosses ? (span > 0 ? span - 1 : span + 1) : span);
}

}  // namespace RoundModel
