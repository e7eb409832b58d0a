#include "game/back_button.h"

#include "engine/animator.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/ui/button.h"
#include "game/scene_names.h"

#include <string>

void PlayTransitionFadeIn() {
    engine::GameObject* overlay = engine::Engine::Current().FindObject(names::TransitionCanvas);
    engine::Animator* animator = overlay ? overlay->GetComponent<engine::Animator>() : nullptr;
    if (!animator) {
        engine::Debug::LogWarning(std::string(names::TransitionCanvas) +
                                  " with its animator is missing; the scene changes without a fade");
        return;
    }
    animator->Play(names::FadingInState);
}

void BackButton::Start() {
    if (auto* button = GetComponent<engine::Button>()) button->onClick.AddListener(this, &BackButton::OnPressed);
}

// The click sounds from the button itself, before this listener runs.
void BackButton::OnPressed() {
    engine::Debug::Log("Přecházím zpět");
    // A second press while the way back is already under way would only load the scene twice.
    if (leaving_) return;
    leaving_ = true;
    StartRoutine(BackRoutine());
}

engine::Routine BackButton::BackRoutine() {
    PlayTransitionFadeIn();
    co_await engine::WaitSeconds(0.35f);
    co_await engine::LoadSceneInBackground(GetEngine(), names::HomeScene);
}
