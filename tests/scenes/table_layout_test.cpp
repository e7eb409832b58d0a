// Where the game's table puts things, seen from the player's side of the screen: the frame round
// the picture through the end of a round, what the play-again screen says about the best score,
// the row's cards clear of the corner buttons, the hand inside the frame.
#include "bot/autoplay.h"
#include "engine/physics2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "game/camera_movement.h"
#include "game/card.h"
#include "game/card_generator.h"
#include "game/game_over.h"
#include "game/order_checker.h"
#include "game/scene_names.h"
#include "game/score_system.h"
#include "halvorn/options/options.h"
#include "scenes/harness.h"
#include "support/png.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using testing_support::GameApp;

namespace {

// The table artwork is 1920×1080 with its felt starting 52 pixels in from every edge; the rest
// is the wooden frame.
constexpr float kFeltInset = 52.0f / 1080.0f;

struct WorldBox {
    float x0, y0, x1, y1;
};

// What the main camera shows, in world units.
WorldBox CameraView() {
    const engine::Camera& camera = *engine::Camera::Main();
    const engine::Rect r = camera.PixelRect();
    const engine::Vector3 a = camera.ScreenToWorldPoint({r.x, r.y, 10});
    const engine::Vector3 b = camera.ScreenToWorldPoint({r.x + r.width, r.y + r.height, 10});
    return {a.x, a.y, b.x, b.y};
}

WorldBox ClothBox(GameApp& app) {
    const auto extent = app.Find("Table")->GetComponent<engine::SpriteRenderer>()->WorldExtent();
    EXPECT_TRUE(extent.has_value());
    return extent ? WorldBox{extent->min.x, extent->min.y, extent->max.x, extent->max.y} : WorldBox{};
}

WorldBox FeltBox(GameApp& app) {
    const WorldBox cloth = ClothBox(app);
    const float inset = (cloth.y1 - cloth.y0) * kFeltInset;
    return {cloth.x0 + inset, cloth.y0 + inset, cloth.x1 - inset, cloth.y1 - inset};
}

// The corners of a card's outline, where they lie now.
std::vector<engine::Vector3> Corners(const Card& card) {
    std::vector<engine::Vector3> corners;
    const auto* outline = card.GetComponent<engine::PolygonCollider2D>();
    if (!outline) return corners;
    for (const engine::Vector2 p : outline->points)
        corners.push_back(card.GetTransform().TransformPoint({p.x, p.y, 0}));
    return corners;
}

std::vector<Card*> ChildCards(engine::Transform& parent) {
    std::vector<Card*> cards;
    for (int i = 0; i < parent.ChildCount(); ++i)
        if (Card* c = parent.GetChild(i)->GetGameObject().GetComponent<Card>()) cards.push_back(c);
    return cards;
}

// ---- the end of a round ----------------------------------------------------------------------

// A round played right through by the bot, from "2 Game" on, with this best score from an earlier
// round of the run; every frame of the camera's rise is handed to `duringTheRise`.
template <typename Check>
void PlayARound(GameApp& app, int earlierBest, Check duringTheRise) {
    ScoreConstants::lastHighscore = earlierBest;
    app.Seed(5);
    app.SetDeviceDate({2026, 6, 1});
    Bot::Autoplay bot({.errorChance = 0, .rounds = 1, .detailsChance = 0, .rowLookChance = 0});
    app.Start(names::GameScene);
    for (int frame = 0; frame < 60 * 120 && !bot.Finished(); ++frame) {
        bot.BeforeFrame(app.Engine());
        app.Frames(1);
        if (auto* move = app.Find(names::MainCamera)->GetComponent<CameraMovement>(); move && move->isMoving)
            duringTheRise();
    }
    ASSERT_TRUE(bot.Finished()) << "the round did not end";
}

TEST(EndOfRound, TheFrameStaysRoundThePictureAllThroughTheCameraRise) {
    GameApp app({}, GameApp::Picture::Software);
    int risingFrames = 0;
    float risen = 0;
    PlayARound(app, 0, [&] {
        ++risingFrames;
        const WorldBox view = CameraView(), cloth = ClothBox(app);
        risen = std::max(risen, engine::Camera::Main()->GetTransform().Position().y);
        ASSERT_LE(cloth.y0, view.y0 + 1e-3f) << "frame " << risingFrames;
        ASSERT_GE(cloth.y1, view.y1 - 1e-3f) << "frame " << risingFrames << ": the top of the picture is bare";
        ASSERT_LE(cloth.x0, view.x0 + 1e-3f);
        ASSERT_GE(cloth.x1, view.x1 - 1e-3f);
    });
    EXPECT_GT(risingFrames, 30);
    EXPECT_GT(risen, 0.3f) << "the camera did rise";

    // And as drawn: wood along the top edge, above the score, once the camera has come up.
    testing_support::TempDir dir;
    const std::string file = dir.File("end.png");
    std::string error;
    ASSERT_TRUE(app.SaveScreenshot(file, &error)) << error;
    const auto picture = testing_support::ReadPng(file, &error);
    ASSERT_TRUE(picture) << error;
    for (const int x : {300, 640, 980}) {
        const testing_support::Rgba top = picture->At(x, 12);
        EXPECT_TRUE(top.Near({183, 132, 78, 255}, 30)) << "x " << x << ": " << top;
    }
}

// The best score at the top of the screen is the one from before this round; the play-again
// screen agrees with it, and says so plainly when this round beat it.
TEST(EndOfRound, ThePlayAgainScreenSaysWhetherTheRoundSetARecord) {
    // The bot places every card rightly: 10 + 20 + 30 + 40 + 50 points.
    constexpr int kRoundScore = 150;
    struct Case {
        int earlierBest;
        bool record;
    };
    for (const Case c : {Case{0, true}, Case{40, true}, Case{150, false}, Case{400, false}}) {
        SCOPED_TRACE("earlier best " + std::to_string(c.earlierBest));
        GameApp app;
        PlayARound(app, c.earlierBest, [] {});
        ASSERT_EQ(app.Find(names::ScoreCanvas)->GetComponent<ScoreSystem>()->currentScore, kRoundScore);
        const GameOver& screen = *app.Find(names::GameOverCanvas)->GetComponent<GameOver>();
        engine::GameObject* record = app.Find("NewRecord");
        engine::GameObject* column = app.Find("BestScoreColumn");
        EXPECT_EQ(screen.roundScoreText->text, std::to_string(kRoundScore));
        if (c.record) {
            ASSERT_NE(record, nullptr);
            EXPECT_EQ(record->GetComponent<engine::Text>()->text, "Nový rekord!");
            EXPECT_EQ(column, nullptr) << "no best score beside the record";
        } else {
            EXPECT_EQ(record, nullptr);
            ASSERT_NE(column, nullptr);
            EXPECT_TRUE(screen.bestScoreText->GetGameObject().ActiveInHierarchy());
            EXPECT_EQ(screen.bestScoreText->text, std::to_string(c.earlierBest));
            EXPECT_EQ(app.Find("BestScoreValue")->GetComponent<engine::Text>()->text, std::to_string(c.earlierBest))
                << "the same best as at the top of the screen";
        }
        EXPECT_EQ(ScoreConstants::lastHighscore, std::max(c.earlierBest, kRoundScore)) << "kept for the next round";
    }
}

// ---- the row and the corner buttons --------------------------------------------------------------

class TableLayout : public ::testing::Test {
protected:
    GameApp app;
    void StartGame() {
        app.Seed(7);
        app.SetDeviceDate({2026, 6, 1});
        app.Start(names::GameScene);
        app.Step(3.0);  // the deal
    }
    OrderChecker& Row() { return *app.Find(names::OrderChecker)->GetComponent<OrderChecker>(); }
};

// Whatever the row's scroll, every point of every card in the row that shows on the screen takes
// its press itself (the card, or its info button): none reaches home or the options opener.
TEST_F(TableLayout, NoPressOnTheRowsCardsReachesTheCornerButtons) {
    StartGame();
    CardGenerator& dealer = *app.Find(names::CardGenerator)->GetComponent<CardGenerator>();
    for (int i = 0; i < 6; ++i) {
        dealer.GenerateCardToPlacedCards();
        app.Step(2.2);
    }
    engine::Transform& container = *Row().RowContainer();
    ASSERT_GE(container.ChildCount(), 2 + 7) << "a row longer than the screen";
    engine::GameObject& home = *app.Find(names::BackButton);
    engine::GameObject& opener = *app.Find("OptionsOpenerRing");
    const auto within = [](const engine::GameObject* hit, const engine::GameObject& button) {
        for (const engine::Transform* t = hit ? &hit->GetTransform() : nullptr; t; t = t->Parent())
            if (&t->GetGameObject() == &button) return true;
        return false;
    };
    const float width = float(app.Engine().ScreenWidth()), height = float(app.Engine().ScreenHeight());

    const engine::Vector2 bounds = Row().XBorderValues;
    for (int step = 0; step <= 12; ++step) {
        const float x = bounds.x + (bounds.y - bounds.x) * float(step) / 12;
        container.SetLocalPosition({x, 0, 0});
        app.Frames(1);
        for (Card* card : ChildCards(container)) {
            if (!card->frontCardImage) continue;  // an end marker shows nothing
            const std::vector<engine::Vector3> corners = Corners(*card);
            ASSERT_EQ(corners.size(), 4u);
            const engine::Vector2 a = app.ScreenPointOf(corners[0]), c = app.ScreenPointOf(corners[2]);
            for (int i = 0; i <= 10; ++i) {
                for (int j = 0; j <= 14; ++j) {
                    const engine::Vector2 at{a.x + (c.x - a.x) * float(i) / 10, a.y + (c.y - a.y) * float(j) / 14};
                    if (at.x < 0 || at.y < 0 || at.x >= width || at.y >= height) continue;
                    const engine::GameObject* hit = app.Engine().Ui().RaycastControl(at);
                    ASSERT_FALSE(within(hit, home) || within(hit, opener))
                        << card->GetGameObject().Name() << " at row x " << x << ", screen (" << at.x << ", " << at.y
                        << ") is under " << hit->Name();
                }
            }
        }
    }

    // The info buttons of the cards at either end of the screen open the card's details, with
    // the round and the menu left as they were.
    for (const float x : {bounds.x, bounds.y}) {
        SCOPED_TRACE("row x " + std::to_string(x));
        container.SetLocalPosition({x, 0, 0});
        app.Frames(1);
        Card* outermost = nullptr;
        for (Card* card : ChildCards(container)) {
            if (!card->frontCardImage) continue;
            const engine::Vector2 info = app.ScreenPointOf(card->GetTransform().Find("Info")->GetGameObject());
            if (info.x < 0 || info.x >= width) continue;
            if (!outermost ||
                std::abs(card->GetTransform().Position().x) > std::abs(outermost->GetTransform().Position().x))
                outermost = card;
        }
        ASSERT_NE(outermost, nullptr);
        EXPECT_GT(std::abs(outermost->GetTransform().Position().x), 6.5f) << "a card at the screen's edge";
        app.ClickAt(app.ScreenPointOf(outermost->GetTransform().Find("Info")->GetGameObject()));
        app.Frames(2);
        EXPECT_EQ(app.ActiveScene(), names::GameScene);
        EXPECT_FALSE(app.Log().Contains("Přecházím zpět")) << "the press went home";
        EXPECT_EQ(Halvorn::Options::Options::Instance()->State(), Halvorn::Options::Options::MenuState::Closed);
        engine::GameObject& panel = app.Find(names::CardInfoCanvas)->GetTransform().GetChild(0)->GetGameObject();
        ASSERT_TRUE(panel.ActiveSelf()) << "the details of " << outermost->GetGameObject().Name();
        app.Click("CloseButton");
    }
}

// At 1280×720 the fanned hand keeps every card, the tilted outer ones too, on the felt.
TEST_F(TableLayout, TheFannedHandLiesInsideTheFrame) {
    StartGame();
    const std::vector<Card*> hand = ChildCards(app.Find(names::Hand)->GetTransform());
    ASSERT_EQ(hand.size(), 5u);
    const WorldBox felt = FeltBox(app);
    for (Card* card : hand) {
        for (const engine::Vector3& corner : Corners(*card)) {
            SCOPED_TRACE(card->GetGameObject().Name());
            EXPECT_GE(corner.x, felt.x0);
            EXPECT_LE(corner.x, felt.x1);
            EXPECT_GE(corner.y, felt.y0) << "over the frame's wood below";
            EXPECT_LE(corner.y, felt.y1);
        }
    }
}

}  // namespace
