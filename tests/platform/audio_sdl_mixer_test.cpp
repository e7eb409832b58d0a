#include "platform/sdl/audio_sdl_mixer.h"
#include "engine/audio.h"
#include "engine/engine.h"
#include "engine/log.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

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

TEST(SdlMixerFallback, NoDeviceMeansSilenceAndAWarning) {
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    engine::CaptureSink logLines;
    auto backend = platform::OpenAudioBackend();
    unsetenv("SDL_AUDIODRIVER");
    ASSERT_NE(backend, nullptr);
    EXPECT_STREQ(backend->Name(), "silent");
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
