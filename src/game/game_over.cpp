#include "game/game_over.h"

#include "engine/audio.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/back_button.h"
#include "game/round/score_rules.h"
#include "game/scene_names.h"
#include "game/score_system.h"

#include <algorithm>
#include <string>

void GameOver::Start() {
    if (engine::Button* button = playAgainButton.Get()) button->onClick.AddListener(this, &GameOver::OnPlayAgain);
}

void GameOver::ShowPlayAgainScreen() {
    int roundScore = 0;
    // The round's own score is saved as the run's best before this screen comes, so the best
    // before the round is the one the score canvas took when the round began.
    int earlierBest = ScoreConstants::lastHighscore;
    if (engine::GameObject* canvas = GetEngine().FindObject(names::ScoreCanvas)) {
        if (auto* score = canvas->GetComponent<ScoreSystem>()) {
            roundScore = score->currentScore;
            earlierBest = score->highScore;
        }
    }
    // A best score that agrees with neither the top of the screen nor this round reads as a
    // fault: the screen says either that the round set a record or which score it did not beat.
    const bool newRecord = RoundModel::SetsRecord(earlierBest, roundScore);
    if (engine::Text* label = roundScoreText.Get()) label->text = std::to_string(roundScore);
    if (engine::Text* label = bestScoreText.Get()) label->text = std::to_string(std::max(earlierBest, 0));
    if (engine::GameObject* column = bestScoreColumn.Get()) column->SetActive(!newRecord);
    if (engine::Text* label = newRecordText.Get()) {
        label->text = kNewRecord;
        label->GetGameObject().SetActive(newRecord);
    }
    if (engine::GameObject* screen = playAgainScreen.Get()) screen->SetActive(true);
}

void GameOver::OnPlayAgain() {
    engine::Debug::Log("Kliknuto na Play Again");
    if (auto* sound = GetComponent<engine::AudioSource>()) sound->Play();
    // A second press while the next round is already loading would only load it twice.
    if (leaving_) return;
    leaving_ = true;
    StartRoutine(PlayAgainRoutine());
}

engine::Routine GameOver::PlayAgainRoutine() {
    PlayTransitionFadeIn();
    co_await engine::WaitSeconds(0.35f);
    co_await engine::LoadSceneInBackground(GetEngine(), names::GameScene);
}
