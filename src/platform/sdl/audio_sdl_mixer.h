#pragma once
#include "engine/audio.h"

#include <cstdint>
#include <memory>
#include <string>

namespace platform {

// Real sound through SDL_mixer. Short clips are decoded whole on first use and mixed on
// channels; a looping clip streams from its file as music when no other music plays (the
// background loop), otherwise it loops on a channel.
class SdlMixerBackend final : public engine::AudioBackend {
public:
    // Opens the default audio device (SDL_AUDIODRIVER chooses the driver). Null, with `error`
    // set, when there is no device to open.
    static std::unique_ptr<SdlMixerBackend> Open(std::string& error);
    ~SdlMixerBackend() override;
    SdlMixerBackend(const SdlMixerBackend&) = delete;
    SdlMixerBackend& operator=(const SdlMixerBackend&) = delete;

    const char* Name() const override { return "SDL_mixer"; }
    int DeviceSampleRate() const override;
    void Start(uint64_t voice, const engine::AudioClip& clip, float volume, bool loop) override;
    void SetVolume(uint64_t voice, float volume) override;
    void Stop(uint64_t voice) override;
    void Finished(uint64_t voice) override;

    // What the mixer is doing right now.
    int PlayingChannels() const;
    bool MusicPlaying() const;
    bool IsVoiceSounding(uint64_t voice) const;

    // Made only by Open, which has the device ready first.
    class OpenedDevice {
        friend class SdlMixerBackend;
        OpenedDevice() = default;
    };
    explicit SdlMixerBackend(OpenedDevice);

private:
    // Looped music on SDL_mixer's music stream; false when it does not play.
    bool StartMusic(uint64_t voice, const engine::AudioClip& clip, float volume);

    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// The desktop's sound: SDL_mixer when a device opens; otherwise a warning in the log and silence
// (machines without a sound card, CI), so the game runs the same either way.
std::unique_ptr<engine::AudioBackend> OpenAudioBackend();

}  // namespace platform
