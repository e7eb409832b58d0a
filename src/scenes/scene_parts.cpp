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

namespace Scenes {
using namespace engine;

Camera& MakeMainCamera(Color background) {
    GameObject& object = GameObject::Create("Main Camera");
    object.SetTag("MainCamera");
    object.GetTransform().SetLocalPosition({0, 0, -10});
    Camera& camera = object.AddComponent<Camera>();
    camera.orthographicSize = kCameraSize;
    camera.backgroundColor = background;
    // A soft vignette draws the eye to the middle of the table.
    PostProcessing& post = object.AddComponent<PostProcessing>();
    post.vignette = 0.3f;
    post.warmth = 0.04f;
    return camera;
}

SpriteRenderer& MakeSprite(const std::string& name, const std::string& asset, Vector3 position, Vector2 size,
                           int sortingOrder, Transform* parent) {
    GameObject& object = GameObject::Create(name, parent);
    object.GetTransform().SetLocalPosition(position);
    SpriteRenderer& renderer = object.AddComponent<SpriteRenderer>();
    renderer.sprite = Sprite::Load(asset);
    renderer.size = size;
    renderer.sortingOrder = sortingOrder;
    return renderer;
}

Canvas& MakeOverlayCanvas(const std::string& name, int sortingOrder) {
    GameObject& object = GameObject::Create(name);
    Canvas& canvas = object.AddComponent<Canvas>();
    canvas.renderMode = RenderMode::ScreenSpaceOverlay;
    canvas.sortingOrder = sortingOrder;
    CanvasScaler& scaler = object.AddComponent<CanvasScaler>();
    scaler.referenceResolution = {kReferenceWidth, kReferenceHeight};
    scaler.matchWidthOrHeight = 0.5f;
    return canvas;
}

namespace {
RectTransform& Place(GameObject& object, Vector2 anchor, Vector2 offset, Vector2 size) {
    RectTransform& rect = object.AddComponent<RectTransform>();
    rect.SetFixed(anchor, size, offset);
    return rect;
}
}  // namespace

Text& MakeLabel(Transform& parent, const std::string& name, const std::string& text, Vector2 anchor, Vector2 offset,
                Vector2 size, int fontSize) {
    GameObject& object = GameObject::Create(name, &parent);
    Place(object, anchor, offset, size);
    Text& label = object.AddComponent<Text>();
    label.text = text;
    label.fontSize = fontSize;
    label.bestFit = true;
    label.maxFontSize = fontSize;
    label.minFontSize = std::max(10, fontSize / 2);
    label.alignment = TextAnchor::MiddleCenter;
    label.color = Color::FromHex(0xFFF6E0);
    label.raycastTarget = false;
    return label;
}

Button& MakeButton(Transform& parent, const std::string& name, const std::string& asset, Vector2 anchor, Vector2 offset,
                   Vector2 size) {
    GameObject& object = GameObject::Create(name, &parent);
    Place(object, anchor, offset, size);
    Image& image = object.AddComponent<Image>();
    image.sprite = Sprite::Load(asset);
    image.preserveAspect = true;
    Button& button = object.AddComponent<Button>();
    button.targetGraphic = &image;
    object.AddComponent<AudioSource>().clip = AudioClips::Load("sfx/button_click");
    return button;
}

GameObject& MakeTransitionOverlay() {
    Canvas& canvas = MakeOverlayCanvas("Canvas_Transition", 500);
    GameObject& veil = GameObject::Create("Veil", &canvas.GetTransform());
    veil.AddComponent<RectTransform>().SetStretched();
    Image& image = veil.AddComponent<Image>();
    image.color = Color(0.09f, 0.34f, 0.29f, 0.0f);
    // A clear veil must not swallow presses meant for the controls under it.
    image.raycastTarget = false;

    Animator& animator = canvas.GetGameObject().AddComponent<Animator>();
    AnimatorState fadeIn;
    fadeIn.name = "FadingInCanvas";
    fadeIn.clip.tracks.push_back(AnimationTrack::ColorOf(
        "Veil", {{0.0f, Color(0.09f, 0.34f, 0.29f, 0.0f)}, {0.35f, Color(0.09f, 0.34f, 0.29f, 1.0f)}},
        AnimationTrack::ColorField<Image>()));
    animator.AddState(std::move(fadeIn));
    return canvas.GetGameObject();
}

}  // namespace Scenes
