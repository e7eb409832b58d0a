#include "game/scene_cover.h"

#include "engine/log.h"
#include "halvorn/transition/transition.h"

void CoverLift::Start() {
    auto* cover = GetComponent<Halvorn::Transition::FadeCover>();
    if (!cover) {
        engine::Debug::LogWarning("CoverLift on " + GetGameObject().Name() + " has no fade cover to lift");
        return;
    }
    cover->Fade(Halvorn::Transition::FadeCover::Type::Out);
}
