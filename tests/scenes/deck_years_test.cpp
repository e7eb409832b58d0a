// The years of "2 Game"'s axis and of the row's end markers come from the deck the round is
// played with: the shipped deck gives the axis it always had, and a deck of another era, before
// the common era too, brings its own.
#include "engine/ui/text.h"
#include "game/app_texts.h"
#include "game/card.h"
#include "game/card_generator.h"
#include "game/order_checker.h"
#include "game/round/round.h"
#include "game/timeline.h"
#include "scenes/harness.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using testing_support::GameApp;

namespace {

void UseDeck(const std::vector<int>& years) {
    AppTexts::Reset();
    for (size_t i = 0; i < years.size(); ++i) {
        AppTexts::cardNames.push_back("Událost " + std::to_string(i));
        AppTexts::cardValues.push_back(years[i]);
        AppTexts::cardExplanations.push_back("Vysvětlení " + std::to_string(i));
        AppTexts::cardResources.push_back("Zdroj " + std::to_string(i));
    }
    AppTexts::isLoaded = true;
}

TEST(DeckYears, TheAxisAndTheMarkersFollowTheDeckOfTheRound) {
    struct Case {
        const char* name;
        std::optional<std::vector<int>> deck;  // none: the shipped deck
        int first, last;                       // the axis
        int leftMarker, rightMarker;
        const char* minLabel;
        const char* maxLabel;
    } cases[] = {
        {"shipped deck", std::nullopt, 1900, 2025, 1899, 2025, "1900", "2025"},
        {"ancient Rome", std::vector<int>{-509, 476, -753, -27, 14, 117, 212, 330, 395}, -753, 476, -754, 476, "-753",
         "476"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameApp app;
        // The scene's loader reads the shipped deck into empty lists, and leaves a test's deck be.
        AppTexts::Reset();
        if (c.deck) UseDeck(*c.deck);
        app.Seed(7);
        app.SetDeviceDate({2026, 5, 1});
        app.Start("2 Game");
        app.Step(2.0);

        const CardGenerator& dealer = *app.Find("CardGenerator")->GetComponent<CardGenerator>();
        ASSERT_NE(dealer.CurrentRound(), nullptr);
        EXPECT_EQ(dealer.CurrentRound()->Years(), (RoundModel::YearRange{c.first, c.last}));
        EXPECT_EQ(dealer.minMaxValues, engine::Vector2(float(c.first), float(c.last)));

        const Timeline& axis = *app.Find("Timeline")->GetComponent<Timeline>();
        EXPECT_EQ(axis.minMaxTimelineValue, engine::Vector2(float(c.first), float(c.last)));
        EXPECT_EQ(app.Find("MinYear")->GetComponent<engine::Text>()->text, c.minLabel);
        EXPECT_EQ(app.Find("MaxYear")->GetComponent<engine::Text>()->text, c.maxLabel);

        const OrderChecker& row = *app.Find("OrderChecker")->GetComponent<OrderChecker>();
        const Card& first = *app.Find("Card0")->GetComponent<Card>();
        EXPECT_EQ(row.addedCardsValues, (std::vector<int>{c.leftMarker, first.CardValue, c.rightMarker}));

        // The first card's dot stands at its year on the axis, within the axis' ends.
        const engine::Transform* dot = axis.GetTransform().Find("TimelineDot");
        ASSERT_NE(dot, nullptr);
        EXPECT_FLOAT_EQ(dot->LocalPosition().x, axis.LocalXOfValue(float(first.CardValue)));
        EXPECT_GE(dot->LocalPosition().x, axis.minMaxTimelineDotPosition.x);
        EXPECT_LE(dot->LocalPosition().x, axis.minMaxTimelineDotPosition.y);
    }
    AppTexts::Reset();
}

}  // namespace
