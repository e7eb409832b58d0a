// A round played by the bot with wrong cards among the right ones: while a wrong card shows red
// the outline stands at the gap where it belonged, every placed card carries its name on its back,
// the cards the game deals into the row come from the dealer's pile and say so, and after the
// round the row can be dragged, its cards' details opened, and the deck's record is kept.
#include "bot/autoplay.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "game/app_texts.h"
#include "game/card.h"
#include "game/deck_record.h"
#include "game/detail_canvas.h"
#include "game/game_over.h"
#include "game/miss_outline.h"
#include "game/order_checker.h"
#include "game/round/deck_check.h"
#include "game/scene_names.h"
#include "game/score_system.h"
#include "scenes/harness.h"
#include "scenes/round_screens.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

using testing_support::DetailsShown;
using testing_support::FindOn;
using testing_support::GameApp;
using testing_support::PlayAgainShown;

namespace {

// The small name under the year on the card's back.
std::string BackName(const Card& card) {
    const engine::Image* back = card.backCardImage.Get();
    const engine::Transform* side = back ? back->GetTransform().Parent() : nullptr;
    const engine::Transform* plate = side ? side->GetChild(4) : nullptr;
    const engine::Transform* text = plate ? plate->GetChild(0) : nullptr;
    const engine::Text* label = text ? text->GetGameObject().GetComponent<engine::Text>() : nullptr;
    return label ? label->text : "<no name plate>";
}

// The years-ago text on the card's back, above the year.
std::string BackYearsAgo(const Card& card) {
    const engine::Image* back = card.backCardImage.Get();
    const engine::Transform* side = back ? back->GetTransform().Parent() : nullptr;
    const engine::Transform* text = side ? side->GetChild(1) : nullptr;
    const engine::Text* label = text ? text->GetGameObject().GetComponent<engine::Text>() : nullptr;
    return label ? label->text : "<no years-ago label>";
}

// What is wrong with the outline in this frame, if anything.
std::string OutlineFault(const OrderChecker& row, const MissOutline& outline) {
    const engine::Transform* container = row.RowContainer();
    const Card* wrong = nullptr;
    std::vector<int> staying;
    for (int i = 0; i < container->ChildCount(); ++i) {
        const Card* card = container->GetChild(i)->GetGameObject().GetComponent<Card>();
        if (card && card->cardState == Card::CardState::Destroyed)
            wrong = card;
        else
            staying.push_back(i);
    }
    if (!wrong) return outline.Shown() ? "an outline with no wrong card in the row" : "";
    if (!outline.Shown()) return "a wrong card of " + std::to_string(wrong->CardValue) + " shows no outline";
    if (outline.yearText->text != RoundModel::YearText(wrong->CardValue))
        return "the outline says " + outline.yearText->text + " for a card of " + std::to_string(wrong->CardValue);
    const float d = row.distanceBetweenPlacedCards;
    for (size_t s = 0; s + 1 < staying.size(); ++s) {
        const float mid = d * (float(staying[s] - 1) + float(staying[s + 1] - 1)) / 2;
        if (std::abs(mid - outline.GapX()) > 1e-4f) continue;
        const int before = row.addedCardsValues[size_t(staying[s])];
        const int after = row.addedCardsValues[size_t(staying[s + 1])];
        if (before <= wrong->CardValue && wrong->CardValue <= after) return "";
        return "the outline of " + std::to_string(wrong->CardValue) + " stands between " + std::to_string(before) +
               " and " + std::to_string(after);
    }
    return "the outline stands in no gap of the cards that stay";
}

TEST(RoundReview, MissesShowWhereTheyBelongedAndTheFinishedRowCanBeRead) {
    GameApp app;
    app.Seed(2031);
    app.SetDeviceDate({2026, 6, 1});
    Bot::Autoplay bot({.errorChance = 0.4f, .rounds = 1, .detailsChance = 0, .rowLookChance = 0});
    app.Start();

    int framesWithOutline = 0;
    std::map<const engine::GameObject*, float> dealtSeenAt;  // distance from the pile when first seen
    for (int frame = 0; frame < 60 * 240 && !bot.Finished(); ++frame) {
        bot.BeforeFrame(app.Engine());
        app.Frames(1);
        const OrderChecker* row = FindOn<OrderChecker>(app, names::OrderChecker);
        const MissOutline* outline = row ? row->missOutline.Get() : nullptr;
        const engine::GameObject* pile = app.Find("DealerPile");
        if (!row || !row->HasStarted()) continue;
        ASSERT_TRUE(outline && pile);
        const std::string fault = OutlineFault(*row, *outline);
        ASSERT_EQ(fault, "") << "frame " << frame;
        if (outline->Shown()) ++framesWithOutline;

        const engine::Transform* container = row->RowContainer();
        for (int i = 0; i < container->ChildCount(); ++i) {
            const Card* card = container->GetChild(i)->GetGameObject().GetComponent<Card>();
            if (!card || card->CardIndex < 0 || !card->HasStarted()) continue;
            ASSERT_EQ(BackName(*card), card->CardName) << "frame " << frame;
            ASSERT_FALSE(card->CardYearsAgo.empty());
            ASSERT_EQ(BackYearsAgo(*card), card->CardYearsAgo) << "frame " << frame;
            if (card->ShowsDealtByGame() && !dealtSeenAt.contains(&card->GetGameObject())) {
                const engine::Vector3 a = card->GetTransform().Position(), b = pile->GetTransform().Position();
                dealtSeenAt[&card->GetGameObject()] = std::hypot(a.x - b.x, a.y - b.y);
            }
        }
        if (const engine::GameObject* hand = app.Find(names::Hand)) {
            for (int i = 0; i < hand->GetTransform().ChildCount(); ++i) {
                const Card* card = hand->GetTransform().GetChild(i)->GetGameObject().GetComponent<Card>();
                ASSERT_FALSE(card && card->ShowsDealtByGame()) << "a hand card says the game added it";
            }
        }
    }
    ASSERT_TRUE(bot.Finished());
    ASSERT_TRUE(PlayAgainShown(app));
    EXPECT_GE(bot.Stats().aimedWrong, 2);
    EXPECT_GT(framesWithOutline, 60) << "the outline was hardly seen";
    ASSERT_GE(dealtSeenAt.size(), 1u) << "no card was dealt into the row after a right one";
    for (const auto& [card, distance] : dealtSeenAt) EXPECT_LT(distance, 1.0f) << "a dealt card came from elsewhere";

    // The row comes to rest, then it is the player's to read.
    OrderChecker* row = FindOn<OrderChecker>(app, names::OrderChecker);
    for (int i = 0; i < 5 * 60 && !row->openForReview; ++i) app.Frames(1);
    ASSERT_TRUE(row->openForReview);
    engine::Transform* container = row->RowContainer();
    ASSERT_GE(container->ChildCount(), 5);
    const engine::GameObject& middle = container->GetChild(container->ChildCount() / 2)->GetGameObject();
    const float before = container->LocalPosition().x;
    app.DragTo(middle, middle.GetTransform().Position() + engine::Vector3{3, 0, 0}, 20);
    app.Frames(30);
    EXPECT_GT(container->LocalPosition().x, before + 0.5f) << "the finished row did not follow the drag";
    app.DragTo(middle, middle.GetTransform().Position() + engine::Vector3{-6, 0, 0}, 20);
    app.Frames(30);
    EXPECT_LT(container->LocalPosition().x, before - 0.5f);

    // Every card's info button opens its details, and they close again.
    int opened = 0;
    for (int i = 1; i + 1 < container->ChildCount(); ++i) {
        const Card* card = container->GetChild(i)->GetGameObject().GetComponent<Card>();
        const engine::Transform* info = card->GetTransform().GetChild(2);
        ASSERT_TRUE(info && info->ChildCount() > 0);
        app.ClickAt(app.ScreenPointOf(info->GetChild(0)->GetGameObject()));
        app.Frames(20);
        if (!DetailsShown(app)) continue;  // a card scrolled out of sight
        ++opened;
        const DetailCanvas* details = FindOn<DetailCanvas>(app, names::CardInfoCanvas);
        EXPECT_EQ(details->cardName->text, card->CardName);
        app.Click(details->detailCloseBut->GetGameObject().Name());
        app.Frames(30);
        EXPECT_FALSE(DetailsShown(app));
    }
    EXPECT_GE(opened, 3);
    EXPECT_TRUE(PlayAgainShown(app));

    // The deck's lasting record is the round's score, shown as "Rekord"; the run's best as before.
    const ScoreSystem* score = FindOn<ScoreSystem>(app, names::ScoreCanvas);
    ASSERT_FALSE(AppTexts::deckId.empty());
    EXPECT_EQ(DeckRecord::Read(AppTexts::deckId), std::max(score->currentScore, 0));
    EXPECT_EQ(score->deckRecord, DeckRecord::Read(AppTexts::deckId));
    if (score->currentScore > 0) {
        EXPECT_EQ(score->deckRecordText->text, std::to_string(score->currentScore));
        EXPECT_TRUE(score->deckRecordText->GetTransform().Parent()->GetGameObject().ActiveInHierarchy());
    }
    EXPECT_EQ(ScoreConstants::lastHighscore, std::max(score->currentScore, 0));
}

}  // namespace
