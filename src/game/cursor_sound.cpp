#include "game/cursor_sound.h"

#include "engine/audio.h"
#include "engine/time.h"

namespace {
constexpr float kRepeatGuardSeconds = 0.2f;
}  // namespace

void CursorSound::PlayCursorSound() {
    const float now = float(engine::Time::TimeSinceStart());
    // The cursor may be switched on and asked to click in the same frame; one click is enough.
    if (now - lastPlayedTime < kRepeatGuardSeconds) return;
    if (auto* source = GetComponent<engine::AudioSource>()) {
        // Silenced before the restart so that the cut-off click does not pop.
        source->SetVolume(0);
        source->Stop();
        source->Play();
        source->SetVolume(origVolume);
    }
    lastPlayedTime = now;
}

void CursorActivatorChecker::OnEnable() {
    if (CursorSound* sound = cursorSound.Get()) sound->PlayCursorSound();
}
