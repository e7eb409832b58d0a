// The music that lasts across scenes, the delayed one-shot sound, and the two ways of fitting the
// camera's picture to an aspect ratio.
#include "engine/audio.h"
#include "engine/engine.h"
#include "engine/render/camera.h"
#include "game/audio_helpers.h"
#include "game/camera_fit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using engine::AudioClips;
using engine::AudioSource;
using engine::Camera;
using engine::Engine;
using engine::GameObject;
using engine::Rect;
using engine::Scene;
using engine::SilentAudioBackend;

// The cast to a reference throws std::bad_cast if the engine runs on another backend, so a test
// stops there instead of reading counters that mean nothing.
const SilentAudioBackend& Silent(Engine& engine) {
    return dynamic_cast<const SilentAudioBackend&>(engine.Audio().Backend());
}

// ---- music ------------------------------------------------------------------------------

// The music object as the home scene carries it.
void MakeMusic(engine::Into where) {
    GameObject& music = GameObject::Create(where, "Music");
    music.Add<AudioSource>([](AudioSource& s) {
        s.clip = AudioClips::Load("music/music_loop");
        s.loop = true;
    });
    // Both components must sit on one object, because VolumeOf finds the source through the music
    // component's own GetComponent.
    music.Add<AudioNotDestroyable>();
}

// The result of GetComponent is used unchecked, so the object has to carry an AudioSource, as
// MakeMusic arranges.
float VolumeOf(AudioNotDestroyable& music) { return music.GetComponent<AudioSource>()->Volume(); }

// "Home" carries the music; "Game" has none.
class Music : public ::testing::Test {
protected:
    Engine engine;

    void SetUp() override {
        // "Game" builds nothing at all, so any music found after loading it must have come over
        // from an earlier scene.
        engine.SetSceneList({{"Home", [](Scene& scene) { MakeMusic(scene); }}, {"Game", [](Scene&) {}}});
    }
    // The frame after LoadScene matters: callers look for the music straight after this. It also
    // moves a running fade on by 1/60 s, which the tolerances below allow for.
    void Load(const std::string& scene) {
        engine.LoadScene(scene);
        engine.Step(1.0 / 60.0);
    }
    void Run(double seconds) {
        // Adding 0.5 rounds to the nearest whole frame: Run(0.75) gives 45.5, cut to 45 frames.
        // Without it a product that lands just under a whole number would lose a frame.
        for (int i = 0; i < int(seconds * 60 + 0.5); ++i) engine.Step(1.0 / 60.0);
    }
    std::vector<AudioNotDestroyable*> Live() { return engine.FindObjectsOfType<AudioNotDestroyable>(); }
};

// Each case gets an engine of its own, so every fade starts from the beginning. The frame lengths
// are chosen so that many small steps, steps that do not divide three seconds evenly, and one step
// past the end all have to finish at the same value.
TEST(MusicFade, RisesOverThreeSecondsAndStopsAtExactlyFull) {
    struct Case {
        const char* what;
        double frame;
        float maximumDeltaTime;  // the engine's cap on one frame's scaled time
    };
    const Case cases[] = {
        {"60 frames a second", 1.0 / 60.0, 1.0f / 3.0f},
        {"frames that overshoot the end", 0.7, 1.0f / 3.0f},
        {"uneven quarter seconds", 0.25, 1.0f / 3.0f},
        {"one frame longer than the whole fade", 5.0, 10.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine local;
        // The last case needs the higher cap: under 1/3 its 5 s frame would count as a third of a
        // second and could not cover the fade in one go.
        local.Time().maximumDeltaTime = c.maximumDeltaTime;
        local.SetSceneList({{"Home", [](Scene& scene) { MakeMusic(scene); }}});
        local.LoadScene("Home");
        // A frame of no length brings the scene up without using any of the fade, so elapsed and
        // the fade start together.
        local.Step(0);
        AudioNotDestroyable* music = local.FindObjectOfType<AudioNotDestroyable>();
        ASSERT_NE(music, nullptr);
        // Lower than any volume, so the first comparison holds even when the fade begins at 0.
        float last = -1;
        double elapsed = 0;
        // Game time: a frame longer than the cap counts as the cap.
        while (elapsed < 4.0) {
            local.Step(c.frame);
            // Follows the engine's capped time. A 0.7 s frame adds 1/3, so that case takes about
            // twelve frames to reach 4 s, while the 5 s frame under the cap of 10 ends the loop at
            // once. Going on to 4 s gives a second past the end, where a volume above 1 would
            // show.
            elapsed += std::min(c.frame, double(c.maximumDeltaTime));
            const float now = VolumeOf(*music);
            EXPECT_GE(now, last) << "the music only ever gets louder";
            EXPECT_LE(now, 1.0f);
            last = now;
        }
        // Compared exactly and not with a tolerance: the last step has to land on 1 itself, not
        // just near it.
        EXPECT_EQ(VolumeOf(*music), 1.0f);
        EXPECT_EQ(music->curVolume, 1.0f);
        EXPECT_FALSE(music->isTurningOn);
        ASSERT_EQ(Silent(local).Voices().size(), 1u);
        // The backend's voice is checked as well, since the component could hold the right volume
        // without passing it on.
        EXPECT_EQ(Silent(local).Voices().begin()->second.volume, 1.0f);
        EXPECT_TRUE(Silent(local).Voices().begin()->second.loop);
    }
}

// The volume is the elapsed time over three seconds: 1.5 / 3 = 0.5, then 2.25 / 3 = 0.75. The
// tolerance of 0.01 equals 0.03 s of fade, enough for the extra frame that Load runs (1/180, about
// 0.006).
TEST_F(Music, RisesLinearly) {
    Load("Home");
    AudioNotDestroyable* music = Live().at(0);
    Run(1.5);
    EXPECT_NEAR(VolumeOf(*music), 0.5f, 0.01f);
    Run(0.75);
    EXPECT_NEAR(VolumeOf(*music), 0.75f, 0.01f);
}

TEST_F(Music, ALaterSceneWithMusicKeepsTheFirstPlayingWithoutRestartingTheFade) {
    Load("Home");
    AudioNotDestroyable* first = Live().at(0);
    Run(1.0);
    Load("Game");
    // Comparing with a list of one pointer checks the count and the identity together.
    ASSERT_EQ(Live(), std::vector<AudioNotDestroyable*>{first}) << "the music outlives the scene it came with";
    const float before = VolumeOf(*first);
    // Two loads and Run(1.0) make about 62 frames, 1.03 s, so the volume should be near 0.34.
    EXPECT_GT(before, 0.3f);

    // This builds a second music object beside the surviving one. The short run gives it time to
    // find the record taken and go.
    Load("Home");
    Run(0.1);
    EXPECT_EQ(Live(), std::vector<AudioNotDestroyable*>{first}) << "the newcomer removed itself";
    EXPECT_EQ(AudioNotDestroyable::audioInstance.Get(), first);
    EXPECT_GT(VolumeOf(*first), before) << "the fade goes on from where it was";
    // The voice count alone would not reveal a stop and restart, since one voice would be left
    // either way; the running count of starts does.
    EXPECT_EQ(Silent(engine).StartCount(), 1u) << "the music was started once and never again";
    EXPECT_EQ(Silent(engine).Voices().size(), 1u);

    Run(3.0);
    EXPECT_EQ(VolumeOf(*first), 1.0f);
    Load("Game");
    Load("Home");
    // A fade begun again by the second "Home" would read close to 0 here.
    EXPECT_EQ(VolumeOf(*first), 1.0f) << "and stays at full volume";
    EXPECT_EQ(Silent(engine).StartCount(), 1u);
}

TEST_F(Music, ADestroyedInstanceLeavesTheRecordEmptyForTheNextOne) {
    Load("Home");
    AudioNotDestroyable* first = Live().at(0);
    engine.Destroy(first->GetGameObject());
    // The destruction is looked at after a frame has passed, not straight after the Destroy call.
    engine.Step(1.0 / 60.0);
    EXPECT_FALSE(AudioNotDestroyable::audioInstance);

    Load("Home");
    ASSERT_EQ(Live().size(), 1u);
    // If the record still named the destroyed object, the newcomer would take itself for a
    // duplicate and remove itself, as in the test above.
    EXPECT_EQ(AudioNotDestroyable::audioInstance.Get(), Live()[0]);
    EXPECT_EQ(Silent(engine).Voices().size(), 1u) << "the new one plays";
}

// ---- delayed sound --------------------------------------------------------------------------

class DelayedSound : public ::testing::Test {
protected:
    Engine engine;

    void SetUp() override {
        engine.SetSceneList({{"A", [](Scene&) {}}, {"B", [](Scene&) {}}});
    }
    // sfx/correct lasts 0.5 s.
    AudioWithDelay& Make(float delay) {
        GameObject& object = engine.CreateObject("Delayed");
        // The source has to be on the same object as AudioWithDelay, because UntilPlaying looks it
        // up from there.
        object.Add<AudioSource>([](AudioSource& s) { s.clip = AudioClips::Load("sfx/correct"); });
        return object.Add<AudioWithDelay>([&](AudioWithDelay& d) { d.delay = delay; });
    }
    // Seconds from the first frame until the sound starts (-1: not within `limit`).
    double UntilPlaying(AudioWithDelay& sound, double limit) {
        // Held as a Ref and not as a plain pointer, because the object can remove itself during
        // the loop; the Ref is then tested as empty.
        engine::Ref<AudioSource> source = sound.GetComponent<AudioSource>();
        for (double t = 0; t <= limit; t += 0.01) {
            engine.Step(0.01);
            // t is the time before the frame just run, so a sound that starts in the very first
            // frame gives 0, and one that starts in the 51st gives about 0.5.
            if (source && source->IsPlaying()) return t;
        }
        return -1;
    }
};

TEST_F(DelayedSound, PlaysOnceAfterItsDelayThenRemovesItself) {
    struct Case {
        float delay;
        double startsBy;
    };
    // A negative delay has to act like no delay, so its sound must also start within 0.02 s.
    const Case cases[] = {{0.0f, 0.02}, {0.5f, 0.52}, {1.0f, 1.02}, {-2.0f, 0.02}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.delay);
        engine.LoadScene("A");
        engine.Step(0);
        AudioWithDelay& sound = Make(c.delay);
        engine::Ref<GameObject> object = &sound.GetGameObject();
        const double started = UntilPlaying(sound, 2.0);
        // The margin of two frames absorbs the rounding of the added hundredths. With a delay of 0
        // it still rejects the -1 of a sound that did not start.
        EXPECT_GE(started, c.delay - 0.02);
        EXPECT_LE(started, c.startsBy);
        EXPECT_TRUE(sound.toBeDestroyed);
        // It lasts across a scene load while it sounds, and goes once the sound has finished.
        engine.LoadScene("B");
        // The clip lasts 0.5 s, so after 0.3 s it must still be sounding. The thirty short frames
        // that follow bring the total to 0.6 s, past its end.
        engine.Step(0.3);
        ASSERT_TRUE(object) << "still sounding";
        for (int i = 0; i < 30; ++i) engine.Step(0.01);
        EXPECT_FALSE(object);
        EXPECT_FALSE(AudioWithDelay::playerInstance);
    }
    // The count runs over the whole test, one start for each of the four cases, so it also catches
    // a case that stayed silent or played twice.
    EXPECT_EQ(Silent(engine).StartCount(), 4u);
}

TEST_F(DelayedSound, ASecondOneWhileTheFirstIsRecordedStaysSilentAndALaterOneTakesOver) {
    engine.LoadScene("A");
    engine.Step(0);
    AudioWithDelay& first = Make(0.2f);
    // At 0.05 s the first sound is recorded but still waiting for its 0.2 s, so the second is
    // turned away by the record and not by a sound being heard.
    engine.Step(0.05);
    // With no delay the second would sound at once if it were let through, and the start count of
    // 1 below would then fail.
    engine::Ref<GameObject> second = &Make(0.0f).GetGameObject();
    engine.Step(0.05);
    EXPECT_FALSE(second) << "removed as soon as it was made";
    EXPECT_EQ(AudioWithDelay::playerInstance.Get(), &first);
    EXPECT_GE(UntilPlaying(first, 1.0), 0.0);
    // 0.8 s outlasts the 0.5 s clip, so the first has finished and given up the record before the
    // third is made.
    for (int i = 0; i < 80; ++i) engine.Step(0.01);
    EXPECT_FALSE(AudioWithDelay::playerInstance);
    EXPECT_EQ(Silent(engine).StartCount(), 1u);

    AudioWithDelay& third = Make(0.0f);
    EXPECT_GE(UntilPlaying(third, 0.5), 0.0);
    EXPECT_EQ(AudioWithDelay::playerInstance.Get(), &third);
}

// ---- camera fitting --------------------------------------------------------------------------

void ExpectRect(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.width, expected.width, 1e-5f);
    EXPECT_NEAR(actual.height, expected.height, 1e-5f);
}

// The viewport is given in shares of the screen from 0 to 1, not in pixels.
struct ScreenCase {
    int width, height;
    Rect viewport;
};

class CameraFit : public ::testing::Test {
protected:
    Engine engine;
    // The three members depend on their order: the object is made by the engine and the camera is
    // put on the object.
    GameObject& cameraObject = engine.CreateObject("Main Camera");
    Camera& camera = cameraObject.AddComponent<Camera>();
};

TEST(CameraCropping, FitsTheTargetAspectOnce) {
    struct Case {
        ScreenCase screen;
        engine::Vector2 target;
    };
    // First case: 1024 wide at 16:9 needs 1024 * 9 / 16 = 576 of 768 rows, a height of 0.75, and
    // the rest is split into bars of 0.125. Second: 1000 high needs 1777.8 of 2000 columns, a
    // width of 8/9 with bars of 1/18.
    const Case cases[] = {
        {{1024, 768, {0, 0.125f, 1, 0.75f}}, {16, 9}},
        {{2000, 1000, {1.0f / 18, 0, 8.0f / 9, 1}}, {16, 9}},
        {{1920, 1080, {0, 0, 1, 1}}, {16, 9}},
        {{1280, 720, {0.125f, 0, 0.75f, 1}}, {4, 3}},
        {{900, 900, {0, 0, 1, 1}}, {1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.screen.width) + "x" + std::to_string(c.screen.height));
        Engine local;
        local.SetScreenSize(c.screen.width, c.screen.height);
        GameObject& object = local.CreateObject("Camera");
        Camera& cam = object.AddComponent<Camera>();
        cam.rect = {0.3f, 0.3f, 0.1f, 0.1f};  // whatever it was before, the crop replaces it
        CameraCrop& crop = object.Add<CameraCrop>([&](CameraCrop& cc) { cc.targetAspect = c.target; });
        local.Step(1.0 / 60.0);
        EXPECT_EQ(crop._camera.Get(), &cam);
        ExpectRect(cam.rect, c.screen.viewport);

        // Later changes of the screen are not followed.
        local.SetScreenSize(c.screen.height, c.screen.width);
        local.Step(1.0 / 60.0);
        ExpectRect(cam.rect, c.screen.viewport);
    }
}

TEST_F(CameraFit, ResolutionKeepsSixteenByNineThroughEverySizeChange) {
    // The upright phone shows the sum: 1080 * 9 / 16 = 607.5 rows of 2400 are 0.253125, centred
    // between equal bars. The neighbours 1920x1080 and 1280x720 differ in size but not in shape,
    // so the rectangle must stay full there.
    const ScreenCase sizes[] = {
        {1024, 768, {0, 0.125f, 1, 0.75f}},
        {2400, 1080, {0.1f, 0, 0.8f, 1}},
        {1920, 1080, {0, 0, 1, 1}},
        {1280, 720, {0, 0, 1, 1}},
        {1280, 800, {0, 0.05f, 1, 0.9f}},
        {1080, 2400, {0, (1 - 0.253125f) / 2, 1, 0.253125f}},  // the phone turned upright
    };
    // One component lives through the whole list, so each size is a change from the one before it.
    CameraResolution& fit = cameraObject.AddComponent<CameraResolution>();
    for (const ScreenCase& s : sizes) {
        SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
        engine.SetScreenSize(s.width, s.height);
        engine.Step(1.0 / 60.0);  // one frame is all it takes
        ExpectRect(camera.rect, s.viewport);
        // The component keeps the size it last fitted, and this must move on even when the
        // viewport comes out the same.
        EXPECT_EQ(fit.ScreenSizeX, s.width);
        EXPECT_EQ(fit.ScreenSizeY, s.height);
    }
}

TEST_F(CameraFit, ResolutionLeavesTheViewportAloneWhileTheSizeStaysTheSame) {
    engine.SetScreenSize(1024, 768);
    cameraObject.AddComponent<CameraResolution>();
    engine.Step(1.0 / 60.0);
    camera.rect = {0, 0, 0.5f, 0.5f};  // someone else's choice, for as long as the screen stays
    engine.Step(1.0 / 60.0);
    ExpectRect(camera.rect, {0, 0, 0.5f, 0.5f});
    // One more row is enough to count as a change: 576 / 769 = 0.749024, and the rectangle set by
    // hand is replaced.
    engine.SetScreenSize(1024, 769);
    engine.Step(1.0 / 60.0);
    EXPECT_NEAR(camera.rect.width, 1.0f, 1e-6f);
    EXPECT_NEAR(camera.rect.height, 0.749024f, 1e-5f);
}

}  // namespace
