#pragma once
// What the round's screens show, as the scene tests ask it: a component on a named object, the
// play-again screen, the card details.
#include "game/detail_canvas.h"
#include "game/game_over.h"
#include "game/scene_names.h"
#include "scenes/harness.h"

namespace testing_support {

// The T on the object of that name; null when either is missing.
template <class T>
T* FindOn(GameApp& app, const char* name) {
    engine::GameObject* object = app.Find(name);
    return object ? object->GetComponent<T>() : nullptr;
}

inline bool PlayAgainShown(GameApp& app) {
    const GameOver* gameOver = FindOn<GameOver>(app, names::GameOverCanvas);
    const engine::GameObject* screen = gameOver ? gameOver->playAgainScreen.Get() : nullptr;
    return screen && screen->ActiveInHierarchy();
}

inline bool DetailsShown(GameApp& app) {
    const DetailCanvas* details = FindOn<DetailCanvas>(app, names::CardInfoCanvas);
    const engine::Transform* panel = details ? details->GetTransform().GetChild(0) : nullptr;
    return panel && panel->GetGameObject().ActiveInHierarchy();
}

}  // namespace testing_support
