// What the authored scenes promise the code that runs in them: the names it looks up, and the
// buttons' click sounds.
#include "engine/animator.h"
#include "engine/audio.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "game/app_texts.h"
#include "game/scene_names.h"
#include "scenes/harness.h"

#include <gtest/gtest.h>

#include <string>

using testing_support::GameApp;

namespace {

class SceneDescription : public ::testing::Test {
protected:
    void SetUp() override {
        AppTexts::Reset();
        engine::AudioListener::SetVolume(1);
    }

    static engine::SilentAudioBackend& Speaker(GameApp& app) {
        auto* silent = dynamic_cast<engine::SilentAudioBackend*>(&app.Engine().Audio().Backend());
        EXPECT_NE(silent, nullptr) << "tests run on the silent backend";
        return *silent;
    }
    static size_t VoicesOf(GameApp& app, const std::string& clip) {
        size_t n = 0;
        for (const auto& [id, voice] : Speaker(app).Voices()) n += voice.clip && voice.clip->name == clip ? 1 : 0;
        return n;
    }
};

// The engine finds its main camera by a tag of its own; the scenes tag theirs from the shared
// names. The two must agree in every scene that has a camera.
TEST_F(SceneDescription, TheEngineFindsEachScenesMainCameraByTheSharedTag) {
    for (const char* scene : {names::StartScene, names::HomeScene, names::GameScene}) {
        GameApp app;
        app.Start(scene);
        ASSERT_EQ(app.ActiveScene(), scene);
        engine::Camera* main = engine::Camera::Main();
        ASSERT_NE(main, nullptr) << scene;
        EXPECT_EQ(main->GetGameObject().Name(), names::MainCamera) << scene;
    }
}

TEST_F(SceneDescription, TheGameSceneHasTheFadeTheWayBackPlays) {
    GameApp app;
    app.Start(names::GameScene);
    app.Frames(1);
    engine::GameObject* overlay = app.Find(names::TransitionCanvas);
    ASSERT_NE(overlay, nullptr);
    auto* animator = overlay->GetComponent<engine::Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_TRUE(animator->HasState(names::FadingInState));
    EXPECT_NE(app.Find(names::BackButton), nullptr);
    EXPECT_NE(app.Find(names::GameOverCanvas), nullptr);
}

// The click sound is wired once, by the button; the behaviour on the button plays none of its own.
TEST_F(SceneDescription, EachButtonClickSoundsExactlyOnce) {
    struct Case {
        const char* scene;
        const char* button;
    };
    for (const Case c : {Case{names::HomeScene, names::PlayButton}, Case{names::GameScene, names::BackButton}}) {
        GameApp app;
        app.Start(c.scene);
        app.Step(0.5);
        ASSERT_NE(app.Find(c.button), nullptr) << c.button;
        const uint64_t before = Speaker(app).StartCount();
        app.Click(c.button);
        EXPECT_EQ(Speaker(app).StartCount() - before, 1u) << c.button;
        EXPECT_EQ(VoicesOf(app, "sfx/button_click"), 1u) << c.button;
        auto* sound = app.Find(c.button)->GetComponent<engine::AudioSource>();
        ASSERT_NE(sound, nullptr);
        EXPECT_TRUE(sound->IsPlaying()) << c.button;
    }
}

// A button that has lost its sound source still clicks: the sound's listener belongs to the
// source and goes with it.
TEST_F(SceneDescription, AButtonWhoseSoundWasRemovedStillWorks) {
    GameApp app;
    app.Start(names::GameScene);
    app.Step(0.5);
    engine::GameObject* back = app.Find(names::BackButton);
    ASSERT_NE(back, nullptr);
    app.Engine().Destroy(*back->GetComponent<engine::AudioSource>());
    app.Frames(1);
    ASSERT_EQ(back->GetComponent<engine::AudioSource>(), nullptr);
    const uint64_t before = Speaker(app).StartCount();
    app.Click(names::BackButton);
    EXPECT_EQ(Speaker(app).StartCount(), before);
    EXPECT_TRUE(app.Log().Contains("Přecházím zpět"));
}

}  // namespace
