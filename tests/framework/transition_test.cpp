// The fade covers: a sprite in the world (Transition) and an image on an overlay canvas
// (TransitionCanvas) time their fades alike, so every case runs on both.
#include "halvorn/transition/transition.h"
#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <optional>
#include <string>

namespace {

using Halvorn::Transition::FadeCover;
using Halvorn::Transition::Transition;
using Halvorn::Transition::TransitionCanvas;
using Type = FadeCover::Type;
using engine::Color;

constexpr double kFrame = 1.0 / 60.0;

enum class Kind { World, Canvas };

std::string KindName(const ::testing::TestParamInfo<Kind>& info) {
    return info.param == Kind::World ? "Transition" : "TransitionCanvas";
}

// A camera of orthographic size 5 on a 1280×720 screen, and one cover of the kind under test,
// set up before it wakes as a scene would set it.
class FadeTest : public ::testing::TestWithParam<Kind> {
protected:
    engine::Engine engine;
    engine::Camera* camera = nullptr;
    FadeCover* cover = nullptr;

    FadeTest() {
        engine.SetScreenSize(1280, 720);
        engine::GameObject& cameraObject = engine.CreateObject("Main Camera");
        cameraObject.SetTag("MainCamera");
        cameraObject.GetTransform().SetLocalPosition({0, 0, -10});
        camera = &cameraObject.AddComponent<engine::Camera>();
        camera->orthographicSize = 5;
    }

    // `drawnAtFirst`: whether the scene leaves the drawable on; its colour is a plain grey.
    FadeCover& MakeCover(bool drawnAtFirst = true, const std::function<void(FadeCover&)>& setUp = nullptr) {
        const Color grey(0.5f, 0.5f, 0.5f, 0.25f);
        if (GetParam() == Kind::World) {
            engine::GameObject& object = engine.CreateObject("Cover");
            object.Add<engine::SpriteRenderer>([&](engine::SpriteRenderer& r) {
                engine::Sprite square;
                square.pixelsPerUnit = 1;
                r.sprite = square;
                r.color = grey;
                r.SetEnabled(drawnAtFirst);
            });
            cover = &object.Add<Transition>([&](Transition& t) {
                if (setUp) setUp(t);
            });
        } else {
            engine::GameObject& canvas = engine.CreateObject("Canvas_Cover");
            canvas.AddComponent<engine::Canvas>();
            engine::GameObject& object = engine.CreateObject("Cover", &canvas.GetTransform());
            object.AddComponent<engine::RectTransform>().SetStretched();
            object.Add<engine::Image>([&](engine::Image& i) {
                i.color = grey;
                i.SetEnabled(drawnAtFirst);
            });
            cover = &object.Add<TransitionCanvas>([&](TransitionCanvas& t) {
                if (setUp) setUp(t);
            });
        }
        return *cover;
    }

    engine::Component& Drawable() const {
        engine::GameObject& o = cover->GetGameObject();
        if (GetParam() == Kind::World) return *o.GetComponent<engine::SpriteRenderer>();
        return *o.GetComponent<engine::Image>();
    }
    Color DrawnColor() const {
        engine::GameObject& o = cover->GetGameObject();
        if (GetParam() == Kind::World) return o.GetComponent<engine::SpriteRenderer>()->color;
        return o.GetComponent<engine::Image>()->color;
    }
    bool DrawnOn() const { return Drawable().Enabled(); }

    void Run(double seconds) {
        for (int i = 0; i < int(std::lround(seconds / kFrame)); ++i) engine.Step(kFrame);
    }
};

void ExpectColor(Color actual, Color expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.r, expected.r, tolerance);
    EXPECT_NEAR(actual.g, expected.g, tolerance);
    EXPECT_NEAR(actual.b, expected.b, tolerance);
    EXPECT_NEAR(actual.a, expected.a, tolerance);
}

TEST_P(FadeTest, ItsFieldsStartAsEveryCoverDoes) {
    FadeCover& c = MakeCover();
    EXPECT_EQ(c.version, "2.0");
    EXPECT_EQ(c.durationDefault, 1.0f);
    EXPECT_EQ(c.defaultColor, Color(0, 0, 0, 1));
    // The scene's colour and on/off state hold until the first fade.
    engine.Step(kFrame);
    EXPECT_TRUE(DrawnOn());
    ExpectColor(DrawnColor(), {0.5f, 0.5f, 0.5f, 0.25f});
    EXPECT_FALSE(c.IsFading());
}

// A cover that is switched off shows opaque in the fade's colour at once, then gives way and goes
// off again; the alpha runs along an in-out sine.
TEST_P(FadeTest, OutOnAHiddenCoverShowsItOpaqueThenFadesAndSwitchesOff) {
    FadeCover& c = MakeCover(false);
    EXPECT_FALSE(DrawnOn());
    int done = 0;
    c.Fade(Type::Out, 1.0f, Color(0, 1, 0, 0.3f), [&] { ++done; });
    EXPECT_TRUE(DrawnOn());
    ExpectColor(DrawnColor(), {0, 1, 0, 1});

    // The first step comes in the next frame and takes that frame's time.
    Run(0.25);
    const auto eased = [](double t) { return float((1 - std::cos(std::numbers::pi * t)) / 2); };
    EXPECT_NEAR(DrawnColor().a, 1 - eased(0.25), 1e-3f);
    Run(0.25);
    EXPECT_NEAR(DrawnColor().a, 0.5f, 1e-3f);
    EXPECT_TRUE(DrawnOn());
    EXPECT_EQ(done, 0);
    Run(0.5);
    EXPECT_EQ(done, 1);
    ExpectColor(DrawnColor(), {0, 1, 0, 0});
    EXPECT_FALSE(DrawnOn());
    Run(1.0);
    EXPECT_EQ(done, 1);
}

TEST_P(FadeTest, InWithAHalfClearColourStillEndsOpaque) {
    FadeCover& c = MakeCover(false);
    int done = 0;
    c.Fade(Type::In, 0.5f, Color(1, 0, 0, 0.5f), [&] { ++done; });
    ExpectColor(DrawnColor(), {1, 0, 0, 0});
    Run(0.5 - kFrame);
    EXPECT_EQ(done, 0);
    engine.Step(kFrame);
    EXPECT_EQ(done, 1);
    ExpectColor(DrawnColor(), {1, 0, 0, 1});
    EXPECT_TRUE(DrawnOn()) << "an In leaves the cover drawn";
}

// A fade replaced by a newer one is killed without its callback; the newer one starts from its own
// start colour.
TEST_P(FadeTest, InFollowedAtOnceByOutRestartsOpaqueAndOnlyOutCallsBack) {
    FadeCover& c = MakeCover(false);
    int in = 0, out = 0;
    c.Fade(Type::In, [&] { ++in; });
    Run(0.3);
    EXPECT_LT(DrawnColor().a, 0.5f);
    c.Fade(Type::Out, [&] { ++out; });
    ExpectColor(DrawnColor(), {0, 0, 0, 1});
    Run(2.5);
    EXPECT_EQ(in, 0);
    EXPECT_EQ(out, 1);
    EXPECT_FALSE(DrawnOn());
}

// A negative duration takes durationDefault; zero stands and ends at the first step.
TEST_P(FadeTest, NegativeDurationsTakeTheDefaultAndZeroStands) {
    struct Case {
        float given;
        double lasts;
    };
    for (const Case k : {Case{-1.0f, 0.8}, Case{-0.01f, 0.8}, Case{NAN, 0.8}, Case{0.0f, 0.0}, Case{0.3f, 0.3}}) {
        SCOPED_TRACE("given " + std::to_string(k.given));
        FadeCover& c = MakeCover(true, [](FadeCover& f) { f.durationDefault = 0.8f; });
        int done = 0;
        c.Fade(Type::In, k.given, [&] { ++done; });
        if (k.lasts > 0) {
            Run(k.lasts - 2 * kFrame);
            EXPECT_EQ(done, 0);
        }
        Run(3 * kFrame);
        EXPECT_EQ(done, 1);
        engine.Destroy(c.GetGameObject());
        engine.Step(kFrame);
    }
}

// Each overload takes what it is given and the cover's defaults for the rest.
TEST_P(FadeTest, EachOverloadTakesTheDefaultsForWhatItIsNotGiven) {
    const Color blue(0, 0, 1), given(1, 1, 0, 0.1f);
    struct Case {
        const char* what;
        std::function<void(FadeCover&, FadeCover::Callback)> fade;
        double lasts;
        Color color;
        bool callsBack;
    };
    const Case cases[] = {
        {"type", [](FadeCover& f, auto) { f.Fade(Type::In); }, 0.4, blue, false},
        {"duration", [](FadeCover& f, auto) { f.Fade(Type::In, 0.2f); }, 0.2, blue, false},
        {"colour", [&](FadeCover& f, auto) { f.Fade(Type::In, given); }, 0.4, given, false},
        {"duration, colour", [&](FadeCover& f, auto) { f.Fade(Type::In, 0.2f, given); }, 0.2, given, false},
        {"callback", [](FadeCover& f, auto cb) { f.Fade(Type::In, cb); }, 0.4, blue, true},
        {"duration, callback", [](FadeCover& f, auto cb) { f.Fade(Type::In, 0.2f, cb); }, 0.2, blue, true},
        {"colour, callback", [&](FadeCover& f, auto cb) { f.Fade(Type::In, given, cb); }, 0.4, given, true},
        {"all", [&](FadeCover& f, auto cb) { f.Fade(Type::In, 0.2f, given, cb); }, 0.2, given, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        FadeCover& c = MakeCover(false, [&](FadeCover& f) {
            f.durationDefault = 0.4f;
            f.defaultColor = blue;
        });
        int done = 0;
        k.fade(c, [&] { ++done; });
        ExpectColor(DrawnColor(), {k.color.r, k.color.g, k.color.b, 0});
        Run(k.lasts - 2 * kFrame);
        EXPECT_TRUE(c.IsFading());
        Run(3 * kFrame);
        EXPECT_FALSE(c.IsFading());
        EXPECT_EQ(done, k.callsBack ? 1 : 0);
        ExpectColor(DrawnColor(), {k.color.r, k.color.g, k.color.b, 1});
        engine.Destroy(c.GetGameObject());
        engine.Step(kFrame);
    }
}

// A cover destroyed with its scene mid-fade never calls back into what it would have started.
TEST_P(FadeTest, ACoverDestroyedMidFadeDoesNotCallBack) {
    FadeCover& c = MakeCover();
    int done = 0;
    c.Fade(Type::In, 0.5f, [&] { ++done; });
    Run(0.2);
    engine.Destroy(c.GetGameObject());
    Run(1.0);
    EXPECT_EQ(done, 0);
}

// A fade's callback may start the next fade on the same cover.
TEST_P(FadeTest, ACallbackMayChainTheNextFade) {
    FadeCover& c = MakeCover(false);
    int out = 0;
    c.Fade(Type::In, 0.2f, [&] { c.Fade(Type::Out, 0.2f, [&] { ++out; }); });
    Run(0.25);
    EXPECT_TRUE(c.IsFading());
    EXPECT_TRUE(DrawnOn());
    Run(0.3);
    EXPECT_EQ(out, 1);
    EXPECT_FALSE(DrawnOn());
}

// An Out switches its cover off before its callback runs, so a callback that covers the screen
// again (a scene leaving right after it showed) finds the cover off and leaves it on and fading.
TEST_P(FadeTest, AnOutsCallbackMayChainAnInThatKeepsTheCoverOn) {
    FadeCover& c = MakeCover(false);
    std::optional<bool> onWhenCalledBack;
    int in = 0;
    c.Fade(Type::Out, 0.2f, [&] {
        onWhenCalledBack = DrawnOn();
        c.Fade(Type::In, 0.2f, [&] { ++in; });
    });
    Run(0.25);
    ASSERT_TRUE(onWhenCalledBack.has_value()) << "the Out has not finished";
    EXPECT_FALSE(*onWhenCalledBack) << "the Out called back before switching its cover off";
    EXPECT_TRUE(c.IsFading());
    EXPECT_TRUE(DrawnOn()) << "the In runs on a cover that is switched off";
    EXPECT_LT(DrawnColor().a, 0.5f);
    Run(0.3);
    EXPECT_EQ(in, 1);
    EXPECT_TRUE(DrawnOn());
    ExpectColor(DrawnColor(), {0, 0, 0, 1});
}

INSTANTIATE_TEST_SUITE_P(BothCovers, FadeTest, ::testing::Values(Kind::World, Kind::Canvas), KindName);

// The world cover is sized to the camera's view when it is made and again at every fade: a sprite
// one unit square then covers the whole picture, whatever its shape.
TEST(TransitionSizing, FitsTheCamerasViewWhenMadeAndAtEveryFade) {
    engine::Engine engine;
    engine.SetScreenSize(1024, 768);
    engine::GameObject& cameraObject = engine.CreateObject("Main Camera");
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.orthographicSize = 5;
    engine::GameObject& object = engine.CreateObject("Cover");
    object.AddComponent<engine::SpriteRenderer>();
    auto& cover = object.AddComponent<Transition>();
    const engine::Vector3 made = object.GetTransform().LocalScale();
    EXPECT_NEAR(made.x, 40.0f / 3, 1e-4f);
    EXPECT_NEAR(made.y, 10, 1e-4f);
    EXPECT_EQ(made.z, 0);

    // The picture cropped to 16:9 and zoomed in: the next fade follows.
    camera.rect = {0, 0.125f, 1, 0.75f};
    camera.orthographicSize = 3;
    engine.Step(kFrame);
    EXPECT_NEAR(object.GetTransform().LocalScale().x, 40.0f / 3, 1e-4f) << "only a fade refits";
    cover.Fade(Type::Out);
    const engine::Vector3 refitted = object.GetTransform().LocalScale();
    EXPECT_NEAR(refitted.x, 6 * 16.0f / 9, 1e-3f);
    EXPECT_NEAR(refitted.y, 6, 1e-4f);
}

// A cover with nothing to colour says so, and its fades still keep time, so whatever waits for
// the callback goes on.
TEST(TransitionSizing, ACoverWithNothingToColourStillCallsBack) {
    engine::Engine engine;
    engine::CaptureSink log;
    engine::GameObject& object = engine.CreateObject("Bare");
    auto& cover = object.AddComponent<TransitionCanvas>();
    EXPECT_TRUE(log.ContainsPart("has nothing to colour"));
    int done = 0;
    cover.Fade(Type::In, 0.1f, [&] { ++done; });
    for (int i = 0; i < 10; ++i) engine.Step(kFrame);
    EXPECT_EQ(done, 1);
}

// A cover in a scene loaded after another fits the camera of its own scene; once that camera is
// gone and another has come, the next fade fits the new one.
TEST(TransitionSizing, FitsTheCameraThereIsAtEachFade) {
    engine::Engine engine;
    engine.SetScreenSize(1280, 720);
    const auto withCamera = [](float size, bool cover) {
        return [=](engine::Scene& scene) {
            engine::GameObject& cameraObject = engine::GameObject::Create(scene, "Main Camera");
            cameraObject.Add<engine::Camera>([&](engine::Camera& c) { c.orthographicSize = size; });
            if (!cover) return;
            engine::GameObject& object = engine::GameObject::Create(scene, "Cover");
            object.Add<engine::SpriteRenderer>();
            object.Add<Transition>();
        };
    };
    engine.SetSceneList({{"First", withCamera(5, false)}, {"Second", withCamera(2, true)}});
    engine.LoadScene("First");
    engine.Step(kFrame);
    (void)engine.LoadSceneAsync("Second");
    for (int i = 0; i < 3; ++i) engine.Step(kFrame);
    ASSERT_EQ(engine.ActiveScene()->Name(), "Second");
    auto* cover = engine.FindObjectOfType<Transition>();
    ASSERT_NE(cover, nullptr);
    cover->Fade(Type::Out);
    EXPECT_NEAR(cover->GetTransform().LocalScale().y, 4, 1e-4f);

    engine.Destroy(engine.FindObjectOfType<engine::Camera>()->GetGameObject());
    engine.Step(kFrame);
    engine.CreateObject("Other Camera").AddComponent<engine::Camera>().orthographicSize = 3;
    cover->Fade(Type::In);
    const engine::Vector3 scale = cover->GetTransform().LocalScale();
    EXPECT_NEAR(scale.x, 6 * 16.0f / 9, 1e-3f);
    EXPECT_NEAR(scale.y, 6, 1e-4f);
}

}  // namespace
