#include "engine/audio.h"

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/resources.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace engine {
namespace {

// ---- Ogg Vorbis headers ---------------------------------------------------------------------
// An Ogg page: "OggS", version, flags, granule position (int64), stream serial, page number,
// checksum, segment count, segment sizes, then the data. The first page of a Vorbis stream
// carries the identification header (channels, sample rate); the granule position of the
// stream's last page is its length in samples.

constexpr size_t kPageHeader = 27;
constexpr uint64_t kNoGranule = ~uint64_t(0);

uint32_t Le32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint64_t Le64(const uint8_t* p) { return uint64_t(Le32(p)) | uint64_t(Le32(p + 4)) << 32; }

struct Page {
    uint64_t granule;
    uint32_t serial;
    size_t dataStart;
    size_t dataSize;
};

// A well-formed page starting at `at`, or false.
bool ReadPage(const std::vector<uint8_t>& bytes, size_t at, Page& page) {
    if (at + kPageHeader > bytes.size() || std::memcmp(&bytes[at], "OggS", 4) != 0 || bytes[at + 4] != 0) return false;
    const size_t segments = bytes[at + 26];
    if (at + kPageHeader + segments > bytes.size()) return false;
    size_t size = 0;
    for (size_t i = 0; i < segments; ++i) size += bytes[at + kPageHeader + i];
    page.granule = Le64(&bytes[at + 6]);
    page.serial = Le32(&bytes[at + 14]);
    page.dataStart = at + kPageHeader + segments;
    page.dataSize = size;
    return page.dataStart + size <= bytes.size();
}

// The clip's file under the asset root: its name, with ".ogg" unless it has it.
std::string ClipFile(std::string_view name) {
    std::string rel(name);
    if (rel.size() < 4 || rel.compare(rel.size() - 4, 4, ".ogg") != 0) rel += ".ogg";
    return rel;
}

std::string ClipPath(std::string_view name) { return Resources::PathOf(ClipFile(name)); }

}  // namespace

// ---- clips ---------------------------------------------------------------------------------

std::unique_ptr<AudioClip> AudioClips::ReadOggVorbis(const std::string& path, std::string& error) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!in) {
        error = "no such file";
        return nullptr;
    }
    const long size = std::fseek(in.get(), 0, SEEK_END) == 0 ? std::ftell(in.get()) : -1;
    // A page is at most 27 + 255 + 255 × 255 bytes: the head and the tail of that size hold the
    // first and the last page of any file.
    constexpr long kReach = 65536 + 1024;
    auto readAt = [&](long from, std::vector<uint8_t>& into) {
        return std::fseek(in.get(), from, SEEK_SET) == 0 &&
               std::fread(into.data(), 1, into.size(), in.get()) == into.size();
    };
    std::vector<uint8_t> head(size_t(std::clamp(size, 0L, kReach)));
    const long tailStart = std::max(0L, size - kReach);
    std::vector<uint8_t> tail(size_t(std::max(0L, size - tailStart)));
    if (size < 0 || !readAt(0, head) || !readAt(tailStart, tail)) {
        error = "cannot read the file";
        return nullptr;
    }
    auto clip = FromOggHeadAndTail(head, tail, error);
    if (clip) clip->path = path;
    return clip;
}

std::unique_ptr<AudioClip> AudioClips::ReadOggVorbisBytes(const std::vector<uint8_t>& bytes, std::string& error) {
    constexpr size_t kReach = 65536 + 1024;
    const std::vector<uint8_t> head(bytes.begin(), bytes.begin() + std::ptrdiff_t(std::min(bytes.size(), kReach)));
    const std::vector<uint8_t> tail(bytes.end() - std::ptrdiff_t(std::min(bytes.size(), kReach)), bytes.end());
    return FromOggHeadAndTail(head, tail, error);
}

std::unique_ptr<AudioClip> AudioClips::FromOggHeadAndTail(const std::vector<uint8_t>& head,
                                                          const std::vector<uint8_t>& tail, std::string& error) {
    Page first;
    if (!ReadPage(head, 0, first)) {
        error = "not an Ogg file";
        return nullptr;
    }
    if (first.dataSize < 30 || head[first.dataStart] != 1 ||
        std::memcmp(&head[first.dataStart + 1], "vorbis", 6) != 0) {
        error = "not Ogg Vorbis";
        return nullptr;
    }
    const uint8_t* id = &head[first.dataStart];
    const int channels = id[11];
    const uint32_t rate = Le32(id + 12);
    if (channels == 0 || rate == 0) {
        error = "a Vorbis header without channels or sample rate";
        return nullptr;
    }
    if (rate > kMaxSampleRate) {
        error = "a sample rate of " + std::to_string(rate) + " Hz, more than any sound device plays";
        return nullptr;
    }

    uint64_t samples = kNoGranule;
    for (size_t at = tail.size() >= kPageHeader ? tail.size() - kPageHeader : 0; !tail.empty(); --at) {
        Page page;
        if (tail[at] == 'O' && ReadPage(tail, at, page) && page.serial == first.serial && page.granule != kNoGranule) {
            samples = page.granule;
            break;
        }
        if (at == 0) break;
    }
    // A file cut short still plays up to its last whole page, so that page's position is the
    // length that will be heard; only the headers without any sound are refused.
    if (samples == kNoGranule || samples == 0) {
        error = "no sound after the headers (the file is cut short)";
        return nullptr;
    }
    const double seconds = double(samples) / double(rate);
    // The last page's position is a 64-bit count anyone can write; a clip of days would keep
    // its voice busy for ever.
    if (seconds > kMaxClipSeconds) {
        error =
            "a length of " + std::to_string(int64_t(std::min(seconds, 1e18))) + " s, longer than any clip of a game";
        return nullptr;
    }
    auto clip = std::make_unique<AudioClip>();
    clip->sampleRate = int(rate);
    clip->channels = channels;
    clip->length = float(seconds);
    return clip;
}

std::unique_ptr<AudioClip> AudioClips::FromSamples(std::string name, std::vector<int16_t> samples, int sampleRate) {
    if (samples.empty() || sampleRate <= 0 || uint32_t(sampleRate) > kMaxSampleRate) return nullptr;
    auto clip = std::make_unique<AudioClip>();
    clip->name = std::move(name);
    clip->sampleRate = sampleRate;
    clip->channels = 1;
    clip->length = float(double(samples.size()) / double(sampleRate));
    clip->samples = std::move(samples);
    return clip;
}

namespace {
std::map<std::string, std::unique_ptr<AudioClip>>& LoadedClips() {
    static std::map<std::string, std::unique_ptr<AudioClip>> loaded;  // by full path
    return loaded;
}
}  // namespace

namespace {
// Fills in the clips that were arriving once their files are there; registered with the first.
void ListenForArrivals() {
    static bool listening = false;
    if (listening) return;
    listening = true;
    Resources::AddArrivalListener([](std::string_view relativePath) {
        auto& loaded = LoadedClips();
        auto it = loaded.find(ClipPath(relativePath));
        if (it == loaded.end() || !it->second->arriving) return;
        AudioClip& clip = *it->second;
        std::string error;
        if (std::unique_ptr<AudioClip> read = AudioClips::ReadOggVorbis(clip.path, error)) {
            clip.length = read->length;
            clip.sampleRate = read->sampleRate;
            clip.channels = read->channels;
        } else {
            Debug::LogError("Audio clip " + clip.name + " cannot be loaded from " + clip.path + ": " + error);
        }
        clip.arriving = false;
    });
}
}  // namespace

const AudioClip* AudioClips::Load(std::string_view name) {
    auto& loaded = LoadedClips();
    const std::string path = ClipPath(name);
    if (auto it = loaded.find(path); it != loaded.end()) return it->second.get();
    std::string error;
    std::unique_ptr<AudioClip> clip = ReadOggVorbis(path, error);
    if (!clip && Resources::IsPending(ClipFile(name))) {
        ListenForArrivals();
        clip = std::make_unique<AudioClip>();
        clip->path = path;
        clip->arriving = true;
    } else if (!clip) {
        Debug::LogError("Audio clip " + std::string(name) + " cannot be loaded from " + path + ": " + error);
        return nullptr;
    }
    clip->name = std::string(name);
    return loaded.emplace(path, std::move(clip)).first->second.get();
}

void AudioClips::Reset() { LoadedClips().clear(); }

// ---- listener ------------------------------------------------------------------------------

void AudioListener::SetVolume(float volume) {
    if (Engine* e = Engine::CurrentOrNull()) e->Audio().SetListenerVolume(volume);
}
float AudioListener::Volume() {
    Engine* e = Engine::CurrentOrNull();
    return e ? e->Audio().ListenerVolume() : 1.0f;
}

void AudioGroups::SetVolume(AudioGroup group, float volume) {
    if (Engine* e = Engine::CurrentOrNull()) e->Audio().SetGroupVolume(group, volume);
}
float AudioGroups::Volume(AudioGroup group) {
    Engine* e = Engine::CurrentOrNull();
    return e ? e->Audio().GroupVolume(group) : 1.0f;
}

// ---- silent backend ------------------------------------------------------------------------

void SilentAudioBackend::Start(uint64_t voice, const AudioClip& clip, float volume, bool loop) {
    voices_[voice] = {&clip, volume, loop};
    ++starts_;
}

void SilentAudioBackend::SetVolume(uint64_t voice, float volume) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.volume = volume;
}

// ---- sources -------------------------------------------------------------------------------

AudioSource::~AudioSource() { GetEngine().Audio().StopVoices(*this, false); }

void AudioSource::SetVolume(float volume) {
    volume_ = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    GetEngine().Audio().VolumesChanged(this);
}

void AudioSource::Play() {
    if (!clip || !IsActiveAndEnabled()) return;
    AudioSystem& audio = GetEngine().Audio();
    audio.StopVoices(*this, true);
    audio.StartVoice(*this, *clip, 1.0f, loop, true);
}

void AudioSource::PlayOneShot(const AudioClip* oneShot, float volumeScale) {
    if (!oneShot || !IsActiveAndEnabled()) return;
    GetEngine().Audio().StartVoice(*this, *oneShot, std::max(0.0f, volumeScale), false, false);
}

void AudioSource::Stop() { GetEngine().Audio().StopVoices(*this, false); }

bool AudioSource::IsPlaying() const { return GetEngine().Audio().IsPlaying(*this); }

float AudioSource::PlaybackTime() const { return GetEngine().Audio().MainVoiceTime(*this); }

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

// ---- the system ----------------------------------------------------------------------------

AudioSystem::AudioSystem(Engine& /*engine*/) : backend_(std::make_unique<SilentAudioBackend>()) {}

AudioSystem::~AudioSystem() {
    for (const Voice& v : voices_) backend_->Stop(v.id);
}

float AudioSystem::VolumeOf(const Voice& v) const {
    const AudioSource* s = v.source.Get();
    return s ? s->Volume() * v.volumeScale * GroupVolume(s->group) * listenerVolume_ : 0.0f;
}

void AudioSystem::SetGroupVolume(AudioGroup group, float volume) {
    groupVolumes_[size_t(group)] = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    VolumesChanged(nullptr);
}

void AudioSystem::SetListenerVolume(float volume) {
    listenerVolume_ = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    VolumesChanged(nullptr);
}

uint64_t AudioSystem::StartVoice(AudioSource& source, const AudioClip& clip, float volumeScale, bool loop, bool main) {
    Voice v{nextVoice_++, Ref<AudioSource>(&source), &source, &clip, volumeScale, 0.0f, loop, main, 0.0};
    v.volume = VolumeOf(v);
    voices_.push_back(v);
    backend_->Start(v.id, clip, v.volume, loop);
    return v.id;
}

void AudioSystem::StopVoices(const AudioSource& source, bool mainOnly) {
    auto doomed = [&](const Voice& v) { return v.sourceKey == &source && (!mainOnly || v.main); };
    for (const Voice& v : voices_)
        if (doomed(v)) backend_->Stop(v.id);
    voices_.erase(std::remove_if(voices_.begin(), voices_.end(), doomed), voices_.end());
}

bool AudioSystem::IsPlaying(const AudioSource& source) const {
    return std::any_of(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.sourceKey == &source; });
}

float AudioSystem::MainVoiceTime(const AudioSource& source) const {
    for (const Voice& v : voices_)
        if (v.sourceKey == &source && v.main) return float(v.position);
    return 0.0f;
}

void AudioSystem::VolumesChanged(const AudioSource* source) {
    for (Voice& v : voices_) {
        if (source && v.sourceKey != source) continue;
        const float now = VolumeOf(v);
        if (now != v.volume) {
            v.volume = now;
            backend_->SetVolume(v.id, now);
        }
    }
}

void AudioSystem::Advance(float unscaledDt) {
    const double dt = std::isfinite(unscaledDt) ? std::max(0.0f, unscaledDt) : 0.0;
    std::vector<Voice> keep;
    keep.reserve(voices_.size());
    for (Voice& v : voices_) {
        if (!v.source) {  // freed without telling us; cannot happen through the source's own hooks
            backend_->Stop(v.id);
            continue;
        }
        const double length = v.clip->length;
        v.position += dt;
        if (v.loop && length > 0) {
            v.position = std::fmod(v.position, length);
        } else if (v.loop && v.clip->arriving) {
            v.position = 0;  // begins when the file arrives
        } else if (v.position >= length) {
            backend_->Finished(v.id);
            continue;
        }
        keep.push_back(v);
    }
    voices_ = std::move(keep);
}

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend) {
    if (!backend) backend = std::make_unique<SilentAudioBackend>();
    for (const Voice& v : voices_) backend_->Stop(v.id);
    backend_ = std::move(backend);
    for (Voice& v : voices_) {
        if (!v.loop) continue;
        v.position = 0;
        backend_->Start(v.id, *v.clip, v.volume, true);
    }
}

}  // namespace engine
