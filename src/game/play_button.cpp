#include "game/play_button.h"

#include "engine/engine.h"
#include "engine/ui/button.h"
#include "game/scene_names.h"

void PlayButton::Start() {
    op = GetEngine().LoadSceneAsync(names::GameScene);
    op.SetAllowSceneActivation(false);
    if (auto* button = GetComponent<engine::Button>()) button->onClick.AddListener(this, &PlayButton::OnPressed);
}

// The click sounds from the button itself, before this listener runs.
void PlayButton::OnPressed() { op.SetAllowSceneActivation(true); }
