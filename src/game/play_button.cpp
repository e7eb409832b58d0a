#include "game/play_button.h"

#include "engine/audio.h"
#include "engine/engine.h"
#include "engine/ui/button.h"

void PlayButton::Start() {
    op = GetEngine().LoadSceneAsync("2 Game");
    op.SetAllowSceneActivation(false);
    if (auto* button = GetComponent<engine::Button>()) button->onClick.AddListener([this] { OnPressed(); });
}

void PlayButton::OnPressed() {
    if (auto* sound = GetComponent<engine::AudioSource>()) sound->Play();
    op.SetAllowSceneActivation(true);
}
