#include "game/app_texts.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

using Strings = std::vector<std::string>;

namespace {

class AppTextsTest : public ::testing::Test {
protected:
    void SetUp() override { AppTexts::Reset(); }
    void TearDown() override { AppTexts::Reset(); }
};

}  // namespace

TEST_F(AppTextsTest, StartsEmptyAndNotLoaded) {
    EXPECT_TRUE(AppTexts::cardNames.empty());
    EXPECT_TRUE(AppTexts::cardValues.empty());
    EXPECT_TRUE(AppTexts::cardGroups.empty());
    EXPECT_TRUE(AppTexts::cardExplanations.empty());
    EXPECT_TRUE(AppTexts::cardResources.empty());
    EXPECT_FALSE(AppTexts::isLoaded);
}

TEST_F(AppTextsTest, TextListsAreReplacedAndANullListChangesNothing) {
    AppTexts::SetCardsNames(Strings{"a", "b"});
    AppTexts::SetCardsNames(Strings{"c"});
    AppTexts::SetCardsNames(std::nullopt);
    EXPECT_EQ(AppTexts::cardNames, Strings{"c"});

    const std::optional<Strings> explanations = Strings{"e1", "e2"};
    AppTexts::SetCardsExplanations(explanations);  // copied: the caller's list stays
    EXPECT_EQ(explanations->size(), 2u);
    AppTexts::SetCardsExplanations(std::nullopt);
    EXPECT_EQ(AppTexts::cardExplanations, (Strings{"e1", "e2"}));

    AppTexts::SetCardResources(Strings{"r"});
    AppTexts::SetCardResources(std::optional<Strings>{});
    EXPECT_EQ(AppTexts::cardResources, Strings{"r"});
    AppTexts::SetCardResources(Strings{});
    EXPECT_TRUE(AppTexts::cardResources.empty());

    AppTexts::SetCardGroups(Strings{"Sport", "Kultura"});  // a card's group: its face and its theme
    AppTexts::SetCardGroups(std::nullopt);
    EXPECT_EQ(AppTexts::cardGroups, (Strings{"Sport", "Kultura"}));
    EXPECT_FALSE(AppTexts::isLoaded);  // only the loader says the deck is in
}

TEST_F(AppTextsTest, YearsAreParsedAndAppended) {
    AppTexts::SetCardsValues(Strings{"1900", " 1918 "});
    AppTexts::SetCardsValues(Strings{"-753"});
    AppTexts::SetCardsValues(std::nullopt);
    EXPECT_EQ(AppTexts::cardValues, (std::vector<int>{1900, 1918, -753}));

    // A bad year stops the call; the years before it are in by then.
    EXPECT_THROW(AppTexts::SetCardsValues(Strings{"2000", "dva tisíce", "2001"}), std::invalid_argument);
    EXPECT_EQ(AppTexts::cardValues, (std::vector<int>{1900, 1918, -753, 2000}));
}

TEST(AppTextsYear, ParseYearTable) {
    struct Case {
        std::string text;
        std::optional<int> year;
    };
    const Case cases[] = {
        {"1900", 1900},
        {" 1900", 1900},
        {"1900 ", 1900},
        {"\t1620\r\n", 1620},
        {"-753", -753},
        {"+5", 5},
        {"0", 0},
        {"-0", 0},
        {"007", 7},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"99999999999999999999999", std::nullopt},
        {"19 00", std::nullopt},
        {"- 5", std::nullopt},
        {"+-5", std::nullopt},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"-", std::nullopt},
        {"1.5", std::nullopt},
        {"1e3", std::nullopt},
        {"0x10", std::nullopt},
        {"1900a", std::nullopt},
        {"\u0661\u0669\u0660\u0660", std::nullopt},  // digits of another script
        {"\u00A01900", std::nullopt},                // a no-break space is not white space here
    };
    for (const Case& c : cases) EXPECT_EQ(AppTexts::ParseYear(c.text), c.year) << "'" << c.text << "'";
}
