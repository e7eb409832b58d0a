// The player's sound settings: what the preferences store keeps, what the sound panel's buttons
// do to it and to what is heard, and that the hosting page's mute still wins.
#include "halvorn/options/sound.h"

#include "engine/audio.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/stores.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "halvorn/core/pomvik.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using engine::AudioGroup;
using engine::AudioGroups;
using engine::Preferences;
using Halvorn::Options::Sound;
using Halvorn::Options::SoundLevels;
using Halvorn::Options::SoundSettings;

void Keep(std::string_view key, const std::optional<std::string>& value) {
    if (value) {
        Preferences::Current().Set(key, *value);
    } else {
        Preferences::Current().Delete(key);
    }
}

TEST(SoundSettingsStore, ReadsWhatIsKeptAndMendsWhatCannotBe) {
    struct Case {
        std::optional<std::string> music, effects, muted;
        SoundLevels expected;
        bool warns;
    };
    const Case table[] = {
        {std::nullopt, std::nullopt, std::nullopt, {10, 10, false}, false},
        {"3", "7", "true", {3, 7, true}, false},
        {"0", "10", "false", {0, 10, false}, false},
        {"15", "-2", std::nullopt, {10, 0, false}, false},
        {"99999999999999", "-99999999999999", std::nullopt, {10, 0, false}, false},
        {"loud", "5", "yes", {10, 5, false}, true},
        {"4 ", "", std::nullopt, {10, 10, false}, true},
    };
    for (const Case& c : table) {
        Keep(SoundSettings::keyMusic, c.music);
        Keep(SoundSettings::keyEffects, c.effects);
        Keep(SoundSettings::keyMuted, c.muted);
        engine::CaptureSink log;
        const SoundLevels read = SoundSettings::Load();
        EXPECT_EQ(read.music, c.expected.music) << c.music.value_or("(none)");
        EXPECT_EQ(read.effects, c.expected.effects) << c.effects.value_or("(none)");
        EXPECT_EQ(read.muted, c.expected.muted) << c.muted.value_or("(none)");
        EXPECT_EQ(log.ContainsPart("sound setting"), c.warns) << c.music.value_or("(none)");
    }
}

TEST(SoundSettingsStore, WhatIsSavedReadsBackTheSame) {
    const SoundLevels levels{2, 9, true};
    SoundSettings::Save(levels);
    EXPECT_EQ(SoundSettings::Load(), levels);
    EXPECT_EQ(Preferences::Current().Get(SoundSettings::keyMusic), "2");
    EXPECT_EQ(Preferences::Current().Get(SoundSettings::keyMuted), "true");
}

class SoundPanel : public ::testing::Test {
protected:
    engine::Engine engine;
    engine::GameObject& music = engine.CreateObject("Music");
    engine::AudioSource& tune = music.AddComponent<engine::AudioSource>();
    engine::GameObject& speaker = engine.CreateObject("Speaker");
    engine::AudioSource& effect = speaker.AddComponent<engine::AudioSource>();
    Sound* panel = nullptr;
    engine::RectTransform* musicBar = nullptr;
    engine::Text* muteText = nullptr;

    void SetUp() override {
        tune.group = AudioGroup::Music;
        tune.clip = engine::AudioClips::Load("music/music_loop");
        tune.loop = true;
        tune.Play();
        effect.clip = engine::AudioClips::Load("sfx/correct");
        effect.Play();
    }
    void MakePanel() {
        engine::GameObject& object = engine.CreateObject("Sound");
        musicBar = &engine.CreateObject("MusicFill", &object.GetTransform()).AddComponent<engine::RectTransform>();
        muteText = &engine.CreateObject("MuteText", &object.GetTransform()).AddComponent<engine::Text>();
        panel = &object.Add<Sound>([&](Sound& s) {
            s.musicLevel = musicBar;
            s.muteText = muteText;
        });
    }
    float Heard(const engine::AudioSource& source) {
        const auto& backend = dynamic_cast<const engine::SilentAudioBackend&>(engine.Audio().Backend());
        for (const auto& [id, voice] : backend.Voices())
            if (voice.clip == source.clip) return voice.volume;
        return -1;
    }
};

TEST_F(SoundPanel, ButtonsStepTheLevelsWithinTheirEndsKeepAndApplyThem) {
    Keep(SoundSettings::keyMusic, "2");
    MakePanel();
    EXPECT_EQ(panel->Levels().music, 2) << "the panel starts from what is kept";
    EXPECT_FLOAT_EQ(musicBar->anchorMax.x, 0.2f);
    const std::pair<const char*, SoundLevels> presses[] = {
        {"music-", {1, 10, false}},   {"music-", {0, 10, false}},  {"music-", {0, 10, false}},
        {"effects+", {0, 10, false}}, {"effects-", {0, 9, false}}, {"music+", {1, 9, false}},
        {"mute", {1, 9, true}},       {"louder", {1, 9, true}},    {"mute", {1, 9, false}},
        {"mute", {1, 9, true}},       {"effects-", {1, 8, false}},
    };
    for (const auto& [label, expected] : presses) {
        panel->SoundButton_Handler(label);
        const SoundLevels& now = panel->Levels();
        SCOPED_TRACE(label);
        EXPECT_EQ(now, expected);
        EXPECT_EQ(SoundSettings::Load(), expected) << "kept at once";
        const float musicVolume = expected.muted ? 0.0f : float(expected.music) / 10;
        const float effectsVolume = expected.muted ? 0.0f : float(expected.effects) / 10;
        EXPECT_FLOAT_EQ(Heard(tune), musicVolume) << "the playing music follows";
        EXPECT_FLOAT_EQ(Heard(effect), effectsVolume) << "so does a playing effect";
        EXPECT_FLOAT_EQ(musicBar->anchorMax.x, float(expected.music) / 10);
        EXPECT_EQ(muteText->text, expected.muted ? Sound::kMuteOn : Sound::kMuteOff);
    }
}

TEST_F(SoundPanel, TheHostingPagesMuteWinsWhileItIsInForce) {
    MakePanel();
    engine::GameObject& rootObject = engine.CreateObject("Pomvik");
    auto& root = rootObject.AddComponent<Halvorn::Core::Pomvik>();
    root.SoundMute("true");
    panel->SoundButton_Handler("music-");
    panel->SoundButton_Handler("mute");
    panel->SoundButton_Handler("mute");
    EXPECT_FLOAT_EQ(Heard(tune), 0.0f) << "the player's unmute does not lift the page's";
    EXPECT_FLOAT_EQ(Heard(effect), 0.0f);
    root.SoundMute("false");
    EXPECT_FLOAT_EQ(Heard(tune), 0.9f) << "once lifted, the player's own levels hold";
    EXPECT_FLOAT_EQ(Heard(effect), 1.0f);
    engine::AudioListener::SetVolume(1);
}

TEST(SoundSettingsAtStart, TheApplicationRootAppliesWhatWasKept) {
    // Each engine is one run of the program; the store is what lasts between them.
    auto startAndRead = [] {
        engine::Engine engine;
        {
            engine::BuildScope scope(engine);
            engine.CreateObject("Pomvik").AddComponent<Halvorn::Core::Pomvik>().applicationConfig.emplace();
        }
        return std::pair{AudioGroups::Volume(AudioGroup::Music), AudioGroups::Volume(AudioGroup::Effects)};
    };
    SoundSettings::Save({4, 6, false});
    EXPECT_EQ(startAndRead(), std::pair(0.4f, 0.6f));
    SoundSettings::Save({4, 6, true});
    EXPECT_EQ(startAndRead(), std::pair(0.0f, 0.0f)) << "the player's mute lasts too";
}

}  // namespace
