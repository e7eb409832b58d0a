// The screens of the game as a player meets them: the music across scenes, the card detail
// screen, the play-again screen.
#include "engine/audio.h"
#include "game/audio_helpers.h"
#include "scenes/harness.h"

#include <gtest/gtest.h>

#include <vector>

using testing_support::GameApp;

namespace {

const engine::SilentAudioBackend& Silent(GameApp& app) {
    return dynamic_cast<const engine::SilentAudioBackend&>(app.Engine().Audio().Backend());
}

// The voices playing the music loop right now.
int MusicVoices(GameApp& app) {
    int count = 0;
    for (const auto& [id, voice] : Silent(app).Voices())
        if (voice.clip && voice.clip->name == "music/music_loop") ++count;
    return count;
}

TEST(Screens, TheMusicPlaysOnFromHomeThroughTheGameAndBackWithOneInstance) {
    GameApp app;
    app.Start();
    app.Step(1.0);
    ASSERT_EQ(app.ActiveScene(), "1 Home");
    std::vector<AudioNotDestroyable*> music = app.Engine().FindObjectsOfType<AudioNotDestroyable>();
    ASSERT_EQ(music.size(), 1u);
    AudioNotDestroyable* first = music[0];
    EXPECT_EQ(MusicVoices(app), 1);

    app.Click("PlayButton");
    app.Frames(3);
    ASSERT_EQ(app.ActiveScene(), "2 Game");
    EXPECT_EQ(app.Engine().FindObjectsOfType<AudioNotDestroyable>(), std::vector<AudioNotDestroyable*>{first});
    EXPECT_EQ(MusicVoices(app), 1);
    const float inGame = first->curVolume;

    app.Click("BackButton");
    app.Step(1.0);
    ASSERT_EQ(app.ActiveScene(), "1 Home");
    EXPECT_EQ(app.Engine().FindObjectsOfType<AudioNotDestroyable>(), std::vector<AudioNotDestroyable*>{first});
    EXPECT_EQ(AudioNotDestroyable::audioInstance.Get(), first);
    EXPECT_EQ(MusicVoices(app), 1) << "one loop, never a second one over it";
    EXPECT_GT(first->curVolume, inGame) << "the fade went on, it did not start again";

    app.Step(3.0);
    EXPECT_EQ(first->curVolume, 1.0f);
    EXPECT_EQ(MusicVoices(app), 1);
}

}  // namespace
