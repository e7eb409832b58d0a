// The score with its phrases and the best score, the time axis, and the cursor's click.
#include "engine/audio.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/text.h"
#include "game/cursor_sound.h"
#include "game/score_system.h"
#include "game/timeline.h"
#include "halvorn/core/pomvik.h"
#include "halvorn/events/integrative_container_event.h"
#include "halvorn/tools/trace.h"

#include <gtest/gtest.h>

#include <charconv>
#include <limits>
#include <set>
#include <string>
#include <vector>

namespace {

class Score : public ::testing::Test {
protected:
    void SetUp() override {
        engine::GameObject& canvas = engine.CreateObject("Canvas_Score");
        canvas.AddComponent<engine::AudioSource>();
        engine::GameObject& best = engine.CreateObject("BestScore", &canvas.GetTransform());
        score = &canvas.AddComponent<ScoreSystem>();
        score->currentScoreText = &engine.CreateObject("Score", &canvas.GetTransform()).AddComponent<engine::Text>();
        score->highScoreText = &engine.CreateObject("Best", &best.GetTransform()).AddComponent<engine::Text>();
        points = &engine.CreateObject("Points", &canvas.GetTransform());
        points->AddComponent<engine::Text>();
        phrase = &engine.CreateObject("Phrase", &canvas.GetTransform());
        phrase->AddComponent<engine::Text>();
        score->pointDifferenceObj = points;
        score->pointCatchPhrase = phrase;
        clips.resize(20);
        for (size_t i = 0; i < clips.size(); ++i) clips[i] = {"clip" + std::to_string(i), "", 1.0f, 44100, 1};
        for (size_t i = 0; i < 13; ++i) score->successAudios.push_back(&clips[i]);
        for (size_t i = 13; i < 20; ++i) score->failAudios.push_back(&clips[i]);
        engine.Step(1.0 / 60);
    }
    std::string Points() const { return points->GetComponent<engine::Text>()->text; }
    std::string Phrase() const { return phrase->GetComponent<engine::Text>()->text; }
    const engine::AudioClip* Spoken() const { return score->GetComponent<engine::AudioSource>()->clip; }

    engine::Engine engine;
    ScoreSystem* score = nullptr;
    engine::GameObject* points = nullptr;
    engine::GameObject* phrase = nullptr;
    std::vector<engine::AudioClip> clips;
};

TEST_F(Score, AStreakMultipliesThePointsAndAWrongCardEndsIt) {
    struct Step {
        int difference, rowBonus, score;
        const char* shown;
    } steps[] = {{10, 1, 10, "+ 10 bodů"}, {10, 2, 30, "+ 20 bodů"}, {-5, 0, 25, "- 5 bodů"}, {10, 1, 35, "+ 10 bodů"}};
    for (const Step& s : steps) {
        score->ChangeScoreBy(s.difference, s.rowBonus);
        EXPECT_EQ(score->currentScore, s.score);
        EXPECT_EQ(Points(), s.shown);
        EXPECT_EQ(score->currentScoreText->text, std::to_string(s.score));
    }
}

TEST_F(Score, APenaltyNeverTakesTheScoreBelowZero) {
    score->ChangeScoreBy(-5, 0);
    EXPECT_EQ(score->currentScore, 0);
    EXPECT_EQ(Points(), "");
    EXPECT_NE(Phrase(), "");
    score->currentScore = 3;
    score->ChangeScoreBy(-5, 0);
    EXPECT_EQ(score->currentScore, 0);
    EXPECT_EQ(Points(), "- 5 bodů");
}

TEST_F(Score, PointsAreCountedWithTheRightCzechWord) {
    score->currentScore = 100;
    struct Case {
        int difference;
        const char* shown;
    } cases[] = {{1, "+ 1 bod"},   {2, "+ 2 body"},  {4, "+ 4 body"},  {5, "+ 5 bodů"}, {-1, "- 1 bod"},
                 {-2, "- 2 body"}, {-4, "- 4 body"}, {-5, "- 5 bodů"}, {-7, "- 7 bodů"}};
    for (const Case& c : cases) {
        score->ChangeScoreBy(c.difference, 1);
        EXPECT_EQ(Points(), c.shown) << c.difference;
    }
}

TEST_F(Score, PraiseGrowsWithTheStreakAndEachPhraseIsSpokenByItsOwnClip) {
    struct Group {
        int rowBonus;
        std::vector<std::string> phrases;
        int firstClip;
    } groups[] = {
        {0, {"Dobrá práce!", "Hm, to sedí!", "Paráda!"}, 0},
        {1, {"Dobrá práce!", "Hm, to sedí!", "Paráda!"}, 0},
        {2, {"Jen tak dál!", "Výborně!", "To se ti povedlo!"}, 3},
        {3, {"Zase správně!", "Skvěle!", "Skvělý výkon!"}, 6},
        {4, {"Úžasné!", "Super!", "To je neuvěřitelné!"}, 9},
        {5, {"Ultimátní!"}, 12},
        {9, {"Ultimátní!"}, 12},
    };
    for (const Group& g : groups) {
        std::set<std::string> seen;
        for (int i = 0; i < 40; ++i) {
            const std::string said = score->GetSuccessCatchPhrase(g.rowBonus);
            const auto at = std::find(g.phrases.begin(), g.phrases.end(), said);
            ASSERT_NE(at, g.phrases.end()) << g.rowBonus << ": " << said;
            EXPECT_EQ(Spoken(), &clips[size_t(g.firstClip + (at - g.phrases.begin()))]) << said;
            seen.insert(said);
        }
        EXPECT_EQ(seen.size(), g.phrases.size()) << g.rowBonus;
    }
}

TEST_F(Score, AFailPhraseNeverComesTwiceInARowAndTheFirstIsNeverTheFirstOfTheList) {
    std::string last = "Ajajajaj!";
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) {
        const std::string said = score->GetFailCatchPhrase();
        EXPECT_NE(said, last);
        const int index = score->lastFailPhraseIndex;
        EXPECT_EQ(said, score->failCatchPhrases[size_t(index)]);
        EXPECT_EQ(Spoken(), &clips[size_t(13 + index)]);
        last = said;
        seen.insert(said);
    }
    EXPECT_EQ(seen.size(), 7u);
}

TEST_F(Score, TheContestFormIsAskedForOnceInARunAtFiftyPointsOrMore) {
    engine::CaptureSink log;
    engine.CreateObject("Pomvik").Add<Halvorn::Core::Pomvik>([](Halvorn::Core::Pomvik& p) {
        p.applicationConfig.emplace();
        p.applicationConfig->verbose = true;
    });
    using Form = Halvorn::Events::IntegrativeContainerEvent;
    int answers = 0;
    Form::AddEventListener(Form::Type::ContestFormClosed,
                           [&](const Form::Response& r) { answers += r.shown ? 100 : 1; });
    score->currentScore = 49;
    score->ShowContestForm();
    EXPECT_FALSE(ScoreConstants::contestFormShowed);
    score->currentScore = 50;
    score->ShowContestForm();
    EXPECT_TRUE(ScoreConstants::contestFormShowed);
    score->currentScore = 60;
    score->ShowContestForm();
    size_t asked = 0;
    for (const auto& e : log.Entries()) asked += e.text.find("ShowContestForm( 0 )") != std::string::npos;
    EXPECT_EQ(asked, 1u);
    EXPECT_EQ(answers, 1) << "on the desktop the answer is at once: not shown";
}

TEST_F(Score, TheBestScoreKeepsTheHighestRoundAndShowsFromTheNextScene) {
    EXPECT_FALSE(score->highScoreText->GetTransform().Parent()->GetGameObject().ActiveSelf());
    score->currentScore = 40;
    score->SaveHighscore();
    score->currentScore = 20;
    score->SaveHighscore();
    EXPECT_EQ(ScoreConstants::lastHighscore, 40);
    SetUp();  // the next round's score canvas
    EXPECT_EQ(score->highScore, 40);
    EXPECT_TRUE(score->highScoreText->GetTransform().Parent()->GetGameObject().ActiveSelf());
    EXPECT_EQ(score->highScoreText->text, "40");
    score->currentScore = 55;
    EXPECT_TRUE(score->IsCurScoreHighScore());
    EXPECT_EQ(score->highScoreText->text, "55");
    EXPECT_FALSE(score->IsCurScoreHighScore());
    score->ResetCurScore();
    EXPECT_EQ(score->currentScoreText->text, "0");
}

// ---- the time axis ----------------------------------------------------------------------------

class Axis : public ::testing::Test {
protected:
    void SetUp() override {
        engine::GameObject& object = engine.CreateObject("Timeline");
        object.GetTransform().SetPosition({1, -1, 0});
        axis = &object.AddComponent<Timeline>();
        axis->minValueText = &engine.CreateObject("Min", &object.GetTransform()).AddComponent<engine::Text>();
        axis->maxValueText = &engine.CreateObject("Max", &object.GetTransform()).AddComponent<engine::Text>();
        axis->minMaxTimelineDotPosition = {-7, 7};
        axis->dotTemplate = [](engine::Transform* parent) -> engine::GameObject& {
            engine::GameObject& dot = engine::GameObject::Create("AxisDot", parent);
            dot.GetTransform().SetPosition({1, -1, 0});
            dot.AddComponent<engine::SpriteRenderer>();
            return dot;
        };
        axis->ChangeMinMaxValuesOfTimeline({1900, 2025});
    }
    engine::Engine engine;
    Timeline* axis = nullptr;
};

TEST_F(Axis, YearsLieLinearlyBetweenTheEndsAndBeyondThem) {
    EXPECT_EQ(axis->minValueText->text, "1900");
    EXPECT_EQ(axis->maxValueText->text, "2025");
    struct Case {
        float year, x;
    } cases[] = {{1900, -7}, {2025, 7}, {1962.5f, 0}, {1800, -18.2f}, {1950, -1.4f}, {1950, -1.4f}};
    for (const Case& c : cases) {
        engine::GameObject* dot = axis->GetDotOnTimeLineAccordingValue(c.year, engine::Color(1, 0, 0, 1));
        ASSERT_NE(dot, nullptr);
        EXPECT_EQ(dot->GetTransform().Parent(), &axis->GetTransform());
        EXPECT_NEAR(dot->GetTransform().LocalPosition().x, c.x, 1e-3) << c.year;
        EXPECT_NEAR(dot->GetTransform().LocalPosition().y, 0, 1e-5);
        EXPECT_EQ(dot->GetComponent<engine::SpriteRenderer>()->color, engine::Color(1, 0, 0, 1));
    }
    axis->ChangeMinMaxValuesOfTimeline({1900.5f, 2000});
    EXPECT_EQ(axis->minValueText->text, "1900.5");
}

TEST_F(Axis, ACardsDotIsShownAndJoinedToItsYearInItsOwnColour) {
    engine::GameObject& cardDot = engine.CreateObject("Dot");
    cardDot.GetTransform().SetPosition({3, 2, 0});
    cardDot.SetActive(false);
    cardDot.AddComponent<engine::SpriteRenderer>().color = engine::Color(0, 0, 1, 1);
    auto& line = cardDot.AddComponent<engine::LineRenderer>();
    engine::GameObject* dot = axis->ConnectNewPlacedCardWithTimeLine(2025, cardDot);
    ASSERT_NE(dot, nullptr);
    EXPECT_TRUE(cardDot.ActiveSelf());
    EXPECT_EQ(dot->GetComponent<engine::SpriteRenderer>()->color, engine::Color(0, 0, 1, 1));
    EXPECT_EQ(line.GetPosition(0), engine::Vector3(3, 2, 0));
    EXPECT_EQ(line.GetPosition(1), engine::Vector3(8, -1, 0));
}

TEST_F(Axis, ARangeWithoutLengthIsAnErrorNotAFault) {
    engine::CaptureSink log;
    axis->ChangeMinMaxValuesOfTimeline({2000, 2000});
    engine::GameObject* dot = axis->GetDotOnTimeLineAccordingValue(1990, engine::Color::White());
    ASSERT_NE(dot, nullptr);
    EXPECT_TRUE(std::isfinite(dot->GetTransform().LocalPosition().x));
    EXPECT_TRUE(log.ContainsPart("the same"));
}

// ---- the cursor's click ------------------------------------------------------------------------

TEST(CursorClick, PlaysAtMostOnceInAFifthOfASecondAndNotRightAtTheStart) {
    engine::Engine engine;
    auto backend = std::make_unique<engine::SilentAudioBackend>();
    engine::SilentAudioBackend& silent = *backend;
    engine.Audio().SetBackend(std::move(backend));
    engine::AudioClip click{"click", "", 0.1f, 44100, 1};
    engine::GameObject& row = engine.CreateObject("PlacedCards");
    row.AddComponent<engine::AudioSource>().clip = &click;
    CursorSound& sound = row.AddComponent<CursorSound>();
    engine::GameObject& cursor = engine.CreateObject("Cursor");
    cursor.SetActive(false);
    cursor.AddComponent<CursorActivatorChecker>().cursorSound = &sound;

    // Frames of 0.05 s; the time read in a frame is the time the frame began.
    auto framesUntil = [&](double time) {
        while (engine.Time().time < time - 1e-9) engine.Step(0.05);
    };
    framesUntil(0.05);
    sound.PlayCursorSound();
    EXPECT_EQ(silent.StartCount(), 0u);
    framesUntil(0.25);
    // Switched on and asked for in the same frame: one click.
    cursor.SetActive(true);
    sound.PlayCursorSound();
    EXPECT_EQ(silent.StartCount(), 1u);
    EXPECT_FLOAT_EQ(row.GetComponent<engine::AudioSource>()->Volume(), 0.6f);
    framesUntil(0.4);
    sound.PlayCursorSound();
    EXPECT_EQ(silent.StartCount(), 1u);
    framesUntil(0.5);
    cursor.SetActive(false);
    cursor.SetActive(true);
    EXPECT_EQ(silent.StartCount(), 2u);
}

}  // namespace

// The axis labels of the web build come from a formatter that tries digits (its library has no
// floating-point to_chars); they must read as the desktop's, which to_chars writes.
TEST(AxisLabels, TheFormatterByTryingWritesWhatToCharsWrites) {
    const float values[] = {1899.0f,
                            1900.0f,
                            2025.0f,
                            1.0f,
                            0.0f,
                            -0.0f,
                            -500.0f,
                            0.5f,
                            1.5f,
                            0.1f,
                            1234.5f,
                            100000.0f,
                            1e6f,
                            1234567.0f,
                            12345678.0f,
                            1e-7f,
                            3.4e38f,
                            -2.5e-3f,
                            std::numeric_limits<float>::min(),
                            std::numeric_limits<float>::max()};
    for (float value : values) {
        char buffer[64];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
        EXPECT_EQ(Timeline::ShortNumberByTrying(value), std::string(buffer, result.ptr)) << value;
    }
    EXPECT_EQ(Timeline::ShortNumberByTrying(1900.0f), "1900");
}
