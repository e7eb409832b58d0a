#pragma once
// Sound: clips loaded by name, sources on objects, one listener volume over everything, and a
// backend that makes the noise.
//
// The audio system keeps every playing voice's time itself, in unscaled seconds handed to
// Advance at the start of each frame, whatever the backend: "has stopped playing" therefore
// means the same on a silent test run and on a sound card. A backend only turns voices into
// sound and is told when one starts, changes volume and stops.
#include "engine/object.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Engine;

// A sound file's facts; the samples stay with the backend, which reads the file when it first
// plays it.
struct AudioClip {
    std::string name;  // as loaded, e.g. "sfx/correct"
    std::string path;  // the file
    float length = 0;  // seconds
    int sampleRate = 0;
    int channels = 0;
    // The file is still on its way (a web page streams it): the clip is silent, with no length,
    // until it arrives. A looped voice of it waits for it; any other ends at once.
    bool arriving = false;
    // A clip made in memory (words spoken at run time): its mono 16-bit samples, at sampleRate;
    // empty for a clip of a file. Its holder keeps it while any source may play it.
    std::vector<int16_t> samples{};
};

// Clips by name under the asset root: "sfx/correct" is sfx/correct.ogg (Ogg Vorbis). A clip
// stays loaded for the rest of the run; the same name gives the same clip.
class AudioClips {
public:
    // Null, with an error in the log, when the file is missing or is not Ogg Vorbis. A file still
    // on its way (Resources::IsPending) gives an arriving clip, filled in when the file arrives.
    static const AudioClip* Load(std::string_view name);
    // Forgets every loaded clip, so the next Load reads the file again. Clips handed out before
    // are freed: nothing that holds one (a source, a playing voice) may outlive the call.
    static void Reset();
    // Reads an Ogg Vorbis file's length and format from its headers and last page, without
    // decoding it. Null (with `error` set) when the file cannot be used.
    static std::unique_ptr<AudioClip> ReadOggVorbis(const std::string& path, std::string& error);
    // The same for a whole file already in memory (its path stays empty).
    static std::unique_ptr<AudioClip> ReadOggVorbisBytes(const std::vector<uint8_t>& bytes, std::string& error);
    // A clip of mono samples made in memory, owned by the caller (not kept with the loaded ones).
    // Null for no samples or a rate no device plays.
    static std::unique_ptr<AudioClip> FromSamples(std::string name, std::vector<int16_t> samples, int sampleRate);
    // What a header may say and still be a sound: the highest rate devices play, and an hour.
    static constexpr uint32_t kMaxSampleRate = 384000;
    static constexpr double kMaxClipSeconds = 3600;

private:
    // The first and the last 65 KiB of the file (the whole file when it is smaller).
    static std::unique_ptr<AudioClip> FromOggHeadAndTail(const std::vector<uint8_t>& head,
                                                         const std::vector<uint8_t>& tail, std::string& error);
};

// The one listener of the running engine: its volume scales every source (0 = silent, 1 = full),
// playing ones included. The volume lives with the engine's audio system, so a new engine starts
// at full volume; without an engine, setting it does nothing and it reads 1.
class AudioListener {
public:
    static void SetVolume(float volume);  // clamped to 0..1
    static float Volume();
};

// What a source's sounds count as, for the player's own volume settings: the background music,
// or everything else (effects and the spoken phrases). Each group has a volume of its own in the
// audio system, beside the listener's, so a player's choice and the hosting page's mute never
// overwrite each other: a muted listener silences everything, whatever the groups say.
enum class AudioGroup { Effects, Music };

class AudioGroups {
public:
    // Clamped to 0..1 (NaN is silence); playing sounds follow at once. Without an engine,
    // setting does nothing and every group reads 1.
    static void SetVolume(AudioGroup group, float volume);
    static float Volume(AudioGroup group);
};

// What turns voices into sound. Volumes given here already include the listener's.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual const char* Name() const = 0;
    // Whether anyone can hear it: false for the silence of a machine whose sound device would
    // not open, so that nothing offers a sound nobody would hear.
    virtual bool HasDevice() const { return true; }
    // The rate the device plays at, which a clip made in memory is best made at; 0: any.
    virtual int DeviceSampleRate() const { return 0; }
    // Starts a voice; `voice` is the system's id for it, unique for the run.
    virtual void Start(uint64_t voice, const AudioClip& clip, float volume, bool loop) = 0;
    virtual void SetVolume(uint64_t voice, float volume) = 0;
    // Cuts a voice short.
    virtual void Stop(uint64_t voice) = 0;
    // The voice has run its length by the system's clock; the backend may let its last
    // samples drain rather than cut them.
    virtual void Finished(uint64_t voice) = 0;
};

// Makes no sound; remembers what would be heard, for tests and for machines without a sound card.
class SilentAudioBackend : public AudioBackend {
public:
    struct Voice {
        const AudioClip* clip;
        float volume;
        bool loop;
    };
    // `hasDevice`: stands in for a sound device (tests, headless runs), or for the lack of one.
    explicit SilentAudioBackend(bool hasDevice = true) : hasDevice_(hasDevice) {}
    const char* Name() const override { return "silent"; }
    bool HasDevice() const override { return hasDevice_; }
    void Start(uint64_t voice, const AudioClip& clip, float volume, bool loop) override;
    void SetVolume(uint64_t voice, float volume) override;
    void Stop(uint64_t voice) override { voices_.erase(voice); }
    void Finished(uint64_t voice) override { voices_.erase(voice); }

    const std::map<uint64_t, Voice>& Voices() const { return voices_; }
    uint64_t StartCount() const { return starts_; }

private:
    std::map<uint64_t, Voice> voices_;
    uint64_t starts_ = 0;
    bool hasDevice_ = true;
};

// A sound player on an object. Its sounds stop when it is disabled, its object is switched off
// or destroyed.
class AudioSource : public Component {
public:
    ~AudioSource() override;

    const AudioClip* clip = nullptr;
    bool loop = false;                       // read when Play starts the clip
    bool playOnAwake = false;                // play `clip` whenever the source becomes enabled on an active object
    AudioGroup group = AudioGroup::Effects;  // whose volume setting scales it (read on every volume change)

    float Volume() const { return volume_; }
    void SetVolume(float volume);  // clamped to 0..1; playing sounds follow at once

    // Plays `clip` from its start, replacing what Play started before (one-shots go on). Does
    // nothing without a clip or while the source is disabled or its object inactive.
    void Play();
    // Plays a clip over whatever plays, at this source's volume × volumeScale; Stop ends it too.
    void PlayOneShot(const AudioClip* oneShot, float volumeScale = 1.0f);
    void Stop();
    // True while anything this source started still sounds (the clip or a one-shot).
    bool IsPlaying() const;
    // Seconds into the clip started by Play; 0 when it is not playing.
    float PlaybackTime() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    float volume_ = 1.0f;
};

class AudioSystem {
public:
    explicit AudioSystem(Engine& engine);
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // Moves every voice on by unscaled seconds; voices that reach their clip's end stop
    // (looping ones go round).
    void Advance(float unscaledDt);

    // Swaps the backend (the default is silent). Looping voices carry on in the new one from
    // their start; others finish silently on the system's clock.
    void SetBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend& Backend() { return *backend_; }

    // Used by sources.
    uint64_t StartVoice(AudioSource& source, const AudioClip& clip, float volumeScale, bool loop, bool main);
    void StopVoices(const AudioSource& source, bool mainOnly);
    bool IsPlaying(const AudioSource& source) const;
    float MainVoiceTime(const AudioSource& source) const;
    void VolumesChanged(const AudioSource* source);  // null: every source (the listener moved)

    size_t VoiceCount() const { return voices_.size(); }

    // The listener's volume (AudioListener reads and sets it here).
    float ListenerVolume() const { return listenerVolume_; }
    void SetListenerVolume(float volume);  // clamped to 0..1; NaN is silence
    float GroupVolume(AudioGroup group) const { return groupVolumes_[size_t(group)]; }
    void SetGroupVolume(AudioGroup group, float volume);  // clamped to 0..1; NaN is silence

private:
    struct Voice {
        uint64_t id;
        Ref<AudioSource> source;
        const AudioSource* sourceKey;
        const AudioClip* clip;
        float volumeScale;
        float volume;  // as last told to the backend
        bool loop;
        bool main;  // started by Play (not a one-shot)
        double position;
    };
    float VolumeOf(const Voice& v) const;

    std::unique_ptr<AudioBackend> backend_;
    std::vector<Voice> voices_;
    uint64_t nextVoice_ = 1;
    float listenerVolume_ = 1.0f;
    std::array<float, 2> groupVolumes_{1.0f, 1.0f};
};

}  // namespace engine
