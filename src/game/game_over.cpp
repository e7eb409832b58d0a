#include "game/game_over.h"

#include "engine/audio.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "engine/ui/vector_image.h"
#include "game/back_button.h"
#include "game/class_teams.h"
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
    ShowTeams();
    if (engine::GameObject* screen = playAgainScreen.Get()) screen->SetActive(true);
}

void GameOver::ShowTeams() {
    engine::GameObject* canvas = GetEngine().FindObject(names::ScoreCanvas);
    const ScoreSystem* score = canvas ? canvas->GetComponent<ScoreSystem>() : nullptr;
    const bool classGame = score && score->TeamCount() > 1;
    if (engine::GameObject* single = singleResult.Get()) single->SetActive(!classGame);
    if (engine::GameObject* teams = teamsResult.Get()) teams->SetActive(classGame);
    if (!classGame) return;
    if (auto* board = GetEngine().FindObjectOfType<TeamBoard>()) board->ShowRoundOver();
    const std::vector<int> scores = score->TeamScores();
    const std::vector<int> winners = RoundModel::Winners(scores);
    const std::string result = ClassTeams::ResultLine(winners);
    if (engine::Text* label = winnersText.Get()) label->text = result;
    std::string said = result;
    for (int place = 0; place < int(teamScores.size()); ++place) {
        const TeamBoard::Chip& chip = teamScores[size_t(place)];
        engine::GameObject* root = chip.root.Get();
        if (!root) continue;
        root->SetActive(place < int(scores.size()));
        if (place >= int(scores.size())) continue;
        const ClassTeams::Look& look = ClassTeams::LookOf(place);
        if (engine::Image* back = chip.back.Get()) back->color = look.color;
        if (engine::VectorImage* mark = chip.mark.Get()) {
            mark->SetSprite(look.shape);
            mark->color = engine::Color::White();
        }
        for (engine::Text* label : {chip.name.Get(), chip.score.Get()})
            if (label) label->color = look.text;
        if (engine::Text* name = chip.name.Get()) name->text = look.name;
        if (engine::Text* points = chip.score.Get()) points->text = std::to_string(scores[size_t(place)]);
        said += std::string(place ? ", " : " ") + look.name + " " + std::to_string(scores[size_t(place)]);
    }
    engine::Debug::Log("Konec hry třídy: " + said);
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
