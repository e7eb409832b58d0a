// A teacher's deck in "2 Game": its cards without pictures show their group's generated face with
// the name large, and across the rounds of one run cards do not come back before the deck is
// used up (unless the player turned that off).
#include "bot/autoplay.h"
#include "engine/stores.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "game/app_texts.h"
#include "game/card.h"
#include "game/card_face.h"
#include "game/card_generator.h"
#include "game/dealt_in_run.h"
#include "game/detail_canvas.h"
#include "game/game_over.h"
#include "game/order_checker.h"
#include "game/round/round.h"
#include "game/scene_names.h"
#include "scenes/harness.h"
#include "scenes/round_checks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

using testing_support::GameApp;

namespace {

// A deck as a teacher writes one: `count` cards, a year apart from 1200 on, in groups of their own.
void UseTeachersDeck(int count, const std::vector<std::string>& groups) {
    AppTexts::Reset();
    for (int i = 0; i < count; ++i) {
        AppTexts::cardNames.push_back("Hrad číslo " + std::to_string(i + 1));
        AppTexts::cardValues.push_back(1200 + 7 * i);
        AppTexts::cardGroups.push_back(groups[size_t(i) % groups.size()]);
        AppTexts::cardExplanations.push_back("Vysvětlení karty " + std::to_string(i + 1) + ".");
        AppTexts::cardResources.push_back("Hrad");
    }
    AppTexts::isLoaded = true;
}

std::vector<Card*> HandCards(GameApp& app) {
    std::vector<Card*> cards;
    engine::GameObject* hand = app.Find(names::Hand);
    for (int i = 0; hand && i < hand->GetTransform().ChildCount(); ++i)
        if (Card* card = hand->GetTransform().GetChild(i)->GetGameObject().GetComponent<Card>()) cards.push_back(card);
    return cards;
}

engine::Transform* Front(Card& card) { return card.frontCardImage->GetTransform().Parent(); }

TEST(GeneratedFace, ACardWithoutAPictureShowsItsGroupsFaceWithItsNameLargeAndTheDetailsShowItToo) {
    const std::vector<std::string> groups{"Hrady a zámky", "Řemesla", "Sport"};
    UseTeachersDeck(12, groups);
    GameApp app({}, GameApp::Picture::Software);
    app.Seed(3);
    app.Start(names::GameScene);
    // The teacher's file names no pictures: the row's list has none to give.
    app.Find(names::OrderChecker)->GetComponent<OrderChecker>()->cardSprites = CardSpriteList();
    app.Step(3.0);

    const std::vector<Card*> cards = HandCards(app);
    ASSERT_EQ(cards.size(), 5u);
    std::set<int> faces;
    for (Card* card : cards) {
        SCOPED_TRACE(card->CardName);
        EXPECT_TRUE(card->ShowsGeneratedFace());
        const auto* picture = Front(*card)->GetChild(0)->GetGameObject().GetComponent<engine::Image>();
        ASSERT_TRUE(picture->sprite.has_value()) << "never an empty frame";
        const engine::GameObject& large = Front(*card)->GetChild(2)->GetGameObject();
        EXPECT_TRUE(large.ActiveInHierarchy());
        EXPECT_EQ(large.GetComponent<engine::Text>()->text, card->CardName);
        EXPECT_EQ(Front(*card)->GetChild(1)->GetGameObject().GetComponent<engine::Text>()->text, card->CardName);
        const auto* back =
            card->backCardImage->GetTransform().Parent()->GetChild(0)->GetGameObject().GetComponent<engine::Image>();
        EXPECT_TRUE(back->sprite.has_value());
        faces.insert(GeneratedFaceIndex(AppTexts::cardGroups[size_t(card->CardIndex)], AppTexts::cardGroups));
    }
    // "Sport" keeps the shipped group's face; the two others each have one of their own.
    EXPECT_EQ(GeneratedFaceIndex("Sport", AppTexts::cardGroups), 2);
    std::set<int> deckFaces;
    for (const std::string& group : groups) deckFaces.insert(GeneratedFaceIndex(group, AppTexts::cardGroups));
    EXPECT_EQ(deckFaces.size(), groups.size());

    const char* shots = std::getenv("DEJINY_TEST_SCREENSHOTS");
    std::string error;
    if (shots) {
        EXPECT_TRUE(app.SaveScreenshot(std::string(shots) + "/generated_faces.png", &error)) << error;
    }

    // The details show the face as the card's picture.
    DetailCanvas& details = *app.Find(names::CardInfoCanvas)->GetComponent<DetailCanvas>();
    details.SetCardDetails(*cards[0]);
    ASSERT_TRUE(details.detailImage->sprite.has_value());
    EXPECT_TRUE(details.detailImage->Enabled());
    EXPECT_EQ(details.detailImage->sprite->texture, cards[0]->GetShownPicture()->texture);

    if (shots) {
        app.Step(0.5);
        EXPECT_TRUE(app.SaveScreenshot(std::string(shots) + "/generated_face_details.png", &error)) << error;
    }
    AppTexts::Reset();
}

TEST(GeneratedFace, ACardWithItsOwnPictureShowsNoGeneratedFace) {
    AppTexts::Reset();
    GameApp app;
    app.Seed(7);
    app.Start(names::GameScene);
    app.Step(3.0);
    for (Card* card : HandCards(app)) {
        EXPECT_FALSE(card->ShowsGeneratedFace()) << card->CardName;
        EXPECT_FALSE(Front(*card)->GetChild(2)->GetGameObject().ActiveSelf()) << card->CardName;
    }
}

// What each round of a run dealt, played by the bot without a wrong card.
struct RunDeals {
    std::vector<std::vector<int>> drawn;  // per round, at its play-again screen
    std::vector<size_t> leftOutAtStart;   // per round
};

RunDeals PlayRun(int rounds) {
    GameApp app;
    app.Seed(17);
    Bot::Autoplay bot({.errorChance = 0, .rounds = rounds, .detailsChance = 0, .rowLookChance = 0});
    app.Start();
    RunDeals run;
    const engine::GameObject* lastRow = nullptr;
    bool recorded = false;
    for (int frame = 0; frame < 60 * 600 && !bot.Finished(); ++frame) {
        bot.BeforeFrame(app.Engine());
        app.Frames(1);
        const std::vector<std::string> faults = testing_support::RoundFaults(app.Engine());
        EXPECT_TRUE(faults.empty()) << faults.front();
        if (!faults.empty()) break;
        const CardGenerator* dealer =
            app.Find(names::CardGenerator) ? app.Find(names::CardGenerator)->GetComponent<CardGenerator>() : nullptr;
        const engine::GameObject* row = app.Find(names::OrderChecker);
        if (!dealer || !dealer->CurrentRound() || !row) continue;
        if (row != lastRow) {
            lastRow = row;
            recorded = false;
            run.leftOutAtStart.push_back(dealer->CurrentRound()->Pool().leftOut.size());
        }
        const GameOver* over = app.Find(names::GameOverCanvas)->GetComponent<GameOver>();
        if (!recorded && over->playAgainScreen && over->playAgainScreen->ActiveInHierarchy()) {
            run.drawn.push_back(dealer->CurrentRound()->Drawn());
            recorded = true;
        }
    }
    EXPECT_TRUE(bot.Finished());
    return run;
}

TEST(NoRepeats, RoundsOfARunDealCardsNotSeenYetUntilTheDeckIsUsedUpThenStartOver) {
    struct Case {
        const char* name;
        const char* preference;  // nullptr: never set
        std::vector<size_t> leftOutAtStart;
        bool disjoint;  // the first three rounds share no card (off: they may, and with this seed do)
    } cases[] = {
        {"on by default", nullptr, {0, 10, 20, 0}, true},
        {"on", "1", {0, 10, 20, 0}, true},
        {"off: every round from the whole deck", "0", {0, 0, 0, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameApp::ResetRunState();
        engine::Preferences::Install(std::make_unique<engine::MemoryPreferences>());
        if (c.preference) engine::Preferences::Current().Set(DealtInRun::kPreferenceKey, c.preference);
        // Thirty cards: three rounds of ten (the first card, five in the hand, four dealt).
        UseTeachersDeck(30, {"Hrady a zámky"});
        const RunDeals run = PlayRun(4);
        ASSERT_EQ(run.drawn.size(), 4u);
        EXPECT_EQ(run.leftOutAtStart, c.leftOutAtStart);
        std::multiset<int> firstThree;
        for (size_t r = 0; r < 3; ++r) {
            EXPECT_EQ(run.drawn[r].size(), 10u);
            firstThree.insert(run.drawn[r].begin(), run.drawn[r].end());
        }
        // Three rounds of ten cover the whole deck of thirty when no card came back.
        const size_t different = std::set<int>(firstThree.begin(), firstThree.end()).size();
        if (c.disjoint) {
            EXPECT_EQ(different, 30u) << "a card came back before the deck was used up";
        }
        AppTexts::Reset();
    }
    engine::Preferences::Install(nullptr);
}

}  // namespace
