#include "game/csv_loader.h"

#include "engine/engine.h"
#include "engine/resources.h"
#include "game/app_texts.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using Fields = std::vector<std::string>;

namespace {

const std::string kHeader = "nazev,rok,skupina,vysvetleni,zdroj\n";

// A card-like component: it reads the texts when it starts.
class CardProbe : public engine::Component {
public:
    static inline size_t namesAtStart = 0;
    void Start() override { namesAtStart = AppTexts::cardNames.size(); }
};

// Each test reads its own deck file from a private asset folder.
class DeckTest : public ::testing::Test {
protected:
    void SetUp() override {
        AppTexts::Reset();
        previousRoot = engine::Resources::Root();
        engine::Resources::SetRoot(folder.string());
    }
    void TearDown() override {
        engine::Resources::SetRoot(previousRoot);
        AppTexts::Reset();
    }
    void WriteDeck(const std::string& bytes) { std::ofstream(folder / "karty.csv", std::ios::binary) << bytes; }
    // The loader reads the deck when its object is created.
    void Load() { engine.CreateObject("CSVLoader").AddComponent<CSVLoader>(); }
    std::vector<std::string> ErrorLines() const {
        std::vector<std::string> lines;
        for (const auto& e : log.Entries()) {
            EXPECT_EQ(e.level, engine::LogLevel::Error) << e.text;
            lines.push_back(e.text);
        }
        return lines;
    }
    static void ExpectNothingKept() {
        EXPECT_FALSE(AppTexts::isLoaded);
        EXPECT_TRUE(AppTexts::cardNames.empty());
        EXPECT_TRUE(AppTexts::cardValues.empty());
        EXPECT_TRUE(AppTexts::cardExplanations.empty());
        EXPECT_TRUE(AppTexts::cardResources.empty());
    }

    std::string previousRoot;
    testing_support::TempDir scratch;
    const fs::path& folder = scratch.Path();
    engine::CaptureSink log;
    engine::Engine engine;
};

}  // namespace

TEST(CSVLoaderLine, FieldsFollowTheQuotingRules) {
    struct Case {
        std::string line;
        std::optional<Fields> fields;
    };
    const Case cases[] = {
        {"a,b,c", Fields{"a", "b", "c"}},
        {"a,,b,", Fields{"a", "", "b", ""}},
        {"", Fields{""}},
        {"\"a, b, c\",d", Fields{"a, b, c", "d"}},            // commas inside quotes are kept
        {"\"say \"\"hi\"\"\",x", Fields{"say \"hi\"", "x"}},  // doubled quotes inside quotes become one
        {"say \"\"hi\"\",x", Fields{"say \"\"hi\"\"", "x"}},  // ...but stay doubled outside quotes
        {"a\\nb,\"c\\nd\"", Fields{"a\nb", "c\nd"}},          // backslash-n is a line break everywhere
        {"\"a\\\\n\"", Fields{"a\\\n"}},                      // replaced left to right
        {"\"\",x", Fields{"", "x"}},
        {"\"\"\"\"", Fields{"\""}},
        {"\"x\"\"\"", Fields{"x\""}},
        {"\"a\"b\",c", Fields{"a\"b", "c"}},  // closed by the first piece ending in a quote
        {"\"a,\"b\",c", Fields{"a,\"b", "c"}},
        {"\",b\",c", Fields{",b", "c"}},      // a lone quote opens but cannot close
        {" \"a,b\"", Fields{" \"a", "b\""}},  // no trimming: the quote is not first
        {"ab\",c", Fields{"ab\"", "c"}},
        {"\"", std::nullopt},
        {"x,\"", std::nullopt},
        // A doubled quote at a piece's end is a quote inside the text, not the field's end...
        {"Vznik ČSR,1918,g,\"Řekl: \"\"Ať žije!\"\", a odešel.\",Wikipedie",
         Fields{"Vznik ČSR", "1918", "g", "Řekl: \"Ať žije!\", a odešel.", "Wikipedie"}},
        {"\"\"\"a\"\",b\",c", Fields{"\"a\",b", "c"}},
        // ...unless no piece closes the field otherwise: then the first piece ending in a quote does.
        {"\"abc\"\",x", Fields{"abc\"", "x"}},
        {"\"abc,def", std::nullopt},
        {"\"a,b,c", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(CSVLoader::SplitLine(c.line), c.fields) << c.line;
}

TEST_F(DeckTest, SmallDeckFillsTheParallelListsInFileOrder) {
    WriteDeck(
        "\xEF\xBB\xBF"
        "Jméno,1900,Skupina,Vysvětlení,Zdroj\r\n"  // a header that looks like data is skipped
        "Bitva na Bílé hoře,1620,Dějiny,\"Stavovské vojsko prohrálo, a to rychle.\",Wikipedie\r\n"
        "Vznik Československa, 1918 ,Dějiny,\"Řekl: \"\"Ať žije!\"\"\",Kniha\\nstrana 3\r\n"
        "Založení Říma,-753,Starověk,Řádek\\ndruhý,Zdroj,navíc,ještě\r\n"
        "Rok nula,+0,X,,\r\n");
    Load();
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_TRUE(AppTexts::isLoaded);
    EXPECT_EQ(AppTexts::cardNames, (Fields{"Bitva na Bílé hoře", "Vznik Československa", "Založení Říma", "Rok nula"}));
    EXPECT_EQ(AppTexts::cardValues, (std::vector<int>{1620, 1918, -753, 0}));
    EXPECT_EQ(AppTexts::cardExplanations,
              (Fields{"Stavovské vojsko prohrálo, a to rychle.", "Řekl: \"Ať žije!\"", "Řádek\ndruhý", ""}));
    EXPECT_EQ(AppTexts::cardResources, (Fields{"Wikipedie", "Kniha\nstrana 3", "Zdroj", ""}));
    EXPECT_EQ(AppTexts::cardGroups, (Fields{"Dějiny", "Dějiny", "Starověk", "X"}));
}

TEST_F(DeckTest, EveryLineEndingIsALineEnd) {
    for (const std::string eol : {"\n", "\r", "\r\n"}) {
        AppTexts::Reset();
        WriteDeck("h" + eol + "A,1,g,e,r" + eol + "B,2,g,e,r" + eol);
        Load();
        EXPECT_EQ(AppTexts::cardNames, (Fields{"A", "B"})) << "line end of " << eol.size() << " character(s)";
        EXPECT_EQ(AppTexts::cardValues, (std::vector<int>{1, 2}));
    }
    AppTexts::Reset();
    WriteDeck("h\nA,1,g,e,r\r\nB,2,g,e,r\rC,3,g,e,r");  // mixed, and no line end after the last card
    Load();
    EXPECT_EQ(AppTexts::cardNames, (Fields{"A", "B", "C"}));
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(DeckTest, EmptyFileAndHeaderOnlyGiveAnEmptyDeckThatCountsAsLoaded) {
    for (const std::string& text :
         Fields{"", "nazev,rok,skupina,vysvetleni,zdroj", kHeader, "\xEF\xBB\xBF" + kHeader}) {
        AppTexts::Reset();
        WriteDeck(text);
        Load();
        EXPECT_TRUE(AppTexts::isLoaded) << "'" << text << "'";
        EXPECT_TRUE(AppTexts::cardNames.empty());
        EXPECT_TRUE(AppTexts::cardValues.empty());
    }
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(DeckTest, FaultyDecksAreReportedAndLeaveNothingBehind) {
    struct Case {
        std::string body;  // after the header
        std::vector<std::string> lines;
    };
    const std::string good = "A,1900,g,e,r\nB,1901,g,e,r\n";
    const std::string index = "Chyba pri nacitani souboru - prekrocen index";
    const Case cases[] = {
        {good + "C,1902,g,\"not closed,r\n",
         {index, "The deck karty cannot be read: line 4: a quoted field is not closed before the end of the line"}},
        {"A,1900,g,e,\"\n",
         {index, "The deck karty cannot be read: line 2: a quoted field is not closed before the end of the line"}},
        // A field never spans lines, even when the next line would close it.
        {"A,1900,g,\"two\nlines\",r\n",
         {index, "The deck karty cannot be read: line 2: a quoted field is not closed before the end of the line"}},
        {good + "C,1902,g,e\n", {"The deck karty cannot be read: line 4 has 4 field(s); a card needs 5"}},
        {"A,1900,g,\"e,r\"\n", {"The deck karty cannot be read: line 2 has 4 field(s); a card needs 5"}},
        {"A,1900,g,e,r\n\nB,1901,g,e,r\n", {"The deck karty cannot be read: line 3 has 1 field(s); a card needs 5"}},
        {good + "\n", {"The deck karty cannot be read: line 4 has 1 field(s); a card needs 5"}},
        {good + "C,19 02,g,e,r\n", {"The deck karty cannot be read: line 4: the year '19 02' is not a whole number"}},
        {"A,abc,g,e,r\n", {"The deck karty cannot be read: line 2: the year 'abc' is not a whole number"}},
        {"A,,g,e,r\n", {"The deck karty cannot be read: line 2: the year '' is not a whole number"}},
        {"A,2147483648,g,e,r\n",
         {"The deck karty cannot be read: line 2: the year '2147483648' is not a whole number"}},
        {"A,1.5,g,e,r\n", {"The deck karty cannot be read: line 2: the year '1.5' is not a whole number"}},
    };
    for (const Case& c : cases) {
        AppTexts::Reset();
        log.Clear();
        WriteDeck(kHeader + c.body);
        Load();
        EXPECT_EQ(ErrorLines(), c.lines) << c.body;
        ExpectNothingKept();
    }
}

TEST_F(DeckTest, MissingDeckIsReportedUnderItsFileName) {
    Load();
    EXPECT_EQ(ErrorLines(), (std::vector<std::string>{"Chyběl textový soubor: karty.csv"}));
    ExpectNothingKept();
}

TEST_F(DeckTest, TheDeckIsReadOncePerRunButAFailedReadIsTriedAgain) {
    WriteDeck(kHeader + "A,1,g,e,r\nB,\"x\n");
    Load();
    EXPECT_FALSE(AppTexts::isLoaded);
    WriteDeck(kHeader + "A,1,g,e,r\n");
    Load();  // the same scene loaded again: the deck is still not loaded, so it is read
    EXPECT_TRUE(AppTexts::isLoaded);
    WriteDeck(kHeader + "Z,9,g,e,r\nY,8,g,e,r\n");
    Load();  // a second loader reads nothing
    engine.Step(0.1);
    EXPECT_EQ(AppTexts::cardNames, (Fields{"A"}));
    EXPECT_EQ(AppTexts::cardValues, (std::vector<int>{1}));
}

TEST_F(DeckTest, TextsAreInPlaceBeforeAnyComponentOfTheSceneStarts) {
    WriteDeck(kHeader + "A,1,g,e,r\nB,2,g,e,r\n");
    engine.SetSceneList({{"2 Game", [](engine::Scene&) {
                              // The card comes first in the scene, the loader after it.
                              engine::GameObject::Create("Card0").AddComponent<CardProbe>();
                              engine::GameObject::Create("CSVLoader").AddComponent<CSVLoader>();
                          }}});
    engine.LoadScene(0);
    engine.Step(0.1);
    EXPECT_EQ(CardProbe::namesAtStart, 2u);
}

TEST(ShippedDeck, LoadsCompletelyFromTheBuildsAssets) {
    AppTexts::Reset();
    const auto text = engine::Resources::LoadText("karty");
    ASSERT_TRUE(text) << engine::Resources::Root();
    size_t lines = size_t(std::count(text->begin(), text->end(), '\n'));
    if (!text->empty() && text->back() != '\n') ++lines;
    engine::CaptureSink log;
    {
        engine::Engine engine;
        engine.CreateObject("CSVLoader").AddComponent<CSVLoader>();
    }
    EXPECT_TRUE(log.Entries().empty()) << log.Entries().front().text;
    ASSERT_TRUE(AppTexts::isLoaded);
    EXPECT_EQ(AppTexts::cardValues.size(), lines - 1);
    EXPECT_EQ(AppTexts::cardNames.size(), AppTexts::cardValues.size());
    EXPECT_EQ(AppTexts::cardExplanations.size(), AppTexts::cardValues.size());
    EXPECT_EQ(AppTexts::cardResources.size(), AppTexts::cardValues.size());
    for (size_t i = 0; i < AppTexts::cardNames.size(); ++i) EXPECT_FALSE(AppTexts::cardNames[i].empty()) << i;
    AppTexts::Reset();
}
