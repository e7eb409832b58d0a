#include "platform/sdl/audio_sdl_mixer.h"
#include "engine/audio.h"
#include "engine/engine.h"
#include "engine/log.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using engine::AudioClips;
using engine::AudioSource;
using platform::SdlMixerBackend;

// Runs with SDL's dummy audio driver: a real device that mixes into nothing, so the whole path
// through SDL_mixer runs on machines without a sound card.
class SdlMixerTest : public ::testing::Test {
protected:
    void SetUp() override { setenv("SDL_AUDIODRIVER", "dummy", 1); }
    void TearDown() override { unsetenv("SDL_AUDIODRIVER"); }
};

TEST_F(SdlMixerTest, OpensAndPlaysClipsAndTheMusicLoop) {
    engine::Engine engine;
    engine::CaptureSink logLines;
    std::string error;
    auto opened = SdlMixerBackend::Open(error);
    ASSERT_NE(opened, nullptr) << error;
    SdlMixerBackend& mixer = *opened;
    engine.Audio().SetBackend(std::move(opened));

    AudioSource& effects = engine.CreateObject("Effects").AddComponent<AudioSource>();
    effects.clip = AudioClips::Load("sfx/correct");
    ASSERT_NE(effects.clip, nullptr);
    effects.Play();
    effects.PlayOneShot(AudioClips::Load("sfx/card_taken"), 0.5f);
    EXPECT_EQ(mixer.PlayingChannels(), 2);

    AudioSource& music = engine.CreateObject("Music").AddComponent<AudioSource>();
    music.clip = AudioClips::Load("music/music_loop");
    music.loop = true;
    music.SetVolume(0);
    music.Play();
    EXPECT_TRUE(mixer.MusicPlaying());
    music.SetVolume(0.7f);
    engine::AudioListener::SetVolume(0.5f);

    for (int i = 0; i < 6; ++i) engine.Step(0.1);
    EXPECT_FALSE(effects.IsPlaying());
    EXPECT_TRUE(music.IsPlaying());
    EXPECT_TRUE(mixer.MusicPlaying());

    // A stop cuts the sound at once.
    effects.Play();
    EXPECT_GE(mixer.PlayingChannels(), 1);
    effects.Stop();
    music.Stop();
    EXPECT_FALSE(mixer.MusicPlaying());
    engine::AudioListener::SetVolume(1);
    for (const auto& e : logLines.Entries()) ADD_FAILURE() << "unexpected log line: " << e.text;
}

TEST_F(SdlMixerTest, ManySoundsAtOnceGrowTheMixer) {
    engine::Engine engine;
    std::string error;
    auto opened = SdlMixerBackend::Open(error);
    ASSERT_NE(opened, nullptr) << error;
    SdlMixerBackend& mixer = *opened;
    engine.Audio().SetBackend(std::move(opened));
    AudioSource& source = engine.CreateObject("Crowd").AddComponent<AudioSource>();
    const engine::AudioClip* clip = AudioClips::Load("sfx/jingle");
    for (int i = 0; i < 40; ++i) source.PlayOneShot(clip);
    EXPECT_EQ(mixer.PlayingChannels(), 40);
}

// Clips made in memory (words spoken at run time) play, at the device's rate and at another, stop
// when told, and free their samples once they end, also while their last samples drain.
TEST_F(SdlMixerTest, ClipsMadeInMemoryPlayAtAnyRateAndAreFreedWhenTheyEnd) {
    engine::Engine engine;
    engine::CaptureSink logLines;
    std::string error;
    auto opened = SdlMixerBackend::Open(error);
    ASSERT_NE(opened, nullptr) << error;
    SdlMixerBackend& mixer = *opened;
    const int deviceRate = mixer.DeviceSampleRate();
    ASSERT_GT(deviceRate, 0);
    engine.Audio().SetBackend(std::move(opened));
    AudioSource& source = engine.CreateObject("Speaker").AddComponent<AudioSource>();
    for (const int rate : {deviceRate, 22050}) {
        SCOPED_TRACE(rate);
        std::vector<int16_t> tone(size_t(rate) / 4);
        for (size_t i = 0; i < tone.size(); ++i) tone[i] = int16_t(i % 100 < 50 ? 8000 : -8000);
        auto clip = AudioClips::FromSamples("spoken", std::move(tone), rate);
        ASSERT_NE(clip, nullptr);
        EXPECT_NEAR(clip->length, 0.25f, 0.001f);
        source.clip = clip.get();
        // The dummy device mixes in real time: the clip before may still be draining.
        const int before = mixer.PlayingChannels();
        source.Play();
        EXPECT_EQ(mixer.PlayingChannels(), before + 1);
        source.Stop();
        EXPECT_EQ(mixer.PlayingChannels(), before) << "stopped at once";
        source.Play();
        for (int i = 0; i < 5; ++i) engine.Step(0.1);
        EXPECT_FALSE(source.IsPlaying()) << "ended by the system's clock";
        source.clip = nullptr;
        clip.reset();  // what drains is the mixer's own copy, never the freed clip
        for (int i = 0; i < 3; ++i) engine.Step(0.1);
    }
    EXPECT_EQ(AudioClips::FromSamples("nothing", {}, 22050), nullptr);
    EXPECT_EQ(AudioClips::FromSamples("no rate", {1, 2, 3}, 0), nullptr);
    for (const auto& e : logLines.Entries()) ADD_FAILURE() << "unexpected log line: " << e.text;
}

TEST(SdlMixerFallback, NoDeviceMeansSilenceAndAWarning) {
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    engine::CaptureSink logLines;
    auto backend = platform::OpenAudioBackend();
    unsetenv("SDL_AUDIODRIVER");
    ASSERT_NE(backend, nullptr);
    EXPECT_STREQ(backend->Name(), "silent");
    EXPECT_FALSE(backend->HasDevice()) << "nothing offers a sound nobody would hear";
    ASSERT_EQ(logLines.Entries().size(), 1u);
    EXPECT_EQ(logLines.Entries()[0].level, engine::LogLevel::Warning);
    EXPECT_EQ(logLines.Entries()[0].text.rfind("Sound is off: ", 0), 0u) << logLines.Entries()[0].text;

    // The game goes on: the silent backend keeps time.
    engine::Engine engine;
    engine.Audio().SetBackend(std::move(backend));
    AudioSource& source = engine.CreateObject("Speaker").AddComponent<AudioSource>();
    source.clip = AudioClips::Load("sfx/correct");
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
}

}  // namespace
