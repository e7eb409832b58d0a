#include "game/audio_helpers.h"

#include "engine/audio.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/run_state.h"

#include <cmath>

namespace {
// A new run (or test) must not find the instances of the last one, even if their slots were
// somehow still marked alive.
const bool kRunStateRegistered = engine::RegisterRunState("AudioInstances", [] {
    AudioNotDestroyable::audioInstance.Reset();
    AudioWithDelay::playerInstance.Reset();
});
}  // namespace

// ---- AudioNotDestroyable ----------------------------------------------------------------

void AudioNotDestroyable::Awake() {
    GetEngine().DontDestroyOnLoad(GetGameObject());
    if (audioInstance && audioInstance.Get() != this) {
        GetEngine().Destroy(GetGameObject());
        return;
    }
    audioInstance.Reset(this);
}

void AudioNotDestroyable::Start() {
    auto* source = GetComponent<engine::AudioSource>();
    if (!source) {
        engine::Debug::LogError("The music object " + GetGameObject().Name() + " has no audio source");
        return;
    }
    source->SetVolume(0);
    isTurningOn = true;
    curVolume = 0;
    source->Play();
}

void AudioNotDestroyable::Update() {
    if (!isTurningOn) return;
    curVolume += engine::Time::DeltaTime() / 3.0f;
    // The last step lands on full volume exactly, however long the frame was.
    if (curVolume >= 1.0f || std::isnan(curVolume)) {
        curVolume = 1.0f;
        isTurningOn = false;
    }
    if (auto* source = GetComponent<engine::AudioSource>()) source->SetVolume(curVolume);
}

// ---- AudioWithDelay ----------------------------------------------------------------------

AudioWithDelay::AudioWithDelay() {
    RegisterMessage("PlayAudio", [this](const std::string&) { PlayAudio(); });
}

void AudioWithDelay::Awake() {
    GetEngine().DontDestroyOnLoad(GetGameObject());
    if (playerInstance && playerInstance.Get() != this) {
        GetEngine().Destroy(GetGameObject());
        return;
    }
    playerInstance.Reset(this);
}

void AudioWithDelay::Start() {
    // A negative or broken delay would never come due; it plays at once instead.
    const float seconds = std::isfinite(delay) && delay > 0 ? delay : 0.0f;
    Schedule("PlayAudio", seconds);
}

void AudioWithDelay::PlayAudio() {
    if (auto* source = GetComponent<engine::AudioSource>()) {
        source->Play();
    } else {
        engine::Debug::LogError("The delayed sound " + GetGameObject().Name() + " has no audio source");
    }
    toBeDestroyed = true;
}

void AudioWithDelay::Update() {
    if (!toBeDestroyed) return;
    auto* source = GetComponent<engine::AudioSource>();
    if (!source || !source->IsPlaying()) GetEngine().Destroy(GetGameObject());
}
