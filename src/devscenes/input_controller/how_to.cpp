#include "devscenes/input_controller/how_to.h"

#include "devscenes/input_controller/game_controller.h"
#include "engine/animator.h"
#include "engine/engine.h"
#include "engine/log.h"

namespace GameInputController {

HowTo::HowTo() {
    RegisterMessage(FinishedMessage, [this](const std::string&) { HowToFinished(); });
}

const char* HowTo::StateFor(Scene tutorial, bool mobile) {
    switch (tutorial) {
        case Scene::Overland:
            return mobile ? TouchOverland : KeyboardOverland;
        case Scene::Water:
            return mobile ? TouchWater : KeyboardWater;
        case Scene::Disabled:
            break;
    }
    return "";
}

void HowTo::PlayScene(bool mobile) {
    const char* state = StateFor(scene, mobile);
    if (*state == '\0') {
        HowToFinished();
        return;
    }
    engine::Animator* animator = GetComponent<engine::Animator>();
    // Without its animation nothing would ever end the tutorial, and the controls would stay
    // locked for good.
    if (!animator || !animator->HasState(state)) {
        engine::Debug::LogError(std::string("HowTo has no animation \"") + state + "\"; the controls are released.");
        HowToFinished();
        return;
    }
    animator->Play(state);
}

void HowTo::HowToFinished() {
    // An animation event and a direct call may both arrive; the overlay goes once.
    if (finished_) return;
    finished_ = true;
    if (auto* controller = GetEngine().FindObjectOfType<GameController>(true)) controller->active = true;
    GetEngine().Destroy(GetGameObject());
}

}  // namespace GameInputController
