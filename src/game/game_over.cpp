#include "game/game_over.h"

#include "engine/audio.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/ui/button.h"
#include "game/back_button.h"
#include "game/scene_names.h"

void GameOver::Start() {
    if (engine::Button* button = playAgainButton.Get()) button->onClick.AddListener(this, &GameOver::OnPlayAgain);
}

void GameOver::ShowPlayAgainScreen() {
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
