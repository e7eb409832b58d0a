// The contest form at the end of a round, from the start scene as the program runs: a round with
// fifty points or more asks for it once in a run, and on the desktop the answer "not shown" comes
// back on the form's hub at once.
#include "bot/autoplay.h"
#include "game/scene_names.h"
#include "game/score_system.h"
#include "halvorn/core/pomvik.h"
#include "halvorn/events/integrative_container_event.h"
#include "scenes/harness.h"

#include <gtest/gtest.h>

#include <vector>

using testing_support::GameApp;

namespace {

using Form = Halvorn::Events::IntegrativeContainerEvent;

TEST(ContestFormAtTheEndOfARound, TwoGoodRoundsAskOnceAndTheDesktopAnswersNotShown) {
    GameApp app;
    app.Seed(7);
    app.SetDeviceDate({2026, 6, 1});
    // Every card where it belongs: each round ends far above fifty points.
    Bot::Autoplay bot({.errorChance = 0.0f, .rounds = 2, .detailsChance = 0.0f, .rowLookChance = 0.0f});
    app.Start();
    ASSERT_NE(Halvorn::Core::Pomvik::Instance(), nullptr);

    struct Answer {
        bool shown;
        int score;  // the round's score when the answer came
        bool playAgainShown;
    };
    std::vector<Answer> answers;
    std::vector<int> roundScores;
    Form::AddEventListener(Form::Type::ContestFormClosed, [&](const Form::Response& r) {
        engine::GameObject* canvas = app.Find(names::ScoreCanvas);
        const ScoreSystem* score = canvas ? canvas->GetComponent<ScoreSystem>() : nullptr;
        engine::GameObject* screen = app.Find("PlayAgainScreen");
        answers.push_back({r.shown, score ? score->currentScore : -1, screen && screen->ActiveInHierarchy()});
    });

    const engine::GameObject* round = nullptr;
    int lastScore = -1;
    for (int frame = 0; frame < 60 * 300 && !bot.Finished(); ++frame) {
        bot.BeforeFrame(app.Engine());
        app.Frames(1);
        engine::GameObject* canvas = app.Find(names::ScoreCanvas);
        const ScoreSystem* score = canvas ? canvas->GetComponent<ScoreSystem>() : nullptr;
        if (!score) continue;
        if (&score->GetGameObject() != round) {
            if (round) roundScores.push_back(lastScore);
            round = &score->GetGameObject();
        }
        lastScore = score->currentScore;
    }
    ASSERT_TRUE(bot.Finished());
    roundScores.push_back(lastScore);

    ASSERT_EQ(roundScores.size(), 2u);
    for (int score : roundScores) EXPECT_GE(score, 50);
    ASSERT_EQ(answers.size(), 1u) << "once in a run, though both rounds reached fifty";
    EXPECT_FALSE(answers[0].shown);
    EXPECT_EQ(answers[0].score, roundScores[0]) << "asked at the end of the first round";
    EXPECT_TRUE(answers[0].playAgainShown) << "together with the play-again screen";
    EXPECT_TRUE(ScoreConstants::contestFormShowed);
}

}  // namespace
