#include "engine/audio.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using engine::AudioClip;
using engine::AudioClips;
using engine::AudioListener;
using engine::AudioSource;
using engine::GameObject;
using engine::SilentAudioBackend;

class AudioTest : public ::testing::Test {
protected:
    engine::Engine engine;
    engine::CaptureSink logLines;
    GameObject& speaker = engine.CreateObject("Speaker");
    AudioSource& source = speaker.AddComponent<AudioSource>();

    void TearDown() override { AudioListener::SetVolume(1); }
    const SilentAudioBackend& Silent() { return dynamic_cast<const SilentAudioBackend&>(engine.Audio().Backend()); }
    float OnlyVoiceVolume() {
        EXPECT_EQ(Silent().Voices().size(), 1u);
        return Silent().Voices().empty() ? -1.0f : Silent().Voices().begin()->second.volume;
    }
};

TEST(AudioClipFiles, LengthsComeFromTheGeneratedFiles) {
    // The build makes these with sox at fixed lengths.
    const std::pair<const char*, float> table[] = {
        {"sfx/correct", 0.5f}, {"sfx/cursor_click", 0.05f}, {"sfx/jingle", 3.0f}, {"music/music_loop", 32.0f}};
    for (const auto& [name, seconds] : table) {
        const AudioClip* clip = AudioClips::Load(name);
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_NEAR(clip->length, seconds, 1e-3) << name;
        EXPECT_EQ(clip->sampleRate, 44100) << name;
        EXPECT_EQ(clip->name, name);
        EXPECT_EQ(AudioClips::Load(std::string(name) + ".ogg"), clip) << "the same file is the same clip";
    }
}

TEST(AudioClipFiles, BadFilesGiveAnErrorLineAndNoClip) {
    engine::CaptureSink logLines;
    const testing_support::TempDir scratch;
    const std::filesystem::path& dir = scratch.Path();
    const std::string source = engine::Resources::PathOf("sfx/correct.ogg");
    std::vector<char> bytes;
    {
        std::ifstream in(source, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    ASSERT_GT(bytes.size(), 200u);
    auto write = [&](const char* name, const std::vector<char>& content) {
        std::ofstream((dir / name).string(), std::ios::binary).write(content.data(), std::streamsize(content.size()));
        return (dir / name).string();
    };
    const std::pair<std::string, std::string> table[] = {
        {(dir / "missing.ogg").string(), "no such file"},
        {write("empty.ogg", {}), "not an Ogg file"},
        {write("text.ogg", std::vector<char>(300, 'x')), "not an Ogg file"},
        // The first page only: the headers are there, the sound is not.
        {write("cut.ogg", std::vector<char>(bytes.begin(), bytes.begin() + 100)),
         "no sound after the headers (the file is cut short)"},
    };
    for (const auto& [path, reason] : table) {
        std::string error;
        EXPECT_EQ(AudioClips::ReadOggVorbis(path, error), nullptr) << path;
        EXPECT_EQ(error, reason) << path;
    }
    // Headers that say what no sound can be: a rate that would turn negative as an int, and a
    // last page a billion seconds in.
    auto patched = [&](const char* name, size_t at, uint64_t value, int width) {
        std::vector<char> copy = bytes;
        for (int b = 0; b < width; ++b) copy[at + size_t(b)] = char((value >> (8 * b)) & 0xFF);
        return write(name, copy);
    };
    const size_t idHeader = 28 + size_t(uint8_t(bytes[26]));  // after the first page's segment table
    const size_t lastPage = std::string_view(bytes.data(), bytes.size()).rfind("OggS");
    const std::pair<std::string, std::string> impossible[] = {
        {patched("rate.ogg", idHeader + 11, 0x80000000u, 4), "a sample rate of 2147483648 Hz"},
        {patched("long.ogg", lastPage + 6, uint64_t(1e9) * 44100, 8), "a length of 1000000000 s"},
    };
    for (const auto& [path, reason] : impossible) {
        std::string error;
        EXPECT_EQ(AudioClips::ReadOggVorbis(path, error), nullptr) << path;
        EXPECT_NE(error.find(reason), std::string::npos) << error;
    }
    // Cut in the middle: what is left still plays, and the length says how long.
    {
        std::ifstream in(engine::Resources::PathOf("music/music_loop.ogg"), std::ios::binary);  // 32 s over many pages
        std::vector<char> music(std::istreambuf_iterator<char>(in), {});
        music.resize(music.size() / 2);
        std::string error;
        auto partial = AudioClips::ReadOggVorbis(write("half.ogg", music), error);
        ASSERT_NE(partial, nullptr) << error;
        EXPECT_GT(partial->length, 10.0f);
        EXPECT_LT(partial->length, 22.0f);
    }
    EXPECT_EQ(AudioClips::Load("sfx/no_such_sound"), nullptr);
    EXPECT_TRUE(logLines.Contains("Audio clip sfx/no_such_sound cannot be loaded from " +
                                  engine::Resources::PathOf("sfx/no_such_sound.ogg") + ": no such file"));
}

TEST(AudioClipFiles, AClipIsReadOnceUntilTheCacheIsReset) {
    const std::string savedRoot = engine::Resources::Root();
    const auto shortClip = engine::Resources::ReadBytes("sfx/correct.ogg");  // 0.5 s
    const auto longClip = engine::Resources::ReadBytes("sfx/jingle.ogg");    // 3 s
    ASSERT_TRUE(shortClip && longClip);
    const testing_support::TempDir root;
    auto write = [&](const std::vector<uint8_t>& bytes) {
        std::ofstream(root / "sound.ogg", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    };
    engine::Resources::SetRoot(root.Path().string());
    write(*shortClip);
    const AudioClip* first = AudioClips::Load("sound");
    ASSERT_NE(first, nullptr);
    EXPECT_NEAR(first->length, 0.5f, 1e-3);
    write(*longClip);
    EXPECT_EQ(AudioClips::Load("sound"), first) << "loaded once";
    AudioClips::Reset();
    const AudioClip* again = AudioClips::Load("sound");
    ASSERT_NE(again, nullptr);
    EXPECT_NEAR(again->length, 3.0f, 1e-3);
    engine::Resources::SetRoot(savedRoot);
}

TEST_F(AudioTest, PlayingEndsAfterTheClipsLengthOfAudioTime) {
    source.clip = AudioClips::Load("sfx/correct");  // 0.5 s
    ASSERT_NE(source.clip, nullptr);
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    for (int i = 0; i < 4; ++i) engine.Step(0.1);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_NEAR(source.PlaybackTime(), 0.4f, 1e-5);
    engine.Step(0.1);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_TRUE(Silent().Voices().empty());
}

TEST_F(AudioTest, AudioKeepsRealTimeWhenTheGameIsPaused) {
    source.clip = AudioClips::Load("sfx/correct");
    source.Play();
    engine::Time::SetTimeScale(0);
    engine.Step(0.3);
    engine.Step(0.3);
    engine::Time::SetTimeScale(1);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioTest, LoopingClipKeepsPlayingUntilStopped) {
    source.clip = AudioClips::Load("sfx/cursor_click");
    source.loop = true;
    source.Play();
    for (int i = 0; i < 10; ++i) engine.Step(0.1);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_LT(source.PlaybackTime(), 0.05f);
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioTest, PlayRestartsAndOneShotsOverlap) {
    source.clip = AudioClips::Load("sfx/correct");                // 0.5 s
    const AudioClip* click = AudioClips::Load("sfx/card_taken");  // 0.2 s
    source.Play();
    engine.Step(0.3);
    source.Play();  // from the start again: one voice, not two
    source.PlayOneShot(click, 0.5f);
    EXPECT_EQ(Silent().Voices().size(), 2u);
    engine.Step(0.3);
    EXPECT_EQ(Silent().Voices().size(), 1u) << "the one-shot ended, the clip goes on";
    EXPECT_TRUE(source.IsPlaying());
    engine.Step(0.3);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioTest, VolumeIsSourceTimesShotTimesListenerAndFollowsChanges) {
    source.clip = AudioClips::Load("sfx/correct");
    source.SetVolume(0.5f);
    source.PlayOneShot(source.clip, 0.5f);
    EXPECT_FLOAT_EQ(OnlyVoiceVolume(), 0.25f);
    AudioListener::SetVolume(0.5f);
    EXPECT_FLOAT_EQ(OnlyVoiceVolume(), 0.125f) << "a playing sound follows the listener";
    source.SetVolume(1);
    EXPECT_FLOAT_EQ(OnlyVoiceVolume(), 0.25f) << "and its source";
    AudioListener::SetVolume(0);
    EXPECT_FLOAT_EQ(OnlyVoiceVolume(), 0.0f);
    EXPECT_TRUE(source.IsPlaying()) << "muting does not stop the clock";
}

TEST_F(AudioTest, GroupVolumesScaleOnlyTheirOwnSourcesAndTheListenerStillSilencesAll) {
    GameObject& band = engine.CreateObject("Band");
    AudioSource& music = band.AddComponent<AudioSource>();
    music.group = engine::AudioGroup::Music;
    music.clip = AudioClips::Load("music/music_loop");
    music.loop = true;
    source.clip = AudioClips::Load("sfx/correct");
    music.Play();
    source.Play();
    auto volumeOf = [&](const engine::AudioClip* clip) {
        for (const auto& [id, voice] : Silent().Voices())
            if (voice.clip == clip) return voice.volume;
        return -1.0f;
    };
    engine::AudioGroups::SetVolume(engine::AudioGroup::Music, 0.4f);
    EXPECT_FLOAT_EQ(volumeOf(music.clip), 0.4f) << "a playing tune follows its group";
    EXPECT_FLOAT_EQ(volumeOf(source.clip), 1.0f) << "effects keep theirs";
    engine::AudioGroups::SetVolume(engine::AudioGroup::Effects, 0.5f);
    EXPECT_FLOAT_EQ(volumeOf(source.clip), 0.5f);
    AudioListener::SetVolume(0);
    EXPECT_FLOAT_EQ(volumeOf(music.clip), 0.0f) << "a muted listener wins over the groups";
    EXPECT_FLOAT_EQ(volumeOf(source.clip), 0.0f);
    AudioListener::SetVolume(1);
    EXPECT_FLOAT_EQ(volumeOf(music.clip), 0.4f) << "unmuted, the groups' settings are back";
    const std::pair<float, float> clamps[] = {{-1, 0}, {7, 1}, {std::nanf(""), 0}};
    for (const auto& [given, kept] : clamps) {
        engine::AudioGroups::SetVolume(engine::AudioGroup::Music, given);
        EXPECT_FLOAT_EQ(engine::AudioGroups::Volume(engine::AudioGroup::Music), kept) << given;
    }
}

TEST(AudioListenerVolume, IsClampedToZeroToOne) {
    engine::Engine engine;
    const std::pair<float, float> table[] = {{0.3f, 0.3f}, {-1, 0}, {7, 1}, {1, 1}, {0, 0}, {std::nanf(""), 0}};
    for (const auto& [given, kept] : table) {
        AudioListener::SetVolume(given);
        EXPECT_FLOAT_EQ(AudioListener::Volume(), kept) << given;
    }
}

TEST(AudioListenerVolume, BelongsToItsEngine) {
    {
        engine::Engine first;
        AudioListener::SetVolume(0.25f);
        EXPECT_FLOAT_EQ(first.Audio().ListenerVolume(), 0.25f);
    }
    EXPECT_FLOAT_EQ(AudioListener::Volume(), 1.0f) << "no engine: full volume";
    AudioListener::SetVolume(0.5f);  // nothing to set without an engine
    engine::Engine second;
    EXPECT_FLOAT_EQ(AudioListener::Volume(), 1.0f) << "a new engine starts at full volume";
    EXPECT_FLOAT_EQ(engine::AudioGroups::Volume(engine::AudioGroup::Music), 1.0f) << "and full group volumes";
}

TEST_F(AudioTest, SourceVolumeIsClamped) {
    source.SetVolume(3);
    EXPECT_FLOAT_EQ(source.Volume(), 1);
    source.SetVolume(-0.5f);
    EXPECT_FLOAT_EQ(source.Volume(), 0);
}

TEST_F(AudioTest, DisabledInactiveOrDestroyedSourcesAreSilent) {
    source.clip = AudioClips::Load("sfx/correct");
    source.Play();
    source.SetEnabled(false);
    EXPECT_FALSE(source.IsPlaying());
    source.Play();
    EXPECT_FALSE(source.IsPlaying()) << "a disabled source plays nothing";
    source.SetEnabled(true);

    source.Play();
    speaker.SetActive(false);
    EXPECT_FALSE(source.IsPlaying());
    speaker.SetActive(true);

    source.Play();
    engine.Destroy(speaker);
    engine.Step(0.01);
    EXPECT_EQ(engine.Audio().VoiceCount(), 0u);
    EXPECT_TRUE(Silent().Voices().empty());
}

TEST_F(AudioTest, PlayOnAwakeStartsWhenEnabled) {
    GameObject& music = engine.CreateObject("Music");
    auto& loopSource = [&]() -> AudioSource& {
        engine::BuildScope scope(engine);
        auto& s = music.AddComponent<AudioSource>();
        s.clip = AudioClips::Load("music/music_loop");
        s.loop = true;
        s.playOnAwake = true;
        return s;
    }();
    EXPECT_TRUE(loopSource.IsPlaying());
    EXPECT_TRUE(Silent().Voices().begin()->second.loop);
}

TEST_F(AudioTest, MissingClipPlaysNothingAndDoesNotCrash) {
    source.clip = AudioClips::Load("sfx/not_there");
    source.Play();
    source.PlayOneShot(nullptr);
    engine.Step(0.1);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(logLines.Entries().size(), 1u);
    EXPECT_EQ(logLines.Entries()[0].level, engine::LogLevel::Error);
}

TEST_F(AudioTest, SwappingTheBackendCarriesLoopsOver) {
    source.clip = AudioClips::Load("music/music_loop");
    source.loop = true;
    source.Play();
    AudioSource& shot = engine.CreateObject("Shot").AddComponent<AudioSource>();
    shot.PlayOneShot(AudioClips::Load("sfx/correct"));
    engine.Audio().SetBackend(std::make_unique<SilentAudioBackend>());
    EXPECT_EQ(Silent().Voices().size(), 1u);
    EXPECT_TRUE(Silent().Voices().begin()->second.loop);
    EXPECT_TRUE(shot.IsPlaying()) << "still timed, though no longer heard";
}

}  // namespace
