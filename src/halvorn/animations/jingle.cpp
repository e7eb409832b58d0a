#include "halvorn/animations/jingle.h"

#include "engine/animator.h"
#include "engine/audio.h"
#include "engine/engine.h"
#include "halvorn/core/app_platform.h"
#include "halvorn/core/pomvik.h"
#include "halvorn/tools/trace.h"

namespace Halvorn::Animations {
using Tools::Trace;

Jingle::Jingle() {
    // Delayed calls and animation events reach a component by the names it answers.
    RegisterMessage("PlayAfterDelay", [this](const std::string&) { PlayAfterDelay(); });
    RegisterMessage("JingleComplete_Callback", [this](const std::string&) { JingleComplete_Callback(); });
}

void Jingle::Awake() {
    animator.Reset(GetGameObject().GetComponentInChildren<engine::Animator>());
    audioSource.Reset(GetComponent<engine::AudioSource>());
    if (!animator) Trace::LogError("The jingle " + GetGameObject().Name() + " has no animator", true);
    if (!audioSource) Trace::LogError("The jingle " + GetGameObject().Name() + " has no audio source", true);
}

void Jingle::Play() {
    if (stage_ != Stage::Watching) return;
    stage_ = Stage::Scheduled;
    Schedule("PlayAfterDelay", playDelay);
}

void Jingle::PlayAfterDelay() {
    // Also reachable by name; only the call Play scheduled starts anything.
    if (stage_ != Stage::Scheduled) return;
    stage_ = Stage::Playing;
    // An intro that cannot play would hold the program in the start scene until someone
    // clicks; it ends at once instead, so the game still comes.
    if (!animator || !animator->HasState(stateName)) {
        Trace::LogError("The jingle cannot play: no animator state named " + stateName, true);
        StopAnimation();
        return;
    }
    animator->Play(stateName, 0);
    if (audioSource) audioSource->Play();
}

void Jingle::JingleComplete_Callback() { StopAnimation(); }

bool Jingle::SkipGestureThisFrame() const {
    const engine::InputState& input = GetEngine().Input();
    if (Core::AppPlatform::MobilePlatform()) {
        // Only the first finger counts, and only as it leaves the screen.
        return input.TouchCount() > 0 && input.GetTouch(0).phase == engine::TouchPhase::Ended;
    }
    return input.GetMouseButtonUp(0) || input.GetKeyUp(engine::Key::Space);
}

void Jingle::Update() {
    if (!detectUserInput) return;
    if (SkipGestureThisFrame()) StopAnimation();
}

void Jingle::StopAnimation() {
    // The end event, a skip and the callback may all arrive; the next scene is asked for once.
    if (stage_ == Stage::Ended) return;
    stage_ = Stage::Ended;
    CancelScheduled();
    detectUserInput = false;
    if (audioSource) audioSource->Stop();
    if (animator) animator->Stop();
    if (auto* root = Core::Pomvik::Instance()) {
        root->LoadNextScene();
    } else {
        Trace::LogError("The jingle has ended but there is no application root to load the next scene", true);
    }
}

JingleAnimationCallback::JingleAnimationCallback() {
    RegisterMessage("JingleComplete_Callback", [this](const std::string&) { JingleComplete_Callback(); });
}

void JingleAnimationCallback::JingleComplete_Callback() {
    if (auto* jingle = GetGameObject().GetComponentInParent<Jingle>()) {
        jingle->JingleComplete_Callback();
    } else {
        Trace::LogError("JingleComplete_Callback on " + GetGameObject().Name() + " finds no jingle above it", true);
    }
}

}  // namespace Halvorn::Animations
