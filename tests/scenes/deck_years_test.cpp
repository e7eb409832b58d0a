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

#include <cstdlib>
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
        std::vector<std::string> ticks;  // the labels between the ends, left to right
    } cases[] = {
        {"shipped deck",
         std::nullopt,
         1900,
         2025,
         1899,
         2025,
         "1900",
         "2025",
         {"1910", "1920", "1930", "1940", "1950", "1960", "1970", "1980", "1990", "2000", "2010", "2020"}},
        // Its own axis, from its earliest year rounded down to a century.
        {"the Czech lands",
         std::vector<int>{863, 1212, 1348, 1415, 1620, 1781, 1848, 1899, 935, 1085},
         800,
         1899,
         799,
         1899,
         "800",
         "1899",
         {"900", "1000", "1100", "1200", "1300", "1400", "1500", "1600", "1700", "1800"}},
        // The start was 753 BC itself before the axis was rounded (marker 754 BC); the long labels
        // of years before the common era fit every second century, and there is no year 0.
        {"ancient Rome",
         std::vector<int>{-509, 476, -753, -27, 14, 117, 212, 330, 395},
         -800,
         476,
         -801,
         476,
         "800\npř. n. l.",  // on two lines beside the end
         "476",
         {"600 př. n. l.", "400 př. n. l.", "200 př. n. l.", "200", "400"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const char* shots = std::getenv("DEJINY_TEST_SCREENSHOTS");
        GameApp app({}, shots ? GameApp::Picture::Software : GameApp::Picture::None);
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

        // The ticks' labels, drawn where their years lie, keep clear of each other and of the ends.
        std::vector<std::string> ticks;
        float lastRight = axis.minMaxTimelineDotPosition.x;
        for (int i = 0; i < axis.GetTransform().ChildCount(); ++i) {
            const engine::Transform& child = *axis.GetTransform().GetChild(i);
            if (child.GetGameObject().Name().rfind("Tick ", 0) != 0) continue;
            engine::Text* label = child.GetGameObject().GetComponentInChildren<engine::Text>();
            ASSERT_NE(label, nullptr);
            ticks.push_back(label->text);
            const float halfWidth = label->PreferredSize().x * label->GetTransform().LossyScale().x /
                                    axis.GetTransform().LossyScale().x / 2;
            EXPECT_GT(halfWidth, 0);
            EXPECT_GE(child.LocalPosition().x - halfWidth, lastRight) << label->text;
            lastRight = child.LocalPosition().x + halfWidth;
        }
        EXPECT_LE(lastRight, axis.minMaxTimelineDotPosition.y);
        EXPECT_EQ(ticks, c.ticks);

        const OrderChecker& row = *app.Find("OrderChecker")->GetComponent<OrderChecker>();
        const Card& first = *app.Find("Card0")->GetComponent<Card>();
        EXPECT_EQ(row.addedCardsValues, (std::vector<int>{c.leftMarker, first.CardValue, c.rightMarker}));

        // The first card's dot stands at its year on the axis, within the axis' ends.
        const engine::Transform* dot = axis.GetTransform().Find("TimelineDot");
        ASSERT_NE(dot, nullptr);
        EXPECT_FLOAT_EQ(dot->LocalPosition().x, axis.LocalXOfValue(float(first.CardValue)));
        EXPECT_GE(dot->LocalPosition().x, axis.minMaxTimelineDotPosition.x);
        EXPECT_LE(dot->LocalPosition().x, axis.minMaxTimelineDotPosition.y);

        if (shots) {
            std::string error;
            EXPECT_TRUE(app.SaveScreenshot(std::string(shots) + "/axis " + c.name + ".png", &error)) << error;
        }
    }
    AppTexts::Reset();
}

}  // namespace
