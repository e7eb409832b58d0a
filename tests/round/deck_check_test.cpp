// The checker of a teacher's deck file: which lines it leaves out, with which Czech message and
// line number, which files it refuses whole, and what it hands on of the lines that play.
#include "game/round/deck_check.h"
#include "game/round/deck_csv.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using namespace RoundModel;

namespace {

const std::string kHeader = "nazev,rok,skupina,vysvetleni,zdroj\n";
const std::string kHeaderWithPictures = "nazev,rok,skupina,vysvetleni,zdroj,obrazek\n";

std::string GoodLine(int n) {
    return "Karta číslo " + std::string(1, char('A' + n)) + "," + std::to_string(1500 + n) +
           ",Města a stavby,\"Stalo se to. A pak ještě něco.\",Wikipedie: Něco\n";
}

// Pictures as a folder beside the deck would answer for them.
std::string PictureAnswer(const std::string& name) {
    static const std::map<std::string, std::string> answers = {
        {"most.png", ""},
        {"hrad.svg", ""},
        {"chybi.png", "soubor vedle balíčku není"},
        {"rozbity.png", "soubor nejde přečíst jako obrázek PNG"}};
    auto it = answers.find(name);
    return it == answers.end() ? "soubor vedle balíčku není" : it->second;
}

}  // namespace

TEST(DeckCheck, EveryKindOfBadLineIsLeftOutWithItsLineAndWhy) {
    struct Case {
        std::string line;     // a card line, written after the header and a good line
        std::string message;  // a part of the message said about it (line 3)
    };
    const Case cases[] = {
        {"Bitva u Lipan,1434,Války a povstání", "chybí sloupce „vysvetleni“, „zdroj“"},
        {"Bitva u Lipan,1434,Války,Text", "chybí sloupec „zdroj“"},
        {"Vynález hromosvodu,17a4,Věda,Text,Zdroj", "rok „17a4“ není celé číslo"},
        {"Vynález hromosvodu,,Věda,Text,Zdroj", "rok chybí"},
        {"Vynález hromosvodu,1754.5,Věda,Text,Zdroj", "rok „1754.5“ není celé číslo"},
        {",1212,Stát,Text,Zdroj", "název karty je prázdný"},
        {"   ,1212,Stát,Text,Zdroj", "název karty je prázdný"},
        {"Vyhlášení Zlaté buly sicilské pro krále Přemysla,1212,Stát,Text,Zdroj",
         "má 48 znaků, na kartu se vejde nejvýš 40"},
        {"Defenestrace,1419,Války,Roku 1419 vyhodili konšely z oken.,Zdroj",
         "vysvětlení prozrazuje rok karty: rok 1419"},
        {"Charta,1977,Stát,Podepsali Chartu 77.,Zdroj", "poslední dvojčíslí roku „77“"},
        {"Beatlemánie,1964,Hudba,V 60. letech hráli všude.,Zdroj", "desetiletí „60. letech“"},
        {"Beatlemánie,1964,Hudba,Hit šedesátých let.,Zdroj", "desetiletí „šedesátých let“"},
        {"Založení Říma,-753,Starověk,Řím založili roku 753 před naším letopočtem.,Zdroj", "rok 753"},
        {"Most,1357,Stavby,Text,Kniha o roce 1357", "zdroj prozrazuje rok karty"},
        {"Karta číslo A,1500,Stavby,Text,Zdroj", "stejná karta už je na řádku 2"},
        {"Karta číslo A,1600,Stavby,Text,Zdroj", "karta se stejným názvem už je na řádku 2 (rok 1500)"},
        {"KARTA  ČÍSLO a,-1600,Stavby,Text,Zdroj", "karta se stejným názvem už je na řádku 2 (rok 1500)"},
        {"Hrad,1348,Stavby,\"Text, neuzavřený,Zdroj", "uvozovky otevřené v textu nejsou do konce řádku zavřené"},
        {"Narození,0,Víra,Text,Zdroj", "rok 0 neexistuje"},
        {"Vídeň,12000,Města,Text,Zdroj", "je mimo roky, které hra umí ukázat"},
        {"Vídeň,-10001,Města,Text,Zdroj", "je mimo roky"},
        {"Vídeň,99999999999999999999,Města,Text,Zdroj", "je mimo roky"},
        {"Brno,1243,Města,Brno dostalo práva, od krále,Zdroj", "řádek má 6 sloupců místo 5"},
    };
    for (const Case& c : cases) {
        const CheckedDeck deck = CheckDeck(kHeader + GoodLine(0) + c.line + "\n");
        ASSERT_EQ(deck.problems.size(), 1u) << c.line;
        EXPECT_EQ(deck.problems[0].line, 3) << c.line;
        EXPECT_EQ(deck.problems[0].message.rfind("řádek 3: ", 0), 0u) << deck.problems[0].message;
        EXPECT_NE(deck.problems[0].message.find(c.message), std::string::npos) << deck.problems[0].message;
        EXPECT_EQ(deck.cards.size(), 1u) << c.line;  // the good line still plays
        EXPECT_TRUE(deck.refusal.empty()) << c.line;
    }
}

TEST(DeckCheck, PictureNamesArePlainFilesBesideTheDeckThatCanBeRead) {
    struct Case {
        std::string picture;
        std::string message;  // empty: the card plays with the picture
    };
    const Case cases[] = {
        {"most.png", ""},
        {"hrad.svg", ""},
        {"", ""},  // no picture: a generated face
        {"../../tajne.png", "musí ležet přímo vedle souboru s balíčkem"},
        {"/etc/obrazek.png", "musí ležet přímo vedle souboru s balíčkem"},
        {"obrazky/most.png", "musí ležet přímo vedle souboru s balíčkem"},
        {"C:\\\\obrazky\\\\most.png", "musí ležet přímo vedle souboru s balíčkem"},
        {"..png", "nesmí začínat tečkou"},
        {".skryty.png", "nesmí začínat tečkou"},
        {"katedrala.jpg", "musí být PNG nebo SVG"},
        {"most", "musí být PNG nebo SVG"},
        {"Wikipedie: Brno", "to není jméno obrázku; je-li v textu čárka"},
        {"chybi.png", "obrázek „chybi.png“: soubor vedle balíčku není"},
        {"rozbity.png", "soubor nejde přečíst jako obrázek PNG"},
    };
    DeckCheckOptions options;
    std::vector<std::string> asked;
    options.checkPicture = [&](const std::string& name) {
        asked.push_back(name);
        return PictureAnswer(name);
    };
    for (const Case& c : cases) {
        asked.clear();
        const CheckedDeck deck = CheckDeck(
            kHeaderWithPictures + "Karlův most,1357,Stavby,Text,Zdroj," + c.picture + "\n" + GoodLine(1), options);
        if (c.message.empty()) {
            EXPECT_TRUE(deck.problems.empty()) << c.picture << ": " << deck.problems[0].message;
            ASSERT_EQ(deck.cards.size(), 2u);
            EXPECT_EQ(deck.cards[0].picture, c.picture);
        } else {
            ASSERT_EQ(deck.problems.size(), 1u) << c.picture;
            EXPECT_EQ(deck.problems[0].line, 2);
            EXPECT_NE(deck.problems[0].message.find(c.message), std::string::npos) << deck.problems[0].message;
            EXPECT_EQ(deck.cards.size(), 1u);
        }
        // A name that is not plain never reaches the folder.
        for (const std::string& name : asked) EXPECT_EQ(name.find('/'), std::string::npos) << name;
    }
}

TEST(DeckCheck, APictureIsAskedAboutOnceAndNotAtAllWithoutAWayToAsk) {
    int asked = 0;
    DeckCheckOptions options;
    options.checkPicture = [&](const std::string&) {
        ++asked;
        return std::string();
    };
    const std::string text = kHeaderWithPictures + "A,1,X,T,Z,most.png\nB,2,X,T,Z,most.png\nC,3,X,T,Z,hrad.svg\n";
    EXPECT_EQ(CheckDeck(text, options).cards.size(), 3u);
    EXPECT_EQ(asked, 2);
    const CheckedDeck unasked = CheckDeck(text);
    ASSERT_EQ(unasked.cards.size(), 3u);
    EXPECT_EQ(unasked.cards[0].picture, "most.png");
}

TEST(DeckCheck, SeveralFaultsOfOneLineAreSaidTogether) {
    const CheckedDeck deck = CheckDeck(kHeader + GoodLine(0) + ",17a,X,T,Z\n");
    ASSERT_EQ(deck.problems.size(), 1u);
    EXPECT_EQ(deck.problems[0].message, "řádek 3: název karty je prázdný; rok „17a“ není celé číslo");
}

TEST(DeckCheck, FilesThatAreNoDeckAreRefusedWholeWithOneMessage) {
    struct Case {
        std::string bytes;
        std::string message;
    };
    const Case cases[] = {
        {"", "Soubor je prázdný"},
        {"\n\n  \n", "Soubor je prázdný"},
        {std::string("nazev,rok\0,skupina", 18), "není text v kódování UTF-8"},
        {kHeader + "Praha,1348,M\xC3,T,Z\n", "není text v kódování UTF-8"},          // a cut character
        {kHeader + "Praha,1348,M\xC0\xAF,T,Z\n", "není text v kódování UTF-8"},      // an overlong slash
        {kHeader + "Praha,1348,M\xED\xA0\x80,T,Z\n", "není text v kódování UTF-8"},  // a surrogate
        {"\x89PNG\r\n\x1A\n", "není text"},
        {"jmeno;rok;skupina\nA;1;B\n", "oddělují středníky"},
        {"jmeno,rok,skupina,text,zdroj\nA,1,B,C,D\n", "První řádek souboru musí být záhlaví"},
        {"nazev;rok;skupina;vysvetleni;zdroj\nA;1;B;C;D\n", "oddělují středníky"},
        {GoodLine(0) + GoodLine(1), "První řádek souboru musí být záhlaví"},
        {"nazev,rok,skupina,vysvetleni,zdroj,obrazek,navic\n" + GoodLine(0), "záhlaví"},
        {kHeader, "V souboru je jen záhlaví, žádná karta."},
        {kHeader + "A,x,B,C,D\n,1,B,C,D\n", "V souboru není žádná karta, kterou by šlo hrát"},
        {kHeader + std::string(kMaxDeckBytes, 'a'), "Soubor je větší než 1 MB"},
    };
    for (const Case& c : cases) {
        const CheckedDeck deck = CheckDeck(c.bytes);
        EXPECT_FALSE(deck.Playable()) << c.message;
        EXPECT_TRUE(deck.cards.empty()) << c.message;
        EXPECT_NE(deck.refusal.find(c.message), std::string::npos) << deck.refusal;
    }
    // A file of only bad lines still says what is wrong with each.
    EXPECT_EQ(CheckDeck(kHeader + "A,x,B,C,D\n,1,B,C,D\n").problems.size(), 2u);
    // At the limit it is read.
    std::string atLimit = kHeader + GoodLine(0);
    atLimit += std::string(kMaxDeckBytes - atLimit.size(), '\n');
    EXPECT_TRUE(CheckDeck(atLimit).Playable());
}

TEST(DeckCheck, TheWayASpreadsheetOrAnEditorSavesIsRead) {
    const std::string lines[] = {
        "\xEF\xBB\xBFnazev,rok,skupina,vysvetleni,zdroj\r\nA,1348,X,T,Z\r\n\r\nB,1349,X,T,Z\r\n",
        "nazev,rok,skupina,vysvetleni,zdroj\rA,1348,X,T,Z\r\rB,1349,X,T,Z",
        "Název,Rok,Skupina,Vysvětlení,Zdroj\nA,1348,X,T,Z\n\nB,1349,X,T,Z\n",
        "\n NAZEV , rok,skupina,vysvetleni, zdroj \nA,1348,X,T,Z\n\nB,1349,X,T,Z\n",
        // The empty columns a spreadsheet leaves beside the table.
        "nazev,rok,skupina,vysvetleni,zdroj,,\nA,1348,X,T,Z,,\n,,,,,,\nB,1349,X,T,Z,\n",
    };
    for (const std::string& text : lines) {
        const CheckedDeck deck = CheckDeck(text);
        ASSERT_EQ(deck.cards.size(), 2u) << text;
        EXPECT_TRUE(deck.problems.empty()) << deck.problems[0].message;
        EXPECT_EQ(deck.cards[0].name, "A");
        EXPECT_EQ(deck.cards[1].year, 1349);
    }
    // Line numbers count every line, blank ones and a leading blank one included.
    EXPECT_EQ(CheckDeck(lines[0]).lines, (std::vector<int>{2, 4}));
    EXPECT_EQ(CheckDeck(lines[3]).lines, (std::vector<int>{3, 5}));
    EXPECT_EQ(CheckDeck("\r\n" + kHeader + "A,1,X,T,Z\n,2,X,T,Z\n").problems[0].line, 4);
}

TEST(DeckCheck, TheCardsKeepTheirTextsTrimmedAndAnEmptyGroupJoinsOneOfItsOwn) {
    const CheckedDeck deck = CheckDeck(kHeaderWithPictures +
                                       " Založení Říma , −753 ,  ,\"Bratři, vlčice.\",Wikipedie: Řím, vlcice.svg \n"
                                       "Smrt Caesara,-44,Starověk,\"Řekl: \"\"I ty, Brute?\"\"\",Zdroj\n"
                                       "Karel Veliký,+800,Stát,Řádek\\ndruhý,Zdroj,\n");
    ASSERT_EQ(deck.cards.size(), 3u) << deck.problems[0].message;
    EXPECT_EQ(deck.cards[0].name, "Založení Říma");
    EXPECT_EQ(deck.cards[0].year, -753);
    EXPECT_EQ(deck.cards[0].group, kNoGroup);
    EXPECT_EQ(deck.cards[0].explanation, "Bratři, vlčice.");
    EXPECT_EQ(deck.cards[0].picture, "vlcice.svg");
    EXPECT_EQ(deck.cards[1].year, -44);
    EXPECT_EQ(deck.cards[1].explanation, "Řekl: \"I ty, Brute?\"");
    EXPECT_EQ(deck.cards[2].year, 800);
    EXPECT_EQ(deck.cards[2].explanation, "Řádek\ndruhý");
    EXPECT_EQ(deck.cards[2].picture, "");
    EXPECT_EQ(deck.lines, (std::vector<int>{2, 3, 4}));
}

TEST(DeckCheck, TheLongestNameCountsCharactersNotBytes) {
    std::string forty;
    for (int i = 0; i < 40; ++i) forty += "ž";  // two bytes each
    EXPECT_TRUE(CheckDeck(kHeader + forty + ",1,X,T,Z\n").problems.empty());
    EXPECT_EQ(CheckDeck(kHeader + forty + "ř,1,X,T,Z\n").problems.size(), 1u);
}

TEST(DeckCheck, AYearIsGivenAwayAsTheDeckLintFindsIt) {
    struct Case {
        std::string text;
        int year;
        size_t leaks;
    };
    const Case cases[] = {
        {"Stalo se to roku 1918.", 1918, 1},
        {"Stalo se to roku 1919.", 1918, 0},
        {"Podepsali Chartu 77.", 1977, 1},
        {"Přišlo jich 77 000.", 1977, 1},  // the two digits alone, as the lint reads them
        {"Bylo jim 177 let.", 1977, 0},
        {"Bylo to v 70. letech.", 1977, 1},
        {"Bylo to v 70.letech.", 1977, 1},
        {"Trvalo to 70 let.", 1977, 0},
        {"V sedmdesátých letech.", 1977, 1},
        {"Trvalo to sedmdesát let.", 1977, 0},
        {"SEDMDESÁTÁ LÉTA byla jiná.", 1977, 1},
        {"Stalo se to před sto lety.", 1925, 1},
        {"Stalo se to před 100 lety.", 1925, 1},
        {"Stalo se to před rokem.", 2024, 1},
        {"Stalo se to před mnoha lety.", 1925, 0},
        {"Stalo se to před válkou a lety nad mořem.", 1925, 0},
        {"Město založili v roce 753 před naším letopočtem.", -753, 1},
        {"Město stálo 53 let.", -753, 1},
        {"Stalo se to ve 40. letech.", -44, 1},
        {"Slavný rok 1348.", 1348, 1},
        {"Ve dvacátém století.", 1925, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(YearLeaks(c.text, c.year).size(), c.leaks) << c.text << " / " << c.year;
}

TEST(DeckCsv, LinesAndFieldsAreCutAsTheShippedLoaderCutsThem) {
    EXPECT_EQ(DeckLines("a\nb\r\nc\rd"), (std::vector<std::string_view>{"a", "b", "c", "d"}));
    EXPECT_EQ(DeckLines("a\n\nb\n"), (std::vector<std::string_view>{"a", "", "b"}));
    EXPECT_TRUE(DeckLines("").empty());
    EXPECT_EQ(*SplitDeckLine("a,\"b, c\",d"), (std::vector<std::string>{"a", "b, c", "d"}));
    EXPECT_EQ(*SplitDeckLine("\"Řekl: \"\"Ať žije!\"\", a odešel.\",x"),
              (std::vector<std::string>{"Řekl: \"Ať žije!\", a odešel.", "x"}));
    EXPECT_EQ(*SplitDeckLine("a\\nb,"), (std::vector<std::string>{"a\nb", ""}));
    EXPECT_FALSE(SplitDeckLine("a,\"b"));
}

TEST(DeckCheck, ARoundNeedsTheFirstCardTheHandAndTheDeals) {
    EXPECT_EQ(CardsForARound(5), 10);
    EXPECT_EQ(CardsForARound(1), 2);
    EXPECT_EQ(CardsForARound(0), 1);
}
