#include "scenes/scene_parts.h"

#include "engine/animator.h"
#include "engine/audio.h"
#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/render/post_processing.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/camera_fit.h"
#include "game/scene_cover.h"
#include "game/scene_names.h"
#include "halvorn/options/comfort.h"
#include "halvorn/safe_frame/safe_frame.h"
#include "halvorn/transition/transition.h"

#include <algorithm>

namespace Scenes {
using namespace engine;

GameObject& MakeObject(Into where, const ObjectOptions& options) {
    GameObject& object = GameObject::Create(where, options.name);
    if (!options.tag.empty()) object.SetTag(options.tag);
    Transform& t = object.GetTransform();
    t.SetLocalPosition(options.position);
    t.SetLocalEulerAngles(options.rotation);
    t.SetLocalScale(options.scale);
    object.SetActive(options.active);
    return object;
}

Camera& MakeMainCamera(Scene& scene, const CameraOptions& options) {
    GameObject& object =
        MakeObject(scene, {.name = names::MainCamera, .tag = names::MainCameraTag, .position = {0, 0, -10}});
    Camera& camera = object.Add<Camera>([&](Camera& c) {
        c.orthographicSize = options.size;
        c.backgroundColor = options.background;
    });
    // A soft vignette draws the eye to the middle of the table.
    object.Add<PostProcessing>([](PostProcessing& p) {
        p.vignette = 0.3f;
        p.warmth = 0.04f;
    });
    // The table is laid out for 16:9; other screens get black bars rather than a cut table.
    if (options.cropToSixteenByNine) object.Add<CameraResolution>();
    return camera;
}

SpriteRenderer& MakeTableCloth(Into where) {
    return MakeSprite(where, {.name = "Table",
                              .picture = "art/table",
                              .position = {0, 0, 10},
                              .size = {kCameraSize * 2 * 16.0f / 9.0f, kCameraSize * 2}});
}

void MakeTable(Scene& scene) {
    Camera& camera = MakeMainCamera(scene);
    // The cloth and its wooden frame ride with the camera: when the camera rises at the end of a
    // round, what lies on the table moves up the picture while the frame stays round its edges,
    // instead of sliding down and baring the background above it. Still as deep as before.
    SpriteRenderer& cloth = MakeTableCloth(camera.GetGameObject());
    cloth.GetTransform().SetLocalPosition({0, 0, 10 - camera.GetTransform().Position().z});
}

SpriteRenderer& MakeSprite(Into where, const SpriteOptions& options) {
    GameObject& object = MakeObject(where, {.name = options.name, .position = options.position});
    return object.Add<SpriteRenderer>([&](SpriteRenderer& r) {
        r.sprite = Sprite::Load(options.picture);
        r.size = options.size;
        r.sortingOrder = options.sortingOrder;
    });
}

Canvas& MakeOverlayCanvas(Into where, const CanvasOptions& options) {
    GameObject& object = MakeObject(where, {.name = options.name});
    Canvas& canvas = object.Add<Canvas>([&](Canvas& c) {
        c.renderMode = RenderMode::ScreenSpaceOverlay;
        c.sortingOrder = options.sortingOrder;
    });
    object.Add<CanvasScaler>([](CanvasScaler& s) {
        s.referenceResolution = {kReferenceWidth, kReferenceHeight};
        s.matchWidthOrHeight = 0.5f;
    });
    return canvas;
}

namespace {
GameObject& MakeControl(Into parent, const std::string& name, Vector2 anchor, Vector2 offset, Vector2 size) {
    GameObject& object = MakeObject(parent, {.name = name});
    object.Add<RectTransform>([&](RectTransform& r) { r.SetFixed(anchor, size, offset); });
    return object;
}
}  // namespace

Text& MakeLabel(Into parent, const LabelOptions& options) {
    GameObject& object = MakeControl(parent, options.name, options.anchor, options.offset, options.size);
    return object.Add<Text>([&](Text& label) {
        label.text = options.text;
        label.fontSize = options.fontSize;
        label.bestFit = true;
        label.maxFontSize = options.fontSize;
        label.minFontSize = std::max(10, options.fontSize / 2);
        label.alignment = TextAnchor::MiddleCenter;
        label.color = options.color;
        // Labels only inform; presses go through them to what lies beneath.
        label.raycastTarget = false;
    });
}

Button& MakeButton(Into parent, const ButtonOptions& options) {
    GameObject& object = MakeControl(parent, options.name, options.anchor, options.offset, options.size);
    Image& image = object.Add<Image>([&](Image& i) {
        i.sprite = Sprite::Load(options.picture);
        i.preserveAspect = true;
    });
    Button& button = object.Add<Button>([&](Button& b) {
        b.targetGraphic = &image;
        // Pressed and switched off, the face darkens a little, never so far that a navy word on it
        // falls under 4.5:1, and it stays opaque: a face faded to see-through would leave the word
        // to be read against whatever lies behind the button.
        b.colors.pressedColor = {0.82f, 0.82f, 0.82f, 1};
        b.colors.disabledColor = {0.82f, 0.82f, 0.82f, 1};
    });
    // Every click sounds from here, before whatever the button's behaviour does with it.
    if (!options.clickSound.empty()) {
        AudioSource& sound =
            object.Add<AudioSource>([&](AudioSource& s) { s.clip = AudioClips::Load(options.clickSound); });
        button.onClick.AddListener(&sound, &AudioSource::Play);
    }
    return button;
}

GameObject& MakeTransitionOverlay(Scene& scene) {
    const Color clear(0.09f, 0.34f, 0.29f, 0.0f);
    const Color covered(0.09f, 0.34f, 0.29f, 1.0f);
    Canvas& canvas = MakeOverlayCanvas(scene, {.name = names::TransitionCanvas, .sortingOrder = 500});
    GameObject& veil = MakeObject(canvas, {.name = "Veil"});
    veil.Add<RectTransform>([](RectTransform& r) { r.SetStretched(); });
    veil.Add<Image>([&](Image& i) {
        i.color = clear;
        // A clear veil must not swallow presses meant for the controls under it.
        i.raycastTarget = false;
    });
    canvas.GetGameObject().Add<Animator>([&](Animator& a) {
        AnimatorState fadeIn;
        fadeIn.name = names::FadingInState;
        fadeIn.clip.tracks.push_back(
            AnimationTrack::ColorOf("Veil", {{0.0f, clear}, {0.35f, covered}}, AnimationTrack::ColorField<Image>()));
        a.AddState(std::move(fadeIn));
    });
    return canvas.GetGameObject();
}

Halvorn::Transition::TransitionCanvas& MakeSceneCover(Scene& scene, const FadeCoverOptions& options) {
    Canvas& canvas = MakeOverlayCanvas(scene, {.name = "Canvas_SceneCover", .sortingOrder = 510});
    GameObject& cover = MakeObject(canvas, {.name = "Cover"});
    cover.Add<RectTransform>([](RectTransform& r) { r.SetStretched(); });
    cover.Add<Image>([&](Image& i) {
        i.color = Color(options.color.r, options.color.g, options.color.b, 1);
        i.raycastTarget = false;
    });
    auto& fade = cover.Add<Halvorn::Transition::TransitionCanvas>([&](Halvorn::Transition::TransitionCanvas& t) {
        t.durationDefault = options.duration;
        t.defaultColor = options.color;
    });
    if (options.liftOnStart) cover.Add<CoverLift>();
    return fade;
}

Halvorn::SafeFrame::SafeFrame& MakeSafeFrame(Scene& scene, const SafeFrameOptions& options) {
    using Halvorn::SafeFrame::Strip;
    GameObject& frame = MakeObject(scene, {.name = "SafeFrame"});
    // A white square one unit a side, its pivot on the edge that touches the frame, reaching one
    // unit along local up; each strip is turned so that up points away from the frame's centre.
    Sprite square;
    square.pixelsPerUnit = 1;
    square.pivot = {0.5f, 0.0f};
    struct Side {
        const char* name;
        Strip::Location location;
        float turn;  // degrees about the view axis
    };
    for (const Side& side :
         {Side{"Strip_Top", Strip::Location::Top, 0}, Side{"Strip_Bottom", Strip::Location::Bottom, 180},
          Side{"Strip_Left", Strip::Location::Left, 90}, Side{"Strip_Right", Strip::Location::Right, -90}}) {
        GameObject& strip = MakeObject(frame, {.name = side.name, .rotation = {0, 0, side.turn}});
        strip.Add<SpriteRenderer>([&](SpriteRenderer& r) {
            r.sprite = square;
            r.sortingOrder = options.sortingOrder;
        });
        strip.Add<Strip>([&](Strip& s) { s.location = side.location; });
    }
    return frame.Add<Halvorn::SafeFrame::SafeFrame>([&](Halvorn::SafeFrame::SafeFrame& f) {
        f.stripsColorPlay = options.stripsColor;
        f.stripsVisiblePlay = options.stripsVisible;
    });
}

void KeepButtonLook(engine::Button& button, engine::Text& word) {
    button.GetGameObject().Add<Halvorn::Options::ComfortButton>([&](Halvorn::Options::ComfortButton& look) {
        look.face = button.GetGameObject().GetComponent<engine::Image>();
        look.word = &word;
        look.Apply();
    });
}

}  // namespace Scenes
