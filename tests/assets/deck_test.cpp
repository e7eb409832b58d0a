// The shipped deck, read from the build's asset folder exactly the way the game reads it, must
// keep the authoring rules that a player relies on: enough cards, every decade represented, no
// card name that gives its year away, no detail text that tells a hand card's year, texts that fit
// the detail screen.
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "game/app_texts.h"
#include "game/csv_loader.h"
#include "game/round/deck_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Length in characters, not bytes: the limits are about what fits on screen.
size_t CodePoints(std::string_view text) {
    return size_t(std::count_if(text.begin(), text.end(), [](char ch) { return (uint8_t(ch) & 0xC0) != 0x80; }));
}

// Lower-case for ASCII and the Czech capitals, enough to compare words of a card name.
std::string Lower(std::string_view text) {
    static const std::map<std::string, std::string> czech = {
        {"Á", "á"}, {"Č", "č"}, {"Ď", "ď"}, {"É", "é"}, {"Ě", "ě"}, {"Í", "í"}, {"Ň", "ň"}, {"Ó", "ó"},
        {"Ř", "ř"}, {"Š", "š"}, {"Ť", "ť"}, {"Ú", "ú"}, {"Ů", "ů"}, {"Ý", "ý"}, {"Ž", "ž"}};
    std::string out;
    for (size_t i = 0; i < text.size();) {
        const auto lead = uint8_t(text[i]);
        const size_t len = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        std::string ch(text.substr(i, len));
        if (len == 1)
            ch[0] = char(std::tolower(lead));
        else if (auto it = czech.find(ch); it != czech.end())
            ch = it->second;
        out += ch;
        i += len;
    }
    return out;
}

// Words are runs of letters and digits; any byte of a multi-byte character counts as a letter.
std::vector<std::string> Words(const std::string& lower) {
    std::vector<std::string> words(1);
    for (char ch : lower) {
        if (std::isalnum(uint8_t(ch)) || uint8_t(ch) >= 0x80)
            words.back() += ch;
        else if (!words.back().empty())
            words.emplace_back();
    }
    if (words.back().empty()) words.pop_back();
    return words;
}

// Names that would tell the year: century and decade words and the number words that build them.
const std::vector<std::string> kBannedWords = {"století", "stol",       "léta",     "letech", "desetiletí", "dekáda",
                                               "dekády",  "tisíciletí", "milénium", "roku",   "rok",        "roce"};
const std::vector<std::string> kBannedStems = {"dvacát",    "třicát",   "čtyřicát",  "padesát",    "šedesát",
                                               "sedmdesát", "osmdesát", "devadesát", "devatenáct", "dvoutisíc"};

// The detail screen shows a hand card's explanation and resource text, so neither may tell the
// card's year: as a number, as its last two digits ("Charta 77"), as its decade ("v 60. letech",
// "šedesátých let") or as a count of years back from today ("před sto lety").
const std::vector<std::string> kDecadeStems = {"nult",    "desát",   "dvacát",    "třicát",   "čtyřicát",
                                               "padesát", "šedesát", "sedmdesát", "osmdesát", "devadesát"};
const std::vector<std::string> kYearWords = {"let", "léta", "letech", "létech", "letům", "lety", "léty"};
const std::vector<std::string> kNumberStems = {"jed",  "dv",  "tř",    "čtyř",  "pět",   "šest",
                                               "sedm", "osm", "devět", "devít", "deset", "desít",
                                               "náct", "sto", "sta",   "set",   "tisíc", "půl"};

bool StartsWith(const std::string& word, const std::string& stem) { return word.rfind(stem, 0) == 0; }
bool IsYearWord(const std::string& word) {
    return std::find(kYearWords.begin(), kYearWords.end(), word) != kYearWords.end();
}
bool IsNumber(const std::string& word) {
    return !word.empty() && std::all_of(word.begin(), word.end(), [](char ch) { return std::isdigit(uint8_t(ch)); });
}

// How the text gives the year away; empty when it does not.
std::vector<std::string> YearLeaks(std::string_view text, int year) {
    const std::string lower = Lower(text);
    const auto words = Words(lower);
    const int decade = year % 100 / 10;
    const std::string fullYear = std::to_string(year);
    const std::string lastTwo = std::to_string(year % 100 / 10) + std::to_string(year % 10);
    const std::string& stem = kDecadeStems[size_t(decade)];
    std::vector<std::string> leaks;
    // "60. léta" names a decade, "60 let" only sixty years, so the digits count only with the dot.
    const std::string decadeDigits = std::to_string(decade) + "0.";
    for (size_t at = lower.find(decadeDigits); at != std::string::npos; at = lower.find(decadeDigits, at + 1)) {
        if (at > 0 && std::isdigit(uint8_t(lower[at - 1]))) continue;
        const auto next = Words(lower.substr(at + decadeDigits.size()));
        if (!next.empty() && IsYearWord(next.front()))
            leaks.push_back("the decade " + decadeDigits + " " + next.front());
    }
    for (size_t w = 0; w < words.size(); ++w) {
        const std::string after = w + 1 < words.size() ? words[w + 1] : "";
        if (words[w] == fullYear)
            leaks.push_back("the year " + fullYear);
        else if (words[w] == lastTwo)
            leaks.push_back("the year's last two digits " + lastTwo);
        else if (IsYearWord(after) && StartsWith(words[w], stem) && words[w] != stem)
            leaks.push_back("the decade " + words[w] + " " + after);
        if (words[w] != "před") continue;
        for (size_t end = w + 1; end < std::min(w + 5, words.size()); ++end) {
            if (words[end] != "lety" && words[end] != "rokem") continue;
            const bool counted = std::any_of(
                words.begin() + std::ptrdiff_t(w) + 1, words.begin() + std::ptrdiff_t(end),
                [](const std::string& between) {
                    return IsNumber(between) ||
                           std::any_of(kNumberStems.begin(), kNumberStems.end(),
                                       [&](const std::string& number) { return StartsWith(between, number); });
                });
            if (counted || (words[end] == "rokem" && end == w + 1)) leaks.push_back("a count of years ago");
            break;
        }
    }
    return leaks;
}

std::string Joined(const std::vector<std::string>& parts) {
    std::string out;
    for (const auto& part : parts) out += (out.empty() ? "" : "; ") + part;
    return out;
}

// The check itself has to catch the forms an author writes, and leave alone the numbers that are
// not the year, or it would pass any deck.
TEST(DeckYearLeaks, CatchesTheCardsOwnYearInEveryFormAndNothingElse) {
    struct Case {
        const char* text;
        int year;
        bool leaks;
    };
    const Case cases[] = {
        {"Dne 28. října 1918 vznikl stát.", 1918, true},
        {"Stalo se to v roce 1918.", 1918, true},
        {"Prohlášení Charta 77 zveřejnili disidenti.", 1977, true},
        {"Wikipedie: Expo 58", 1958, true},
        {"Zpívalo se to v 60. letech.", 1968, true},
        {"V šedesátých letech se to změnilo.", 1968, true},
        {"Šedesátá léta přinesla volnost.", 1961, true},
        {"Stalo se to před sto lety.", 1925, true},
        {"Před více než 50 lety tu stál dům.", 1970, true},
        {"Před rokem se to změnilo.", 2024, true},
        {"Předtím se to stalo v říjnu 1918.", 1912, false},
        {"Vládl 68 let.", 1916, false},
        {"Šedesát let vládl.", 1968, false},
        {"Zpívalo se to v 70. letech.", 1968, false},
        {"Před lety tu byl les.", 1950, false},
        {"Přiletěl s lodí Apollo 11.", 1969, false},
        {"Pandemie nemoci covid-19.", 2020, false},
        {"Vyhráli 1:0 a zápas se hrál v roce 1919.", 1918, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(!YearLeaks(c.text, c.year).empty(), c.leaks) << c.text << " (" << c.year << ")";
}

// The years the table row is authored with at its two end markers. The left one has to lie
// below every card: a card dealt to the table goes before the first entry that is not earlier
// than it, so a card as old as the left marker would be put in front of the marker itself.
constexpr int kLeftMarkerYear = 1899;
constexpr int kRightMarkerYear = 2025;

class ShippedDeck : public ::testing::Test {
protected:
    // Each test starts from a fresh run, so each loads the deck (a fraction of a millisecond).
    static void LoadDeck() {
        loadLog.clear();
        engine::CaptureSink log;
        {
            engine::Engine engine;
            engine.CreateObject("CSVLoader").AddComponent<CSVLoader>();
        }
        for (const auto& entry : log.Entries()) loadLog += entry.text + "\n";
        // The loader keeps no groups, so they are read from the same text by the same rules.
        if (const auto text = engine::Resources::LoadText("karty")) rows = CSVLoader::Parse(*text).rows;
    }
    void SetUp() override {
        LoadDeck();
        ASSERT_TRUE(AppTexts::isLoaded) << "the deck did not load from " << engine::Resources::Root() << ":\n"
                                        << loadLog;
        ASSERT_EQ(rows.size(), AppTexts::cardValues.size());
    }

    static size_t Count() { return AppTexts::cardValues.size(); }
    static std::string Card(size_t i) { return "card " + std::to_string(i) + " \"" + AppTexts::cardNames[i] + "\""; }

    static inline std::string loadLog;
    static inline std::vector<std::vector<std::string>> rows;
};

TEST_F(ShippedDeck, LoadsWithTheGameLoaderIntoParallelListsOfAtLeast150Cards) {
    EXPECT_GE(Count(), 150u);
    EXPECT_EQ(AppTexts::cardNames.size(), Count());
    EXPECT_EQ(AppTexts::cardExplanations.size(), Count());
    EXPECT_EQ(AppTexts::cardResources.size(), Count());
    EXPECT_EQ(loadLog, "");
}

TEST_F(ShippedDeck, YearsLieIn1900To2025AndEveryDecadeHasAtLeastEightCards) {
    std::map<int, int> perDecade;
    for (size_t i = 0; i < Count(); ++i) {
        const int year = AppTexts::cardValues[i];
        EXPECT_TRUE(year >= 1900 && year <= 2025) << Card(i) << " has the year " << year;
        ++perDecade[year / 10 * 10];
    }
    for (int decade = 1900; decade <= 2020; decade += 10) EXPECT_GE(perDecade[decade], 8) << "the " << decade << "s";
}

TEST_F(ShippedDeck, HasSixToTenGroupsAndNoneHoldsMoreThanAThird) {
    std::map<std::string, size_t> perGroup;
    for (const auto& row : rows) ++perGroup[row[2]];
    EXPECT_GE(perGroup.size(), 6u);
    EXPECT_LE(perGroup.size(), 10u);
    for (const auto& [group, cards] : perGroup) EXPECT_LE(cards * 3, Count()) << group << " has " << cards << " cards";
}

TEST_F(ShippedDeck, NamesAreShortAndDoNotGiveTheYearAway) {
    for (size_t i = 0; i < Count(); ++i) {
        const std::string& name = AppTexts::cardNames[i];
        EXPECT_LE(CodePoints(name), 40u) << Card(i);
        EXPECT_FALSE(std::any_of(name.begin(), name.end(), [](char ch) { return std::isdigit(uint8_t(ch)); }))
            << Card(i) << " holds a digit";
        const auto words = Words(Lower(name));
        for (size_t w = 0; w < words.size(); ++w) {
            EXPECT_FALSE(words[w] == "v" && w + 1 < words.size() && words[w + 1] == "roce") << Card(i);
            EXPECT_EQ(std::count(kBannedWords.begin(), kBannedWords.end(), words[w]), 0)
                << Card(i) << " holds the time word " << words[w];
            for (const auto& stem : kBannedStems)
                EXPECT_NE(words[w].rfind(stem, 0), 0u) << Card(i) << " holds the number word " << words[w];
        }
    }
}

TEST_F(ShippedDeck, TheDetailTextsOfACardDoNotGiveItsYearAway) {
    for (size_t i = 0; i < Count(); ++i) {
        const int year = AppTexts::cardValues[i];
        EXPECT_EQ(Joined(YearLeaks(AppTexts::cardExplanations[i], year)), "") << Card(i) << ": explanation";
        EXPECT_EQ(Joined(YearLeaks(AppTexts::cardResources[i], year)), "") << Card(i) << ": resource";
    }
}

TEST_F(ShippedDeck, NoFieldIsEmptyAndTheDetailTextsFitTheirLimits) {
    struct Limit {
        const char* field;
        const std::vector<std::string>* texts;
        size_t maxChars;
    };
    const Limit limits[] = {{"name", &AppTexts::cardNames, 40},
                            {"explanation", &AppTexts::cardExplanations, 400},
                            {"resource", &AppTexts::cardResources, 120}};
    for (const auto& limit : limits) {
        for (size_t i = 0; i < Count(); ++i) {
            const std::string& text = (*limit.texts)[i];
            EXPECT_NE(text.find_first_not_of(" \t"), std::string::npos) << Card(i) << ": empty " << limit.field;
            EXPECT_LE(CodePoints(text), limit.maxChars) << Card(i) << ": " << limit.field;
        }
    }
    for (size_t i = 0; i < rows.size(); ++i)
        EXPECT_NE(rows[i][2].find_first_not_of(" \t"), std::string::npos) << Card(i) << ": empty group";
}

TEST_F(ShippedDeck, TheTableRowMarkersBracketEveryYear) {
    const auto [lowest, highest] = std::minmax_element(AppTexts::cardValues.begin(), AppTexts::cardValues.end());
    EXPECT_LT(kLeftMarkerYear, *lowest);
    EXPECT_GE(kRightMarkerYear, *highest);
}

}  // namespace

// The game's checker of a teacher's deck reads the shipped decks as the loader does and finds
// nothing wrong with a single line of them, so the shipped decks play whole through the deck list.
TEST_F(ShippedDeck, TheDeckCheckerFindsNoBadLineAndReadsWhatTheLoaderReads) {
    const auto text = engine::Resources::LoadText("karty");
    ASSERT_TRUE(text);
    const RoundModel::CheckedDeck checked = RoundModel::CheckDeck(*text);
    std::string problems;
    for (const auto& problem : checked.problems) problems += problem.message + "\n";
    EXPECT_TRUE(checked.problems.empty()) << problems;
    EXPECT_TRUE(checked.Playable()) << checked.refusal;
    ASSERT_EQ(checked.cards.size(), Count());
    for (size_t i = 0; i < Count(); ++i) {
        EXPECT_EQ(checked.cards[i].name, AppTexts::cardNames[i]);
        EXPECT_EQ(checked.cards[i].year, AppTexts::cardValues[i]);
        EXPECT_EQ(checked.cards[i].group, rows[i][2]);
        EXPECT_EQ(checked.cards[i].explanation, AppTexts::cardExplanations[i]);
        EXPECT_EQ(checked.cards[i].source, AppTexts::cardResources[i]);
        EXPECT_EQ(checked.lines[i], int(i) + 2);
    }
    // The second shipped era, once it is in the build.
    if (const auto second = engine::Resources::LoadText("ceske_zeme")) {
        const RoundModel::CheckedDeck era = RoundModel::CheckDeck(*second);
        problems.clear();
        for (const auto& problem : era.problems) problems += problem.message + "\n";
        EXPECT_TRUE(era.problems.empty()) << problems;
        EXPECT_TRUE(era.Playable()) << era.refusal;
    }
}

// The checker's rule about a year given away agrees with this file's on every case above.
TEST(DeckYearLeaks, TheCheckersRuleAgreesWithTheAuthoringRule) {
    const std::pair<const char*, int> cases[] = {
        {"Dne 28. října 1918 vznikl stát.", 1918},
        {"Prohlášení Charta 77 zveřejnili disidenti.", 1977},
        {"Wikipedie: Expo 58", 1958},
        {"Zpívalo se to v 60. letech.", 1968},
        {"V šedesátých letech se to změnilo.", 1968},
        {"Šedesátá léta přinesla volnost.", 1961},
        {"Stalo se to před sto lety.", 1925},
        {"Před více než 50 lety tu stál dům.", 1970},
        {"Před rokem se to změnilo.", 2024},
        {"Předtím se to stalo v říjnu 1918.", 1912},
        {"Vládl 68 let.", 1916},
        {"Šedesát let vládl.", 1968},
        {"Zpívalo se to v 70. letech.", 1968},
        {"Před lety tu byl les.", 1950},
        {"Přiletěl s lodí Apollo 11.", 1969},
        {"Pandemie nemoci covid-19.", 2020},
        {"Vyhráli 1:0 a zápas se hrál v roce 1919.", 1918},
    };
    for (const auto& [text, year] : cases)
        EXPECT_EQ(RoundModel::YearLeaks(text, year).size(), YearLeaks(text, year).size())
            << text << " (" << year << ")";
}
