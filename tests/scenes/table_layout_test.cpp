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

}  // namespace
