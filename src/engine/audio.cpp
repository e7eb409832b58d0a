#include "engine/audio.h"

#include <algorithm>

namespace engine {
namespace {
float& ListenerVolume() {
    static float volume = 1.0f;
    return volume;
}
}  // namespace

void AudioListener::SetVolume(float volume) { ListenerVolume() = std::clamp(volume, 0.0f, 1.0f); }
float AudioListener::Volume() { return ListenerVolume(); }
}  // namespace engine
