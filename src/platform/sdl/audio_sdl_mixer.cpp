#include "platform/sdl/audio_sdl_mixer.h"

#include "engine/log.h"
#include "engine/resources.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <vector>

namespace platform {
namespace {

int MixerVolume(float volume) { return int(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

// A clip made in memory as a WAV file in memory, which SDL_mixer converts to the device's format.
Mix_Chunk* ChunkOfWav(const engine::AudioClip& clip) {
    const size_t dataBytes = clip.samples.size() * 2;
    if (dataBytes > size_t(INT32_MAX) - 44) return nullptr;
    std::vector<uint8_t> wav;
    wav.reserve(44 + dataBytes);
    auto put = [&](const char* four) { wav.insert(wav.end(), four, four + 4); };
    auto put16 = [&](uint32_t v) {
        wav.push_back(uint8_t(v));
        wav.push_back(uint8_t(v >> 8));
    };
    auto put32 = [&](uint32_t v) {
        put16(v & 0xFFFF);
        put16(v >> 16);
    };
    const uint32_t rate = uint32_t(clip.sampleRate);
    put("RIFF");
    put32(uint32_t(36 + dataBytes));
    put("WAVE");
    put("fmt ");
    put32(16);
    put16(1);  // PCM
    put16(1);  // mono
    put32(rate);
    put32(rate * 2);
    put16(2);
    put16(16);
    put("data");
    put32(uint32_t(dataBytes));
    for (int16_t sample : clip.samples) put16(uint16_t(sample));
    SDL_RWops* rw = SDL_RWFromConstMem(wav.data(), int(wav.size()));
    return rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
}

// A clip made in memory, as a chunk the device plays. At the device's rate in 16-bit samples (what
// the game asks a synthesiser for) only its channels are copied out, a few milliseconds for a
// minute of words; SDL's own conversion of other rates takes a frame or more and serves the rest.
// `buffer` keeps the samples of the first kind for as long as the chunk lives.
Mix_Chunk* ChunkOfSamples(const engine::AudioClip& clip, std::vector<int16_t>& buffer) {
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    if (Mix_QuerySpec(&frequency, &format, &channels) && frequency == clip.sampleRate && format == AUDIO_S16SYS &&
        channels > 0 && clip.samples.size() <= size_t(INT32_MAX) / (2 * size_t(channels))) {
        buffer.resize(clip.samples.size() * size_t(channels));
        int16_t* out = buffer.data();
        for (int16_t sample : clip.samples)
            for (int c = 0; c < channels; ++c) *out++ = sample;
        return Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(buffer.data()), Uint32(buffer.size() * 2));
    }
    return ChunkOfWav(clip);
}

constexpr int kFirstChannels = 32;
constexpr int kMostChannels = 256;

}  // namespace

struct SdlMixerBackend::Impl {
    struct Playing {
        int channel;  // -1 for music
    };
    std::map<std::string, Mix_Chunk*> chunks;  // null: the file could not be decoded
    std::map<std::string, Mix_Music*> music;
    std::map<uint64_t, Playing> voices;
    std::vector<uint64_t> channelOwner;  // the voice each channel was last started for
    uint64_t musicVoice = 0;
    // Looped music whose file is still on its way: it starts when the file arrives.
    struct Waiting {
        uint64_t voice = 0;
        const engine::AudioClip* clip = nullptr;
        float volume = 1;
    } waitingMusic;
    int arrivalListener = 0;
    // The chunks of clips made in memory, one per voice, freed when it stops; a finished one
    // drains first (its channel may still sound its last samples).
    struct Own {
        Mix_Chunk* chunk = nullptr;
        std::vector<int16_t> samples;  // what a chunk made without conversion plays from
        int channel = -1;
        uint64_t voice = 0;
    };
    std::map<uint64_t, Own> ownChunks;
    std::vector<Own> draining;

    static void Free(Own& own) {
        if (own.chunk) Mix_FreeChunk(own.chunk);  // halts a channel still playing it, then the samples may go
        own.chunk = nullptr;
    }
    void FreeDrained() {
        std::erase_if(draining, [&](Own& d) {
            if (channelOwner[size_t(d.channel)] == d.voice && Mix_Playing(d.channel)) return false;
            Free(d);
            return true;
        });
    }
    // The voice's own chunk, once it no longer sounds (or, with `drain`, once it has drained).
    void ReleaseOwn(uint64_t voice, int channel, bool drain) {
        auto it = ownChunks.find(voice);
        if (it == ownChunks.end()) return;
        if (drain && channel >= 0) {
            it->second.channel = channel;
            it->second.voice = voice;
            draining.push_back(std::move(it->second));
        } else {
            Free(it->second);
        }
        ownChunks.erase(it);
    }

    Mix_Chunk* ChunkFor(const engine::AudioClip& clip) {
        auto it = chunks.find(clip.path);
        if (it != chunks.end()) return it->second;
        if (clip.arriving) return nullptr;  // skipped until its file is there
        Mix_Chunk* chunk = Mix_LoadWAV(clip.path.c_str());
        if (!chunk) engine::Debug::LogWarning("Sound " + clip.name + " cannot be decoded: " + Mix_GetError());
        chunks.emplace(clip.path, chunk);
        return chunk;
    }

    Mix_Music* MusicFor(const engine::AudioClip& clip) {
        auto it = music.find(clip.path);
        if (it != music.end()) return it->second;
        Mix_Music* m = Mix_LoadMUS(clip.path.c_str());
        if (!m) engine::Debug::LogWarning("Music " + clip.name + " cannot be opened: " + Mix_GetError());
        music.emplace(clip.path, m);
        return m;
    }

    // A channel nothing sounds on, growing the mixer when all are taken; -1 at the limit.
    int FreeChannel() {
        const int count = Mix_AllocateChannels(-1);
        for (int ch = 0; ch < count; ++ch)
            if (!Mix_Playing(ch)) return ch;
        if (count >= kMostChannels) return -1;
        const int grown = Mix_AllocateChannels(std::min(kMostChannels, count * 2));
        channelOwner.resize(size_t(grown), 0);
        return grown > count ? count : -1;
    }
};

SdlMixerBackend::SdlMixerBackend(OpenedDevice) : impl_(std::make_unique<Impl>()) {
    impl_->arrivalListener = engine::Resources::AddArrivalListener([this](std::string_view relativePath) {
        Impl::Waiting waiting = impl_->waitingMusic;
        if (!waiting.clip) return;
        const std::string& path = waiting.clip->path;
        const bool same = path.size() > relativePath.size() &&
                          path.compare(path.size() - relativePath.size(), relativePath.size(), relativePath) == 0 &&
                          path[path.size() - relativePath.size() - 1] == '/';
        if (!same) return;
        impl_->waitingMusic = {};
        StartMusic(waiting.voice, *waiting.clip, waiting.volume);
    });
}

std::unique_ptr<SdlMixerBackend> SdlMixerBackend::Open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("the audio system does not start: ") + SDL_GetError();
        return nullptr;
    }
    // Without the Ogg decoder every clip fails to load later; say so once, here.
    if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0)
        engine::Debug::LogWarning(std::string("SDL_mixer has no Ogg Vorbis decoder: ") + Mix_GetError());
    if (Mix_OpenAudioDevice(44100, AUDIO_S16SYS, 2, 1024, nullptr,
                            SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE) != 0) {
        error = std::string("no audio device: ") + Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    auto backend = std::make_unique<SdlMixerBackend>(OpenedDevice());
    backend->impl_->channelOwner.assign(size_t(Mix_AllocateChannels(kFirstChannels)), 0);
    return backend;
}

SdlMixerBackend::~SdlMixerBackend() {
    engine::Resources::RemoveArrivalListener(impl_->arrivalListener);
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [voice, own] : impl_->ownChunks) Impl::Free(own);
    for (Impl::Own& d : impl_->draining) Impl::Free(d);
    for (auto& [path, chunk] : impl_->chunks)
        if (chunk) Mix_FreeChunk(chunk);
    for (auto& [path, m] : impl_->music)
        if (m) Mix_FreeMusic(m);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlMixerBackend::StartMusic(uint64_t voice, const engine::AudioClip& clip, float volume) {
    Impl& d = *impl_;
    if (Mix_Music* m = d.MusicFor(clip)) {
        Mix_VolumeMusic(MixerVolume(volume));
        if (Mix_PlayMusic(m, -1) == 0) {
            d.musicVoice = voice;
            d.voices[voice] = {-1};
            return true;
        }
        engine::Debug::LogWarning("Music " + clip.name + " does not play: " + Mix_GetError());
    }
    return false;
}

void SdlMixerBackend::Start(uint64_t voice, const engine::AudioClip& clip, float volume, bool loop) {
    Impl& d = *impl_;
    if (loop && d.musicVoice == 0 && clip.arriving) {
        d.waitingMusic = {voice, &clip, volume};
        return;
    }
    const bool inMemory = !clip.samples.empty();
    if (loop && d.musicVoice == 0 && !inMemory && StartMusic(voice, clip, volume)) return;
    d.FreeDrained();
    Impl::Own own;
    Mix_Chunk* chunk = inMemory ? ChunkOfSamples(clip, own.samples) : d.ChunkFor(clip);
    if (!chunk) {
        if (inMemory) engine::Debug::LogWarning("Sound " + clip.name + " cannot be made: " + Mix_GetError());
        return;
    }
    const int channel = d.FreeChannel();
    if (channel < 0) {
        engine::Debug::LogWarning("Sound " + clip.name + " skipped: every mixer channel is busy");
        if (inMemory) Mix_FreeChunk(chunk);
        return;
    }
    // The volume goes on before the sound starts, so the first samples are not heard at full.
    Mix_Volume(channel, MixerVolume(volume));
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
        engine::Debug::LogWarning("Sound " + clip.name + " does not play: " + Mix_GetError());
        if (inMemory) Mix_FreeChunk(chunk);
        return;
    }
    if (inMemory) {
        own.chunk = chunk;
        d.ownChunks[voice] = std::move(own);
    }
    d.channelOwner[size_t(channel)] = voice;
    d.voices[voice] = {channel};
}

void SdlMixerBackend::SetVolume(uint64_t voice, float volume) {
    Impl& d = *impl_;
    if (d.waitingMusic.voice == voice) d.waitingMusic.volume = volume;
    auto it = d.voices.find(voice);
    if (it == d.voices.end()) return;
    if (it->second.channel < 0)
        Mix_VolumeMusic(MixerVolume(volume));
    else if (d.channelOwner[size_t(it->second.channel)] == voice)
        Mix_Volume(it->second.channel, MixerVolume(volume));
}

void SdlMixerBackend::Stop(uint64_t voice) {
    Impl& d = *impl_;
    if (d.waitingMusic.voice == voice) d.waitingMusic = {};
    auto it = d.voices.find(voice);
    if (it == d.voices.end()) return;
    const int channel = it->second.channel;
    if (channel < 0) {
        Mix_HaltMusic();
        d.musicVoice = 0;
    } else if (d.channelOwner[size_t(channel)] == voice) {
        // Only while the channel still belongs to this voice: a finished voice's channel may
        // already carry another sound.
        Mix_HaltChannel(channel);
        d.channelOwner[size_t(channel)] = 0;
    }
    d.ReleaseOwn(voice, channel, false);
    d.voices.erase(it);
}

void SdlMixerBackend::Finished(uint64_t voice) {
    Impl& d = *impl_;
    if (d.waitingMusic.voice == voice) d.waitingMusic = {};
    auto it = d.voices.find(voice);
    if (it == d.voices.end()) return;
    if (it->second.channel < 0) {
        Mix_HaltMusic();
        d.musicVoice = 0;
    }
    d.ReleaseOwn(voice, it->second.channel, true);
    d.voices.erase(it);
    d.FreeDrained();
}

int SdlMixerBackend::DeviceSampleRate() const {
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    return Mix_QuerySpec(&frequency, &format, &channels) ? frequency : 0;
}

int SdlMixerBackend::PlayingChannels() const { return Mix_Playing(-1); }

bool SdlMixerBackend::MusicPlaying() const { return Mix_PlayingMusic() != 0; }

bool SdlMixerBackend::IsVoiceSounding(uint64_t voice) const {
    const Impl& d = *impl_;
    auto it = d.voices.find(voice);
    if (it == d.voices.end()) return false;
    if (it->second.channel < 0) return Mix_PlayingMusic() != 0;
    return d.channelOwner[size_t(it->second.channel)] == voice && Mix_Playing(it->second.channel) != 0;
}

std::unique_ptr<engine::AudioBackend> OpenAudioBackend() {
    std::string error;
    if (auto backend = SdlMixerBackend::Open(error)) return backend;
    engine::Debug::LogWarning("Sound is off: " + error);
    return std::make_unique<engine::SilentAudioBackend>(/*hasDevice=*/false);
}

}  // namespace platform
