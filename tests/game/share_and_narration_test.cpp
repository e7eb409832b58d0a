// The round's result as one line to copy, and the round's events in Czech words for a screen
// reader: the counts and their Czech words, which cards count, which gap is which.
#include "engine/clipboard.h"
#include "game/deck_catalog.h"
#include "game/round_narration.h"
#include "game/share_result.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using RoundModel::Placement;

Placement Dealt(int year) { return {.card = 0, .year = year, .handSlot = -1, .right = true}; }
Placement Right(int streak) { return {.card = 1, .handSlot = 0, .right = true, .streak = streak}; }
Placement Wrong() { return {.card = 2, .handSlot = 0, .right = false, .streak = 0}; }

TEST(ShareResult, CountsOnlyThePlayersRightCardsAndTheLongestRunOfThem) {
    struct Case {
        const char* what;
        std::vector<Placement> history;
        RoundTally tally;
    };
    const std::vector<Case> cases = {
        {"nothing played yet: the first card on the table is the game's", {Dealt(1950)}, {0, 0}},
        {"the cards the game deals after a right one are not the player's",
         {Dealt(1950), Right(1), Dealt(1960), Right(2), Dealt(1970)},
         {2, 2}},
        {"a miss ends a run; the longest one is kept",
         {Dealt(1950), Right(1), Right(2), Right(3), Wrong(), Right(1)},
         {4, 3}},
        {"misses only", {Dealt(1950), Wrong(), Wrong()}, {0, 0}},
    };
    for (const Case& c : cases) EXPECT_EQ(ShareResult::Tally(c.history), c.tally) << c.what;
}

TEST(ShareResult, TheLineNamesTheDeckAndSaysEachCountWithItsCzechWord) {
    struct Case {
        std::string deck;
        int score;
        RoundTally tally;
        std::string line;
    };
    const std::vector<Case> cases = {
        {"20. století", 150, {5, 5}, "Dějiny v kartách – 20. století: 150 bodů, 5 karet správně, nejdelší série 5"},
        {"Od roku 1900 po dnešek",
         1,
         {1, 1},
         "Dějiny v kartách – Od roku 1900 po dnešek: 1 bod, 1 karta správně, nejdelší série 1"},
        {"Husité", 4, {3, 2}, "Dějiny v kartách – Husité: 4 body, 3 karty správně, nejdelší série 2"},
        {"Husité", 0, {0, 0}, "Dějiny v kartách – Husité: 0 bodů, 0 karet správně, nejdelší série 0"},
        {"", 22, {12, 12}, "Dějiny v kartách: 22 bodů, 12 karet správně, nejdelší série 12"},
    };
    for (const Case& c : cases) EXPECT_EQ(ShareResult::Line(c.deck, c.score, c.tally), c.line);
}

// A class game's line: every team with its score in the order of turns, then the winners or the tie.
TEST(ShareResult, AClassGamesLineSaysEveryTeamsScoreAndWhoWon) {
    struct Case {
        std::string deck;
        std::vector<int> scores;
        std::string line;
    };
    const std::vector<Case> cases = {
        {"20. století", {40, 25}, "Dějiny v kartách – 20. století: Červení 40 bodů, Modří 25 bodů. Vyhráli Červení!"},
        {"", {0, 1, 3}, "Dějiny v kartách: Červení 0 bodů, Modří 1 bod, Zelení 3 body. Vyhráli Zelení!"},
        {"Husité",
         {30, 10, 30, 30},
         "Dějiny v kartách – Husité: Červení 30 bodů, Modří 10 bodů, Zelení 30 bodů, Žlutí 30 bodů. Remíza: Červení, "
         "Zelení a Žlutí"},
    };
    for (const Case& c : cases) EXPECT_EQ(ShareResult::TeamsLine(c.deck, c.scores), c.line);
}

TEST(ShareResult, TheDecksNameIsTheOneTheListShowsWithoutReadingTheDeck) {
    EXPECT_EQ(DeckCatalog::NameOf("karty"), "Od roku 1900 po dnešek");
    EXPECT_EQ(DeckCatalog::NameOf("ceske-zeme"), "České země do roku 1900");
    // A teacher's file that is gone by now still has its name.
    EXPECT_EQ(DeckCatalog::NameOf("soubor:/nikde/není/Husitské války.csv"), "Husitské války");
    EXPECT_EQ(DeckCatalog::NameOf("neznámý"), "neznámý");
}

TEST(Clipboard, WritesThroughTheInstalledWriterAndSaysWhenThereIsNone) {
    engine::Clipboard::SetWriter({});
    EXPECT_FALSE(engine::Clipboard::Available());
    EXPECT_FALSE(engine::Clipboard::Write("nic"));
    std::vector<std::string> got;
    engine::Clipboard::SetWriter([&](const std::string& text) {
        got.push_back(text);
        return text != "odmítnuto";
    });
    EXPECT_TRUE(engine::Clipboard::Write("Dějiny v kartách: 10 bodů"));
    EXPECT_FALSE(engine::Clipboard::Write("odmítnuto"));
    EXPECT_EQ(got, (std::vector<std::string>{"Dějiny v kartách: 10 bodů", "odmítnuto"}));
    engine::Clipboard::SetWriter({});
}

TEST(RoundNarration, EachGapIsSaidByTheYearsAroundIt) {
    const std::vector<int> row = {-753, 1914, 1939};
    struct Case {
        std::vector<int> row;
        int gap;
        std::string said;
    };
    const std::vector<Case> cases = {
        {row, 0, "na začátek řady, před rokem 753 př. n. l."},
        {row, 1, "mezi roky 753 př. n. l. a 1914"},
        {row, 2, "mezi roky 1914 a 1939"},
        {row, 3, "na konec řady, po roce 1939"},
        {{1918}, 0, "na začátek řady, před rokem 1918"},
        {{1918}, 1, "na konec řady, po roce 1918"},
        {{1918, 1918}, 1, "mezi roky 1918 a 1918"},
        {{}, 0, "do prázdné řady"},
    };
    for (const Case& c : cases) EXPECT_EQ(RoundNarration::GapPhrase(c.row, c.gap), c.said) << c.gap;
}

TEST(RoundNarration, AJudgedCardIsSaidWithItsYearAndAMissWithWhereItBelonged) {
    RoundModel::CardRecord card;
    card.name = "Vznik Československa";
    card.year = 1918;
    const std::vector<int> row = {1900, 1914, 1939};
    Placement right{.card = 3, .year = 1918, .handSlot = 1, .gap = 2, .rightGap = 2, .right = true};
    EXPECT_EQ(RoundNarration::JudgedLine(card, right, row), "Správně! „Vznik Československa“, rok 1918.");
    Placement missed{.card = 3, .year = 1918, .handSlot = 1, .gap = 0, .rightGap = 2, .right = false};
    EXPECT_EQ(RoundNarration::JudgedLine(card, missed, row),
              "Špatně. „Vznik Československa“ je z roku 1918. Patří mezi roky 1914 a 1939.");
    missed.rightGap = 3;
    EXPECT_EQ(RoundNarration::JudgedLine(card, missed, row),
              "Špatně. „Vznik Československa“ je z roku 1918. Patří na konec řady, po roce 1939.");
    Placement dealt{.card = 3, .year = 1918, .handSlot = -1, .gap = 2, .rightGap = 2, .right = true};
    EXPECT_EQ(RoundNarration::JudgedLine(card, dealt, row),
              "Hra přidala do řady kartu „Vznik Československa“ z roku 1918.");
}

TEST(RoundNarration, PointsAreSaidAsTheChangeAndTheTotal) {
    EXPECT_EQ(RoundNarration::PointsLine(10, 150), "Plus 10 bodů, celkem 150 bodů.");
    EXPECT_EQ(RoundNarration::PointsLine(-3, 2), "Mínus 3 body, celkem 2 body.");
    EXPECT_EQ(RoundNarration::PointsLine(1, 1), "Plus 1 bod, celkem 1 bod.");
    EXPECT_EQ(RoundNarration::PointsLine(-5, 0), "Mínus 5 bodů, celkem 0 bodů.");
    EXPECT_EQ(RoundNarration::PointsLine(0, 0), "Bez bodů, celkem 0 bodů.");
}

}  // namespace
