// The rules of a round with no engine: the rule of order, where dealt cards go, the pools, the
// streak and the score, and whole rounds played move by move.
#include "game/round/deck.h"
#include "game/round/deck_check.h"
#include "game/round/pools.h"
#include "game/round/round.h"
#include "game/round/row_rules.h"
#include "game/round/score_rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

using namespace RoundModel;

namespace {

// Draws the given positions in turn, then always the first one; so with no script at all a round
// deals the deck in its own order: card 0 to the row, cards 1 to 5 to the hand, then 6, 7 ...
class Script : public RandomSource {
public:
    explicit Script(std::vector<int> picks = {}) : picks_(std::move(picks)) {}
    int Range(int minInclusive, int maxExclusive) override {
        if (maxExclusive <= minInclusive) return minInclusive;
        const int pick = next_ < picks_.size() ? picks_[next_++] : 0;
        return minInclusive + pick % (maxExclusive - minInclusive);
    }

private:
    std::vector<int> picks_;
    size_t next_ = 0;
};

// A seeded generator, for rounds played at random.
class Lcg : public RandomSource {
public:
    explicit Lcg(uint32_t seed) : state_(seed) {}
    int Range(int minInclusive, int maxExclusive) override {
        if (maxExclusive <= minInclusive) return minInclusive;
        state_ = state_ * 1664525u + 1013904223u;
        return minInclusive + int((state_ >> 8) % uint32_t(maxExclusive - minInclusive));
    }

private:
    uint32_t state_;
};

Deck DeckOf(const std::vector<int>& years) {
    Deck deck;
    for (size_t i = 0; i < years.size(); ++i) {
        CardRecord card;
        card.name = "Událost " + std::to_string(i);
        card.year = years[i];
        card.group = "Svět";
        deck.push_back(card);
    }
    return deck;
}

std::vector<int> YearsOfHand(const Round& round) {
    std::vector<int> years;
    for (int card : round.Hand()) years.push_back(round.Cards()[size_t(card)].year);
    return years;
}

// ---- the rule of order ---------------------------------------------------------------------------

TEST(RowRule, AYearFitsWhereNoLaterYearPrecedesItAndNoEarlierOneFollows) {
    const std::vector<int> row = {1950, 1960, 1960, 1970};
    struct Case {
        int year;
        int gap;
        bool fits;
    } cases[] = {
        {1950, 0, true},  {1950, 1, true},  {1950, 2, false},  // equal years either way round
        {1960, 1, true},  {1960, 2, true},  {1960, 3, true},  {1960, 0, false},
        {1960, 4, false}, {1930, 0, true},  {1930, 1, false},  // the first gap
        {1990, 4, true},  {1990, 3, false},                    // the last gap
        {1970, 3, true},  {1970, 4, true},  {1965, 3, true},  {1965, 1, false},
    };
    for (const Case& c : cases) EXPECT_EQ(FitsAt(row, c.gap, c.year), c.fits) << c.year << " at gap " << c.gap;
    EXPECT_TRUE(FitsAt({}, 0, 1900));
    EXPECT_EQ(FittingIndexes(row, 1960), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(FittingIndexes(row, 1999), (std::vector<int>{4}));
}

TEST(RowRule, ADealtYearGoesBeforeTheFirstYearAsLateAsItOrLater) {
    const std::vector<int> row = {1950, 1960, 1960, 1970};
    struct Case {
        int year;
        int index;
    } cases[] = {{1940, 0}, {1950, 0}, {1955, 1}, {1960, 1}, {1965, 3}, {1970, 3}, {1980, 4}};
    for (const Case& c : cases) EXPECT_EQ(DealtIndexFor(row, c.year), c.index) << c.year;
    EXPECT_EQ(DealtIndexFor({}, 1900), 0);
}

TEST(RowRule, ACardLeavingTheRowTakesTheYearAtItsOwnPlace) {
    struct Case {
        std::vector<int> years;
        int index;
        int year;
        std::vector<int> after;
        bool removed;
    } cases[] = {
        // A wrong 1950 put after 1970: by value the right 1950 would go and leave 1960 first.
        {{1950, 1960, 1970, 1950}, 3, 1950, {1950, 1960, 1970}, true},
        {{1899, 1950, 1960, 1970, 1950, 2025}, 4, 1950, {1899, 1950, 1960, 1970, 2025}, true},
        // A stale place falls back to the first equal year; a year not there changes nothing.
        {{1950, 1960, 1950}, 1, 1950, {1960, 1950}, true},
        {{1950, 1960}, 7, 1234, {1950, 1960}, false},
    };
    for (Case& c : cases) {
        EXPECT_EQ(RemoveYearAt(c.years, c.index, c.year), c.removed);
        EXPECT_EQ(c.years, c.after);
    }
    std::vector<int> byValue = {1950, 1960, 1970, 1950};
    RemoveFirstYear(byValue, 1950);
    EXPECT_EQ(byValue, (std::vector<int>{1960, 1970, 1950}));
}

// ---- points ----------------------------------------------------------------------------------------

TEST(Points, ARightCardEarnsItsPointsTimesTheStreakAndAWrongOneNeverTakesTheScoreBelowZero) {
    EXPECT_EQ(PointsEarned(10, 1), 10);
    EXPECT_EQ(PointsEarned(10, 3), 30);
    EXPECT_EQ(PointsEarned(10, 0), 10);  // a streak below one counts as one
    struct Case {
        int score;
        int after;
    } cases[] = {{20, 15}, {5, 0}, {3, 0}, {0, 0}};
    for (const Case& c : cases) EXPECT_EQ(ScoreAfterPenalty(c.score, -5), c.after) << c.score;
    EXPECT_EQ(BestScore(40, 30), 40);
    EXPECT_EQ(BestScore(40, 60), 60);
    EXPECT_TRUE(SetsRecord(40, 60));
    EXPECT_FALSE(SetsRecord(40, 40));  // equalling the best is no record
    const ScoreRules rules;
    EXPECT_TRUE(OffersContest(rules, 50, false));
    EXPECT_FALSE(OffersContest(rules, 49, false));
    EXPECT_FALSE(OffersContest(rules, 150, true));
}

// ---- the deck and the pools --------------------------------------------------------------------------

TEST(Deck, TheYearRangeIsTheDecksOwnSpanAndTheMarkersBracketIt) {
    EXPECT_EQ(YearsOf(DeckOf({1960, 1900, 2025, 1950})), (YearRange{1900, 2025}));
    EXPECT_FALSE(YearsOf({}).has_value());
    const MarkerYears markers = MarkersFor({1900, 2025});
    EXPECT_EQ(markers.left, 1899);
    EXPECT_EQ(markers.right, 2025);

    Script random;
    EXPECT_EQ(Round(DeckOf({1960, 1900, 2025}), random).Years(), (YearRange{1900, 2025}));
    RoundRules rules;
    rules.years = YearRange{1800, 2100};
    EXPECT_EQ(Round(DeckOf({1960, 1900}), random, rules).Years(), (YearRange{1800, 2100}));
}

TEST(Deck, TheAxisAndTheMarkersOfARoundFollowItsDeckOfAnyEra) {
    struct Case {
        std::vector<int> years;
        YearRange axis;
        int leftMarker, rightMarker;
        std::optional<YearRange> tableAxis = std::nullopt;
    } cases[] = {
        // The axis starts at the earliest year rounded down to a step that suits the span (a
        // decade for a century, a century for a millennium) and ends at the latest year.
        {{1900, 1960, 2025}, {1900, 2025}, 1899, 2025},
        {{-509, 476, -753, -27, 14}, {-800, 476}, -801, 476},
        {{863, 1348, 1620, 1899}, {800, 1899}, 799, 1899},
        {{1620, 1648, 1918}, {1600, 1918}, 1599, 1918},  // three centuries: a quarter century
        {{1415, 1620, 1918}, {1400, 1918}, 1399, 1918},  // five: half a century
        {{1789, 1848}, {1785, 1848}, 1784, 1848},        // half a century: five years
        {{1789, 1815}, {1789, 1815}, 1788, 1815},        // less: a year
        {{30, 476}, {1, 476}, 0, 476},                   // no year 0: the era's first year
        {{-3000, -1200}, {-3000, -1200}, -3001, -1200},  // already round
        {{-44, -44}, {-45, -44}, -46, -44},
        {{1, 1}, {-1, 1}, -2, 1},  // the year before the year 1
        {{1950}, {1949, 1950}, 1948, 1950},
        // The table's own axis holds while the deck fits it; a deck beyond it brings its own.
        {{1910, 2010}, {1900, 2025}, 1899, 2025, YearRange{1900, 2025}},
        {{1900, 2025}, {1900, 2025}, 1899, 2025, YearRange{1900, 2025}},
        {{2026}, {2025, 2026}, 2024, 2026, YearRange{1900, 2025}},
        {{-509, 476, -753}, {-800, 476}, -801, 476, YearRange{1900, 2025}},
        {{863, 1899}, {800, 1899}, 799, 1899, YearRange{1900, 2025}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.years.front());
        Script random;
        RoundRules rules;
        rules.years = c.tableAxis;
        const Round round(DeckOf(c.years), random, rules);
        EXPECT_EQ(round.Years(), c.axis);
        EXPECT_EQ(round.Markers().left, c.leftMarker);
        EXPECT_EQ(round.Markers().right, c.rightMarker);
        for (int year : c.years) {
            EXPECT_LT(round.Markers().left, year);
            EXPECT_GE(round.Markers().right, year);
        }
    }
}

TEST(Deck, RoundYearsBetweenTheAxisEndsSkipTheYearZero) {
    struct Case {
        YearRange axis;
        int step;
        std::vector<int> years;
    } cases[] = {
        {{1900, 1950}, 10, {1910, 1920, 1930, 1940}},
        {{1905, 1950}, 10, {1910, 1920, 1930, 1940}},
        {{-300, 300}, 100, {-200, -100, 100, 200}},
        {{-753, -500}, 50, {-750, -700, -650, -600, -550}},
        {{1900, 1900}, 10, {}},
        {{1900, 2000}, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.axis.first);
        EXPECT_EQ(TickYears(c.axis, c.step), c.years);
    }
}

// Labels 0.125 wide a character ("1910" is 0.5, "700 př. n. l." 1.625) on an axis 14.5 long.
float LabelWidth(int year) {
    int characters = 0;
    for (unsigned char c : YearText(year)) characters += (c & 0xC0) != 0x80;
    return 0.125f * float(characters);
}

TEST(Deck, TheAxisIsLabelledAtTheFinestRoundStepWhoseLabelsDoNotTouch) {
    struct Case {
        const char* name;
        YearRange axis;
        float length;
        int step;
        std::vector<int> years;
    } cases[] = {
        {"the shipped deck: decades",
         {1900, 2025},
         14.5f,
         10,
         {1910, 1920, 1930, 1940, 1950, 1960, 1970, 1980, 1990, 2000, 2010, 2020}},
        {"the Czech lands: centuries",
         {800, 1899},
         14.5f,
         100,
         {900, 1000, 1100, 1200, 1300, 1400, 1500, 1600, 1700, 1800}},
        {"Rome: centuries of long labels do not fit, every second one does",
         {-800, 476},
         14.5f,
         200,
         {-600, -400, -200, 200, 400}},
        {"a short axis: coarser steps", {1900, 2025}, 4.5f, 25, {1925, 1950, 1975, 2000}},
        {"a decade: years", {2000, 2010}, 14.5f, 1, {2001, 2002, 2003, 2004, 2005, 2006, 2007, 2008, 2009}},
        {"no room for one label", {1900, 2025}, 0.4f, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const AxisTickLayout layout = AxisTicks(c.axis, c.length, LabelWidth, 0.3f);
        EXPECT_EQ(layout.step, c.step);
        EXPECT_EQ(layout.years, c.years);
    }
}

TEST(Deck, TickLabelsNeverOverlapNorLeaveTheAxisWhateverTheRange) {
    Lcg random(21);
    for (int i = 0; i < 400; ++i) {
        const int first = random.Range(-4000, 2000);
        const YearRange axis{first, first + 1 + random.Range(0, 3000)};
        const float length = 2.0f + float(random.Range(0, 1400)) / 100;
        const AxisTickLayout layout = AxisTicks(axis, length, LabelWidth, 0.3f);
        SCOPED_TRACE(std::to_string(axis.first) + ".." + std::to_string(axis.last) + " on " + std::to_string(length));
        const auto at = [&](int year) { return float(year - axis.first) / float(axis.last - axis.first) * length; };
        EXPECT_LE(layout.years.size(), 16u);
        for (size_t k = 0; k < layout.years.size(); ++k) {
            const int year = layout.years[k];
            EXPECT_NE(year, 0);
            EXPECT_EQ(year % layout.step, 0);
            EXPECT_GE(at(year) - LabelWidth(year) / 2, 0);
            EXPECT_LE(at(year) + LabelWidth(year) / 2, length);
            if (k > 0) {
                const int before = layout.years[k - 1];
                EXPECT_GE(at(year) - at(before), (LabelWidth(year) + LabelWidth(before)) / 2 + 0.3f - 1e-4f);
            }
        }
    }
}

TEST(Deck, AYearReadsAsACardWritesItAndYearsAgoCountAcrossTheStartOfTheEra) {
    struct Case {
        int year;
        const char* text;
        int today;
        int yearsAgo;
    } cases[] = {
        {2025, "2025", 2026, 1},
        {1918, "1918", 2026, 108},
        {1, "1", 2026, 2025},
        {-1, "1 př. n. l.", 1, 1},  // no year 0 between them
        {-1, "1 př. n. l.", 2026, 2026},
        {-753, "753 př. n. l.", 2026, 2778},
        {-44, "44 př. n. l.", -4, 40},
        {-3000, "3000 př. n. l.", 2026, 5025},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.year);
        EXPECT_EQ(YearText(c.year), c.text);
        EXPECT_EQ(YearsBetween(c.year, c.today), c.yearsAgo);
    }
}

TEST(Pools, AReturnedCardComesBackOnlyOnceTheFreePoolHasRunDry) {
    Pools pools;
    pools.Fill(3);
    Script random({2, 0});
    EXPECT_EQ(pools.Draw(random), 2);
    pools.Return(2);
    EXPECT_EQ(pools.Draw(random), 0);
    EXPECT_TRUE(pools.Refill());
    EXPECT_EQ(pools.free, std::vector<int>{1});
    EXPECT_EQ(pools.Draw(random), 1);
    EXPECT_FALSE(pools.Draw(random).has_value());
    EXPECT_TRUE(pools.Refill());
    EXPECT_EQ(pools.free, std::vector<int>{2});
    EXPECT_TRUE(pools.returned.empty());
    EXPECT_EQ(pools.Draw(random), 2);
    EXPECT_FALSE(pools.Refill());
}

TEST(Pools, NumbersLeftOutStayOutOfTheFreePoolAndOutsideTheDeckAreIgnored) {
    Pools pools;
    pools.Fill(6, {4, 1, 4, 9, -1});
    EXPECT_EQ(pools.free, (std::vector<int>{0, 2, 3, 5}));
    EXPECT_EQ(pools.leftOut, (std::vector<int>{1, 4}));
    pools.Fill(3);
    EXPECT_EQ(pools.free, (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(pools.leftOut.empty());
}

// ---- rounds ----------------------------------------------------------------------------------------

// A round played move by move, each judged card followed at once by the card it is owed.
TEST(Round, EachMoveIsJudgedByTheRowAndScoredByTheStreak) {
    //        first  ------------- hand -------------  dealt later, in deck order
    //        0      1     2     3     4     5         6     7     8     9
    Script random;
    Round round(DeckOf({1950, 1900, 2000, 1950, 1940, 1980, 1920, 1990, 1930, 1970}), random);
    ASSERT_EQ(round.RowYears(), std::vector<int>{1950});
    ASSERT_EQ(YearsOfHand(round), (std::vector<int>{1900, 2000, 1950, 1940, 1980}));
    struct Move {
        int slot, gap;
        bool right;
        int streak, points, score;
        std::vector<int> rowAfterDeal;
    } moves[] = {
        // 1900 into the first gap; 1920 (card 6) is dealt in after it.
        {0, 0, true, 1, 10, 10, {1900, 1920, 1950}},
        // 2000 before 1900: wrong, the streak ends; 1990 (card 7) comes to the hand instead.
        {0, 0, false, 0, -5, 5, {1900, 1920, 1950}},
        // 1950 right of the equal 1950, in the last gap; 1930 (card 8) is dealt in.
        {0, 3, true, 1, 10, 15, {1900, 1920, 1930, 1950, 1950}},
        // 1940 between 1930 and 1950; 1970 (card 9) is dealt in.
        {0, 3, true, 2, 20, 35, {1900, 1920, 1930, 1940, 1950, 1950, 1970}},
        // 1980 after 1970, the last gap; card 2 (2000), missed before, is the only one left.
        {0, 7, true, 3, 30, 65, {1900, 1920, 1930, 1940, 1950, 1950, 1970, 1980, 2000}},
        // 1990 before 1980: wrong; nothing is left to replace it but itself.
        {0, 7, false, 0, -5, 60, {1900, 1920, 1930, 1940, 1950, 1950, 1970, 1980, 2000}},
        // 1990 again, where it belongs: the hand is empty and the round is over.
        {0, 8, true, 1, 10, 70, {1900, 1920, 1930, 1940, 1950, 1950, 1970, 1980, 1990, 2000}},
    };
    int step = 0;
    for (const Move& m : moves) {
        SCOPED_TRACE(step++);
        const std::optional<Placement> p = round.Place(m.slot, m.gap);
        ASSERT_TRUE(p.has_value());
        EXPECT_EQ(p->right, m.right);
        EXPECT_EQ(p->streak, m.streak);
        EXPECT_EQ(p->points, m.points);
        EXPECT_EQ(p->score, m.score);
        EXPECT_EQ(round.Score(), m.score);
        EXPECT_EQ(round.Streak(), m.streak);
        EXPECT_EQ(round.OwesDeal(), !round.Finished());
        EXPECT_EQ(round.Finished(), round.Hand().empty() && m.right);
        EXPECT_FALSE(round.Hand().empty() && !round.Finished() && m.right);
        while (round.OwesDeal()) round.DealNext();
        EXPECT_EQ(round.RowYears(), m.rowAfterDeal);
        EXPECT_TRUE(Faults(round).empty()) << Faults(round).front();
    }
    EXPECT_TRUE(round.Finished());
    EXPECT_FALSE(round.Place(0, 0).has_value());
    EXPECT_FALSE(round.DealNext().has_value());
}

TEST(Round, AMissedCardIsRecordedWithWhereItBelongedAndComesBackOnceTheFreePoolIsDry) {
    //        first  ------------ hand ------------  free
    Script random;
    Round round(DeckOf({1950, 1900, 1960, 1970, 1980, 1990, 2000}), random);
    EXPECT_EQ(round.CorrectGapFor(0), 0);  // 1900 goes first
    EXPECT_EQ(round.CorrectGapFor(5), -1);

    const std::optional<Placement> missed = round.Place(2, 0);  // 1970 before 1950
    ASSERT_TRUE(missed.has_value());
    EXPECT_FALSE(missed->right);
    EXPECT_EQ(missed->card, 3);
    EXPECT_EQ(missed->handSlot, 2);
    EXPECT_EQ(missed->gap, 0);
    EXPECT_EQ(missed->rightGap, 1);
    EXPECT_EQ(round.Pool().returned, std::vector<int>{3});
    EXPECT_EQ(round.RowYears(), std::vector<int>{1950});

    const std::optional<Dealt> toHand = round.DealNext();
    ASSERT_TRUE(toHand.has_value());
    EXPECT_EQ(toHand->to, DealTo::Hand);
    EXPECT_EQ(toHand->card, 6);
    EXPECT_EQ(round.Hand(), (std::vector<int>{1, 2, 4, 5, 6}));

    ASSERT_TRUE(round.Place(round.SlotOf(1), round.CorrectGapFor(round.SlotOf(1)))->right);
    const std::optional<Dealt> toRow = round.DealNext();
    ASSERT_TRUE(toRow.has_value());
    EXPECT_EQ(toRow->to, DealTo::Row);
    EXPECT_EQ(toRow->card, 3);
    EXPECT_EQ(toRow->gap, 2);
    EXPECT_EQ(round.RowYears(), (std::vector<int>{1900, 1950, 1970}));

    // The record: the first card on the table, the miss, the right card, the dealt one.
    const std::vector<Placement>& history = round.History();
    ASSERT_EQ(history.size(), 4u);
    EXPECT_TRUE(history[0].WasDealt());
    EXPECT_EQ(history[0].card, 0);
    EXPECT_FALSE(history[1].WasDealt());
    EXPECT_FALSE(history[1].right);
    EXPECT_TRUE(history[2].right);
    EXPECT_TRUE(history[3].WasDealt());
    EXPECT_EQ(history[3].score, 10);
}

TEST(Round, ADeckThatRunsOutDealsNothingMoreAndAMissedCardReplacesItself) {
    Script random;
    Round round(DeckOf({1910, 1930, 1950, 1970, 1990, 2010}), random);
    EXPECT_EQ(round.MissingFromDeal(), 0);
    EXPECT_TRUE(round.Pool().free.empty());
    ASSERT_TRUE(round.Place(0, 1)->right);  // 1930 after 1910
    const std::optional<Dealt> toRow = round.DealNext();
    ASSERT_TRUE(toRow.has_value());
    EXPECT_FALSE(toRow->card.has_value());
    EXPECT_EQ(round.RowYears(), (std::vector<int>{1910, 1930}));

    ASSERT_FALSE(round.Place(0, 0)->right);  // 1950 before 1910
    // Unlike a right card's, a wrong card's replacement is due before the round can end.
    EXPECT_FALSE(round.Finished());
    EXPECT_EQ(round.DealNext()->card, 2);
    EXPECT_EQ(round.Hand(), (std::vector<int>{3, 4, 5, 2}));
    EXPECT_TRUE(round.Pool().returned.empty());
    EXPECT_TRUE(Faults(round).empty());
}

TEST(Round, ACardCanBeDealtUnowedAndADebtTheDeckCannotPayIsSettled) {
    Script random;
    Round round(DeckOf({1950, 1900, 1960, 1970, 1980, 1990, 2000, 1910}), random);
    const Dealt extra = round.Deal(DealTo::Row);  // nothing owed: 2000 goes last
    EXPECT_EQ(extra.card, 6);
    EXPECT_EQ(extra.gap, 1);
    EXPECT_EQ(round.Deal(DealTo::Row).gap, 0);  // 1910 goes first
    EXPECT_FALSE(round.Deal(DealTo::Row).card.has_value());
    ASSERT_TRUE(round.Place(0, 0)->right);  // 1900 first
    EXPECT_TRUE(round.OwesDeal());
    EXPECT_FALSE(round.Deal(DealTo::Row).card.has_value());
    EXPECT_FALSE(round.OwesDeal());
    EXPECT_TRUE(Faults(round).empty());
}

TEST(Round, AShortDeckDealsAShortHandAndAnEmptyOneNothing) {
    Script random;
    const Round shortDeck(DeckOf({1920, 1940, 1960, 1980}), random);
    EXPECT_EQ(shortDeck.Hand().size(), 3u);
    EXPECT_EQ(shortDeck.MissingFromDeal(), 2);

    const Round empty({}, random);
    EXPECT_TRUE(empty.Row().empty());
    EXPECT_TRUE(empty.Hand().empty());
    EXPECT_EQ(empty.MissingFromDeal(), 5);
    EXPECT_TRUE(empty.Finished());
    EXPECT_TRUE(Faults(empty).empty());
}

TEST(Round, AMoveToASlotOrGapThatIsNotThereChangesNothing) {
    Script random;
    Round round(DeckOf({1950, 1900, 1960, 1970, 1980, 1990, 2000}), random);
    for (const auto& [slot, gap] : std::vector<std::pair<int, int>>{{-1, 0}, {5, 0}, {0, -1}, {0, 2}}) {
        EXPECT_FALSE(round.Place(slot, gap).has_value()) << slot << ", " << gap;
    }
    EXPECT_EQ(round.Hand().size(), 5u);
    EXPECT_EQ(round.History().size(), 1u);
    EXPECT_FALSE(round.OwesDeal());
    // Put back: the card goes to the end of the hand, as one let go away from the row.
    round.PutBack(1);
    EXPECT_EQ(round.Hand(), (std::vector<int>{1, 3, 4, 5, 2}));
}

TEST(Round, TheDealDrawsTheFirstCardThenTheHandOneDrawEach) {
    // Positions among the free numbers: 3 of 0..6 for the table, then 0, 4, 1, 0, 1 of what is left.
    Script random({3, 0, 4, 1, 0, 1});
    Round round(DeckOf({1900, 1910, 1920, 1930, 1940, 1950, 1960}), random);
    EXPECT_EQ(round.Row(), std::vector<int>{3});
    EXPECT_EQ(round.Hand(), (std::vector<int>{0, 6, 2, 1, 5}));
    EXPECT_EQ(round.Pool().free, std::vector<int>{4});
}

// Rounds played at random, every invariant checked after every move and deal; the same seed
// plays the same round.
TEST(Round, RoundsPlayedAtRandomKeepTheRowInOrderEveryCardInOnePlaceAndTheScoreAtZeroOrMore) {
    std::vector<int> years;
    for (int i = 0; i < 24; ++i) years.push_back(1900 + (i * 37) % 60);  // with equal years
    const Deck deck = DeckOf(years);
    auto play = [&](uint32_t seed) {
        Lcg random(seed);
        Round round(deck, random);
        Lcg moves(seed * 7 + 1);
        for (int step = 0; step < 200 && !round.Finished(); ++step) {
            const int slot = moves.Range(0, int(round.Hand().size()));
            const bool aimRight = moves.Range(0, 3) != 0;
            const std::vector<int> right = round.RightGapsFor(slot);
            const int gap = aimRight ? right[size_t(moves.Range(0, int(right.size())))]
                                     : moves.Range(0, int(round.Row().size()) + 1);
            const std::optional<Placement> p = round.Place(slot, gap);
            if (!p) {
                ADD_FAILURE() << "no placement at slot " << slot << ", gap " << gap;
                break;
            }
            if (aimRight) {
                EXPECT_TRUE(p->right);
            }
            EXPECT_EQ(p->right, std::find(right.begin(), right.end(), gap) != right.end());
            for (const std::string& fault : Faults(round)) ADD_FAILURE() << "seed " << seed << ": " << fault;
            while (round.OwesDeal()) round.DealNext();
            for (const std::string& fault : Faults(round)) ADD_FAILURE() << "seed " << seed << ": " << fault;
        }
        EXPECT_TRUE(round.Finished()) << seed;
        return round.History();
    };
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        const std::vector<Placement> first = play(seed);
        const std::vector<Placement> again = play(seed);
        ASSERT_EQ(first.size(), again.size());
        for (size_t i = 0; i < first.size(); ++i) {
            EXPECT_EQ(first[i].card, again[i].card);
            EXPECT_EQ(first[i].gap, again[i].gap);
            EXPECT_EQ(first[i].score, again[i].score);
        }
    }
}

TEST(Round, TheRulesSetTheHandAndThePoints) {
    Script random;
    RoundRules rules;
    rules.handSize = 2;
    rules.score.pointsRight = 3;
    Round round(DeckOf({1950, 1900, 1960, 1970}), random, rules);
    EXPECT_EQ(round.Hand().size(), 2u);
    EXPECT_EQ(round.Place(0, 0)->points, 3);  // 1900 first
    round.DealNext();
    const Placement wrong = *round.Place(0, 0);  // 1960 before 1900
    EXPECT_EQ(wrong.points, -3);                 // only what was there to lose
    EXPECT_EQ(wrong.score, 0);
}

// A class on one screen: the same moves as a single player's round above, played by two and by
// four teams in turn. Each placement, right or wrong, passes the turn on; each team's streak and
// score follow the rules of one player's, and another team's miss does not end a team's streak.
TEST(TeamRound, TeamsTakeTurnsAndEachKeepsItsOwnScoreAndStreak) {
    struct Move {
        int slot, gap;
        int team;  // whose turn it was
        bool right;
        int streak, points, score;  // that team's
    };
    struct Case {
        int teams;
        std::vector<Move> moves;
        std::vector<int> scores;  // every team's at the end
        std::vector<int> winners;
    } cases[] = {
        {2,
         {{0, 0, 0, true, 1, 10, 10},
          // Team 2 misses at nought: it loses nothing, and team 1's streak goes on.
          {0, 0, 1, false, 0, 0, 0},
          {0, 3, 0, true, 2, 20, 30},
          {0, 3, 1, true, 1, 10, 10},
          {0, 7, 0, true, 3, 30, 60},
          {0, 7, 1, false, 0, -5, 5},
          {0, 8, 0, true, 4, 40, 100}},
         {100, 5},
         {0}},
        {4,
         {{0, 0, 0, true, 1, 10, 10},
          {0, 0, 1, false, 0, 0, 0},
          {0, 3, 2, true, 1, 10, 10},
          {0, 3, 3, true, 1, 10, 10},
          {0, 7, 0, true, 2, 20, 30},
          {0, 7, 1, false, 0, 0, 0},
          {0, 8, 2, true, 2, 20, 30}},
         {30, 0, 30, 10},
         {0, 2}},  // a tie
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.teams) + " teams");
        Script random;
        RoundRules rules;
        rules.teams = c.teams;
        Round round(DeckOf({1950, 1900, 2000, 1950, 1940, 1980, 1920, 1990, 1930, 1970}), random, rules);
        ASSERT_EQ(round.Teams(), c.teams);
        EXPECT_EQ(round.Turn(), 0);
        int step = 0;
        for (const Move& m : c.moves) {
            SCOPED_TRACE(step++);
            ASSERT_EQ(round.Turn(), m.team);
            const std::optional<Placement> p = round.Place(m.slot, m.gap);
            ASSERT_TRUE(p.has_value());
            EXPECT_EQ(p->team, m.team);
            EXPECT_EQ(p->right, m.right);
            EXPECT_EQ(p->streak, m.streak);
            EXPECT_EQ(p->points, m.points);
            EXPECT_EQ(p->score, m.score);
            EXPECT_EQ(round.LastTeam(), m.team);
            EXPECT_EQ(round.Score(), m.score);
            EXPECT_EQ(round.Streak(), m.streak);
            EXPECT_EQ(round.Turn(), (m.team + 1) % c.teams);
            while (round.OwesDeal()) round.DealNext();
            // A card dealt into the row after a right one is no team's turn.
            EXPECT_EQ(round.Turn(), (m.team + 1) % c.teams);
            EXPECT_TRUE(Faults(round).empty()) << Faults(round).front();
        }
        EXPECT_TRUE(round.Finished());
        std::vector<int> scores;
        for (const TeamTally& t : round.Tallies()) scores.push_back(t.score);
        EXPECT_EQ(scores, c.scores);
        EXPECT_EQ(Winners(scores), c.winners);
    }
}

TEST(TeamRound, OneTeamIsTheSinglePlayersRoundAndNoTeamsCountAsOne) {
    for (int teams : {1, 0, -3}) {
        Script random;
        RoundRules rules;
        rules.teams = teams;
        Round round(DeckOf({1950, 1900, 2000, 1960}), random, rules);
        EXPECT_EQ(round.Teams(), 1);
        round.Place(0, 0);
        EXPECT_EQ(round.Turn(), 0);
        EXPECT_EQ(round.LastTeam(), 0);
        EXPECT_EQ(round.Score(), 10);
    }
    EXPECT_EQ(Winners({}), std::vector<int>{});
    EXPECT_EQ(Winners({0, 0}), (std::vector<int>{0, 1}));
    EXPECT_EQ(Winners({5, 40, 15}), std::vector<int>{1});
}

}  // namespace

// ---- rounds of a run --------------------------------------------------------------------------------

// Plays every hand card into its right gap, each followed by the card it is owed: the round then
// draws CardsForARound cards and no more.
void PlayRight(Round& round) {
    while (!round.Finished()) {
        ASSERT_TRUE(round.Place(0, round.CorrectGapFor(0)).has_value());
        while (round.OwesDeal()) round.DealNext();
    }
}

TEST(RoundsOfARun, CardsDealtEarlierWaitUntilTheDeckIsUsedUpThenItStartsOver) {
    // 30 cards make three rounds of ten; the fourth starts over from the whole deck.
    std::vector<int> years;
    for (int i = 0; i < 30; ++i) years.push_back(1900 + 3 * i);
    const Deck deck = DeckOf(years);
    ASSERT_EQ(CardsForARound(5), 10);
    struct Expected {
        bool startedOver;
        size_t free;  // at the round's start, before the first card is drawn
    } rounds[] = {{false, 30}, {false, 20}, {false, 10}, {true, 30}, {false, 20}};
    std::vector<int> dealtInRun;
    std::vector<int> seen(deck.size(), 0);
    Lcg random(5);
    for (const Expected& expected : rounds) {
        SCOPED_TRACE(dealtInRun.size());
        RoundRules rules;
        rules.leaveOut = dealtInRun;
        Round round(deck, random, rules);
        EXPECT_EQ(round.StartedOver(), expected.startedOver);
        EXPECT_EQ(round.Pool().free.size() + round.Drawn().size(), expected.free);
        PlayRight(round);
        EXPECT_TRUE(Faults(round).empty());
        ASSERT_EQ(round.Drawn().size(), 10u);
        if (round.StartedOver()) {
            // Every card was seen exactly once before the deck started over.
            EXPECT_EQ(seen, std::vector<int>(deck.size(), 1));
            dealtInRun.clear();
            seen.assign(deck.size(), 0);
        }
        for (int n : round.Drawn()) {
            EXPECT_EQ(std::count(dealtInRun.begin(), dealtInRun.end(), n), 0) << "card " << n << " came back";
            dealtInRun.push_back(n);
            ++seen[size_t(n)];
        }
    }
}

TEST(RoundsOfARun, WithNothingLeftOutARoundDealsAsItAlwaysHas) {
    // The same source and deck give the same deal with an empty leave-out list as with none, and
    // a list that would leave too few cards deals the same too: from the whole deck.
    const Deck deck = DeckOf({1950, 1900, 2000, 1950, 1940, 1980, 1920, 1990, 1930, 1970, 1960, 1910});
    Lcg plain(9), empty(9), tooMany(9);
    RoundRules none, all;
    for (int i = 0; i < 4; ++i) all.leaveOut.push_back(i);
    Round a(deck, plain), b(deck, empty, none), c(deck, tooMany, all);
    EXPECT_FALSE(b.StartedOver());
    EXPECT_TRUE(c.StartedOver());
    for (const Round* other : {&b, &c}) {
        EXPECT_EQ(other->Row(), a.Row());
        EXPECT_EQ(other->Hand(), a.Hand());
        EXPECT_EQ(other->Pool().free, a.Pool().free);
        EXPECT_TRUE(other->Pool().leftOut.empty());
    }
    // Two cards left out of twelve leave ten: enough, and neither of them is dealt.
    Lcg seeded(9);
    RoundRules two;
    two.leaveOut = {a.Row().front(), a.Hand().front()};
    Round d(deck, seeded, two);
    EXPECT_FALSE(d.StartedOver());
    PlayRight(d);
    EXPECT_EQ(d.Pool().leftOut, (std::vector<int>{std::min(two.leaveOut[0], two.leaveOut[1]),
                                                  std::max(two.leaveOut[0], two.leaveOut[1])}));
    for (int n : two.leaveOut) EXPECT_EQ(std::count(d.Drawn().begin(), d.Drawn().end(), n), 0);
    EXPECT_TRUE(Faults(d).empty());
}
