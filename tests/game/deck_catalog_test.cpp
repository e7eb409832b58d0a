// The decks a player can choose: the shipped ones, a teacher's folder and a file given for the
// run; what each offers, which choices can be played, the choice kept in the preferences, and the
// chosen deck put in for the next round.
#include "game/deck_catalog.h"

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/stores.h"
#include "game/app_texts.h"
#include "game/csv_loader.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using Strings = std::vector<std::string>;

namespace {

const std::string kHeader = "nazev,rok,skupina,vysvetleni,zdroj\n";
const std::string kHeaderWithPictures = "nazev,rok,skupina,vysvetleni,zdroj,obrazek\n";

// `count` good cards of `group`, years from `firstYear` on.
std::string Cards(const std::string& group, int count, int firstYear, const std::string& picture = "") {
    std::string text;
    for (int i = 0; i < count; ++i)
        text += group + " " + std::to_string(i + 1) + "," + std::to_string(firstYear + i) + "," + group +
                ",\"Něco se stalo. A pak další věc.\",Wikipedie: Něco" + (picture.empty() ? "" : "," + picture) + "\n";
    return text;
}

std::string OnePixelPng() {
    std::string png;
    const uint8_t pixel[4] = {200, 40, 40, 255};
    stbi_write_png_to_func(
        [](void* out, void* data, int size) {
            static_cast<std::string*>(out)->append(static_cast<const char*>(data), size_t(size));
        },
        &png, 1, 1, 4, pixel, 4);
    return png;
}

Strings Ids(const std::vector<DeckEntry>& decks) {
    Strings ids;
    for (const DeckEntry& deck : decks) ids.push_back(deck.id);
    return ids;
}

class DeckCatalogTest : public ::testing::Test {
protected:
    DeckCatalogTest() {
        fs::create_directories(assets);
        fs::create_directories(decks);
        engine::Resources::SetRoot(assets.string());
        engine::Preferences::Install(nullptr);
        // The shipped deck of the test: twelve cards in three groups, as the real one is read.
        Write(assets / "karty.csv",
              kHeader + Cards("Sport", 5, 1900) + Cards("Kultura", 4, 1950) + Cards("Věda", 3, 2000));
        DeckCatalog::SetUserFolder(decks.string());
    }
    ~DeckCatalogTest() override {
        engine::Resources::SetRoot(savedRoot);
        engine::Preferences::Install(nullptr);
        AppTexts::Reset();
    }
    static void Write(const fs::path& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    std::string FileId(const std::string& name) const {
        return "soubor:" + (fs::weakly_canonical(decks) / name).string();
    }

    std::string savedRoot = engine::Resources::Root();
    testing_support::TempDir scratch;
    const fs::path assets = scratch.Path() / "assets";
    const fs::path decks = scratch.Path() / "decks";
    engine::CaptureSink log;
};

}  // namespace

TEST_F(DeckCatalogTest, TheShippedDeckComesFirstThenTheFolderByNameAndOnlyItsDecks) {
    Write(decks / "rim.csv", kHeader + Cards("Starověk", 10, -753));
    Write(decks / "Hrady.CSV", kHeader + Cards("Hrady", 10, 1200));
    Write(decks / "poznamky.txt", kHeader + Cards("X", 10, 1));
    Write(decks / ".skryty.csv", kHeader + Cards("X", 10, 1));
    fs::create_directory(decks / "slozka.csv");
    Write(scratch.Path() / "venku.csv", kHeader + Cards("Venku", 10, 1));
    fs::create_symlink(scratch.Path() / "venku.csv", decks / "odkaz_ven.csv");
    fs::create_symlink(decks / "rim.csv", decks / "odkaz_rim.csv");  // a link within the folder is a deck
    Write(decks / "velky.csv", kHeader + std::string(RoundModel::kMaxDeckBytes, 'x'));
    Write(decks / "tabulka.csv", std::string("PK\x03\x04\0\0binary", 12));

    const std::vector<DeckEntry> list = DeckCatalog::List();
    EXPECT_EQ(Ids(list), (Strings{"karty", FileId("Hrady.CSV"), FileId("odkaz_rim.csv"), FileId("rim.csv"),
                                  FileId("tabulka.csv"), FileId("velky.csv")}));
    const DeckEntry& shipped = list[0];
    EXPECT_TRUE(shipped.shipped);
    EXPECT_EQ(shipped.name, "Od roku 1900 po dnešek");
    EXPECT_EQ(shipped.era, "1900–2002");
    EXPECT_EQ(shipped.checked.cards.size(), 12u);
    ASSERT_EQ(shipped.groups.size(), 3u);
    EXPECT_EQ(shipped.groups[1].name, "Kultura");
    EXPECT_EQ(shipped.groups[1].cards, 4);
    EXPECT_EQ(shipped.checked.cards[7].picture, "art/cards/card_007");
    EXPECT_EQ(shipped.samplePicture, "art/cards/card_000");

    const DeckEntry& rome = list[3];
    EXPECT_FALSE(rome.shipped);
    EXPECT_EQ(rome.name, "rim");
    EXPECT_EQ(rome.era, "753 př. n. l.–744 př. n. l.");
    EXPECT_TRUE(rome.checked.Playable());
    EXPECT_NE(list[4].checked.refusal.find("není text"), std::string::npos) << list[4].checked.refusal;
    EXPECT_FALSE(list[4].checked.Playable());
    EXPECT_NE(list[5].checked.refusal.find("větší než 1 MB"), std::string::npos) << list[5].checked.refusal;
    // The link out of the folder is left out, and said why.
    const auto& entries = log.Entries();
    EXPECT_TRUE(std::any_of(entries.begin(), entries.end(), [](const engine::LogEntry& e) {
        return e.text.find("odkaz_ven.csv") != std::string::npos;
    }));
}

TEST_F(DeckCatalogTest, TheSecondShippedDeckIsListedOnceItsFileIsThereWithItsOwnArt) {
    EXPECT_EQ(Ids(DeckCatalog::List()), (Strings{"karty"}));
    EXPECT_FALSE(DeckCatalog::Find("ceske-zeme"));
    Write(assets / "ceske_zeme.csv", kHeader + Cards("Panovníci a stát", 6, 863) + Cards("Víra a církev", 6, 1000));
    const std::vector<DeckEntry> list = DeckCatalog::List();
    ASSERT_EQ(Ids(list), (Strings{"karty", "ceske-zeme"}));
    EXPECT_EQ(list[1].name, "České země do roku 1900");
    EXPECT_EQ(list[1].era, "863–1005");
    EXPECT_EQ(list[1].checked.cards[11].picture, "art/cards_cz/card_011");
    EXPECT_EQ(list[1].groups.size(), 2u);

    // A copy of it given for the run (from the source tree, say) is that deck, with its own art.
    Write(scratch.Path() / "kopie.csv", kHeader + Cards("Panovníci a stát", 6, 863) + Cards("Víra a církev", 6, 1000));
    DeckCatalog::SetCommandLineDeck((scratch.Path() / "kopie.csv").string());
    EXPECT_EQ(DeckCatalog::ChoiceForTheRun().deckId, "ceske-zeme");
    EXPECT_EQ(Ids(DeckCatalog::List()), (Strings{"karty", "ceske-zeme"}));
    DeckCatalog::SetCommandLineDeck({});
}

TEST_F(DeckCatalogTest, ATeachersPicturesArePlainReadableFilesBesideTheDeck) {
    Write(decks / "most.png", OnePixelPng());
    Write(decks / "rozbity.png", "toto není obrázek");
    Write(scratch.Path() / "venku.png", OnePixelPng());
    fs::create_symlink(scratch.Path() / "venku.png", decks / "odkaz.png");
    Write(decks / "hrad.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"4\" height=\"4\"/>");
    Write(decks / "obrazky.csv", kHeaderWithPictures + Cards("Stavby", 10, 1300) +
                                     "Most,1357,Stavby,Text,Zdroj,most.png\n"        // 12
                                     "Rozbitý,1358,Stavby,Text,Zdroj,rozbity.png\n"  // 13
                                     "Chybí,1359,Stavby,Text,Zdroj,chybi.png\n"      // 14
                                     "Únik,1360,Stavby,Text,Zdroj,../venku.png\n"    // 15
                                     "Odkaz,1361,Stavby,Text,Zdroj,odkaz.png\n"      // 16
                                     "Hrad,1362,Stavby,Text,Zdroj,hrad.svg\n");      // 17: no SVG here
    const std::optional<DeckEntry> deck = DeckCatalog::Find(FileId("obrazky.csv"));
    ASSERT_TRUE(deck);
    std::vector<int> badLines;
    for (const auto& problem : deck->checked.problems) badLines.push_back(problem.line);
    EXPECT_EQ(badLines, (std::vector<int>{13, 14, 15, 16, 17}));
    const auto& problems = deck->checked.problems;
    ASSERT_EQ(problems.size(), 5u);
    EXPECT_NE(problems[0].message.find("nejde přečíst jako obrázek PNG"), std::string::npos) << problems[0].message;
    EXPECT_NE(problems[1].message.find("soubor vedle balíčku není"), std::string::npos) << problems[1].message;
    EXPECT_NE(problems[2].message.find("bez složky"), std::string::npos) << problems[2].message;
    EXPECT_NE(problems[3].message.find("mimo složku"), std::string::npos) << problems[3].message;
    EXPECT_NE(problems[4].message.find("SVG"), std::string::npos) << problems[4].message;
    ASSERT_EQ(deck->checked.cards.size(), 11u);
    EXPECT_EQ(deck->checked.cards[0].picture, "");  // a generated face
    EXPECT_EQ(deck->checked.cards[10].picture, (fs::weakly_canonical(decks) / "most.png").string());
}

TEST_F(DeckCatalogTest, AChoiceNeedsEnoughCardsForOneRound) {
    const std::optional<DeckEntry> shipped = DeckCatalog::Find("karty");
    ASSERT_TRUE(shipped);
    struct Case {
        Strings groups;
        int handSize;
        size_t cards;
        std::string why;  // empty: it can be played
    };
    const Case cases[] = {
        {{}, 5, 12, ""},
        {{}, 6, 12, ""},
        {{}, 7, 12, "V tomto balíčku je jen 12 karet, na jedno kolo je potřeba aspoň 14."},
        {{"Sport", "Věda"}, 5, 8, "V tomto výběru je jen 8 karet, na jedno kolo je potřeba aspoň 10."},
        {{"Sport", "Věda"}, 4, 8, ""},
        {{"Věda"}, 1, 3, ""},
        {{"Věda"}, 2, 3, "V tomto výběru jsou jen 3 karty, na jedno kolo je potřeba aspoň 4."},
        {{"Věda"}, 3, 3, "V tomto výběru jsou jen 3 karty, na jedno kolo je potřeba aspoň 6."},
        {{"Hudba"}, 5, 0, "V tomto balíčku není žádná karta ze zvolených skupin."},
        {{"Sport", "Kultura", "Hudba"}, 5, 9, "V tomto výběru je jen 9 karet, na jedno kolo je potřeba aspoň 10."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DeckCatalog::CardsOf(*shipped, c.groups).size(), c.cards);
        EXPECT_EQ(DeckCatalog::WhyNotPlayable(*shipped, c.groups, c.handSize), c.why);
    }
    // Ticked groups keep the file's order.
    const RoundModel::Deck picked = DeckCatalog::CardsOf(*shipped, {"Věda", "Sport"});
    EXPECT_EQ(picked.front().name, "Sport 1");
    EXPECT_EQ(picked.back().name, "Věda 3");

    Write(decks / "prazdny.csv", kHeader);
    const std::optional<DeckEntry> empty = DeckCatalog::Find(FileId("prazdny.csv"));
    ASSERT_TRUE(empty);
    EXPECT_EQ(DeckCatalog::WhyNotPlayable(*empty, {}, 5), "V souboru je jen záhlaví, žádná karta.");
    EXPECT_TRUE(DeckCatalog::CardsOf(*empty, {}).empty());
}

TEST_F(DeckCatalogTest, TheChoiceIsKeptInThePreferences) {
    EXPECT_EQ(DeckChoice::FromPreferences(), DeckChoice{});
    DeckChoice choice;
    choice.deckId = "ceske-zeme";
    choice.groups = {"Panovníci a stát", "Víra a církev"};
    choice.noRepeats = false;
    choice.Save();
    engine::Preferences& store = engine::Preferences::Current();
    EXPECT_EQ(store.GetString("deck.id"), "ceske-zeme");
    EXPECT_EQ(store.GetString("deck.groups"), "Panovníci a stát\nVíra a církev");
    EXPECT_EQ(store.GetString("deck.noRepeats"), "0");
    EXPECT_EQ(DeckChoice::FromPreferences(), choice);

    store.Set("deck.groups", "");
    store.Delete("deck.noRepeats");
    store.Set("deck.id", "");
    const DeckChoice read = DeckChoice::FromPreferences();
    EXPECT_EQ(read.deckId, "karty");  // an empty id is no deck
    EXPECT_TRUE(read.groups.empty());
    EXPECT_TRUE(read.noRepeats);
}

TEST_F(DeckCatalogTest, OnlyADeckTheListShowsCanBeFound) {
    Write(scratch.Path() / "jinde.csv", kHeader + Cards("Jinde", 10, 1500));
    const std::string elsewhere = "soubor:" + (scratch.Path() / "jinde.csv").string();
    EXPECT_FALSE(DeckCatalog::Find(elsewhere));
    EXPECT_FALSE(DeckCatalog::Find("soubor:" + (decks / "../assets/karty.csv").string()));
    EXPECT_FALSE(DeckCatalog::Find("nic"));

    // Given for the run, it is listed last and is what the run plays.
    DeckCatalog::SetCommandLineDeck((scratch.Path() / "jinde.csv").string());
    EXPECT_TRUE(DeckCatalog::Find(elsewhere));
    EXPECT_EQ(DeckCatalog::List().back().name, "jinde");
    const DeckChoice forTheRun = DeckCatalog::ChoiceForTheRun();
    EXPECT_EQ(forTheRun.deckId, elsewhere);
    EXPECT_TRUE(forTheRun.groups.empty());
}

TEST_F(DeckCatalogTest, ApplyPutsTheChoiceInAndFallsBackToTheShippedDeck) {
    Write(decks / "most.png", OnePixelPng());
    Write(decks / "rim.csv", kHeaderWithPictures + Cards("Starověk", 5, -753) + Cards("Řím", 5, -500, "most.png"));

    DeckChoice choice;
    choice.deckId = FileId("rim.csv");
    choice.noRepeats = false;
    EXPECT_TRUE(DeckCatalog::Apply(choice, 5));
    EXPECT_TRUE(AppTexts::isLoaded);
    EXPECT_TRUE(AppTexts::picturesByRecord);
    EXPECT_FALSE(AppTexts::noRepeats);
    EXPECT_EQ(AppTexts::deckId, choice.deckId);
    ASSERT_EQ(AppTexts::cardValues.size(), 10u);
    EXPECT_EQ(AppTexts::cardValues.front(), -753);
    EXPECT_EQ(AppTexts::cardGroups.back(), "Řím");
    EXPECT_EQ(AppTexts::cardPictures.front(), "");
    EXPECT_EQ(AppTexts::cardPictures.back(), (fs::weakly_canonical(decks) / "most.png").string());
    const RoundModel::Deck asDeck = AppTexts::AsDeck();
    EXPECT_EQ(asDeck.back().picture, AppTexts::cardPictures.back());
    EXPECT_EQ(asDeck.back().group, "Řím");
    // Two groups of five: a round of a hand of four.
    choice.groups = {"Řím", "Starověk"};
    EXPECT_TRUE(DeckCatalog::Apply(choice, 4));
    EXPECT_EQ(AppTexts::deckId, FileId("rim.csv"));
    EXPECT_EQ(AppTexts::deckGroups, choice.groups);

    // Too few cards in the ticked group: the shipped deck, whole, and a line saying so.
    choice.groups = {"Řím"};
    EXPECT_FALSE(DeckCatalog::Apply(choice, 5));
    EXPECT_EQ(AppTexts::deckId, "karty");
    EXPECT_TRUE(AppTexts::deckGroups.empty());
    EXPECT_EQ(AppTexts::cardValues.size(), 12u);
    EXPECT_EQ(AppTexts::cardPictures[3], "art/cards/card_003");
    // A deck that has gone since it was chosen.
    choice.deckId = FileId("pryc.csv");
    EXPECT_FALSE(DeckCatalog::Apply(choice, 5));
    EXPECT_EQ(AppTexts::deckId, "karty");
    const auto& entries = log.Entries();
    EXPECT_EQ(std::count_if(entries.begin(), entries.end(),
                            [](const engine::LogEntry& e) { return e.text.find("nejde hrát") != std::string::npos; }),
              2);
}

TEST_F(DeckCatalogTest, TheGameReadsTheStoredChoiceAndWithoutOneTheShippedDeckAsAlways) {
    {
        engine::Engine engine;
        engine.CreateObject("CSVLoader").AddComponent<CSVLoader>();
        EXPECT_EQ(AppTexts::deckId, "karty");
        EXPECT_FALSE(AppTexts::picturesByRecord);  // the row numbers the shipped art, as it always has
        EXPECT_EQ(AppTexts::cardGroups.size(), 12u);
    }
    AppTexts::Reset();
    Write(decks / "rim.csv", kHeader + Cards("Starověk", 10, -753));
    DeckChoice stored;
    stored.deckId = FileId("rim.csv");
    stored.Save();
    {
        engine::Engine engine;
        engine.CreateObject("CSVLoader").AddComponent<CSVLoader>();
        EXPECT_EQ(AppTexts::deckId, FileId("rim.csv"));
        EXPECT_EQ(AppTexts::cardValues.front(), -753);
    }
}
