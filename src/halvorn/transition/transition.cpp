#include "halvorn/transition/transition.h"

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/graphic.h"

#include <cmath>
#include <utility>

namespace Halvorn::Transition {

// ---- FadeCover -----------------------------------------------------------------------------

void FadeCover::Awake() {
    FindDrawable();
    if (!HasDrawable())
        engine::Debug::LogWarning("The fade cover on " + GetGameObject().Name() +
                                  " has nothing to colour; its fades only keep time");
    cameraMain.Reset(GetEngine().FindObjectOfType<engine::Camera>());
    FitToCamera();
    // The drawable keeps the colour and the on/off state the scene gave it until the first fade.
    ApplySpriteColor(defaultColor);
}

void FadeCover::Fade(Type type) { Fade(type, durationDefault, defaultColor, nullptr); }
void FadeCover::Fade(Type type, float duration) { Fade(type, duration, defaultColor, nullptr); }
void FadeCover::Fade(Type type, engine::Color color) { Fade(type, durationDefault, color, nullptr); }
void FadeCover::Fade(Type type, float duration, engine::Color color) { Fade(type, duration, color, nullptr); }
void FadeCover::Fade(Type type, Callback OnComplete) {
    Fade(type, durationDefault, defaultColor, std::move(OnComplete));
}
void FadeCover::Fade(Type type, float duration, Callback OnComplete) {
    Fade(type, duration, defaultColor, std::move(OnComplete));
}
void FadeCover::Fade(Type type, engine::Color color, Callback OnComplete) {
    Fade(type, durationDefault, color, std::move(OnComplete));
}

void FadeCover::Fade(Type type, float duration, engine::Color color, Callback OnComplete) {
    // NaN counts as "none given" too; a default that is itself unusable leaves a cut.
    if (!(duration >= 0)) duration = durationDefault;
    if (!(duration >= 0)) duration = 0;
    FitToCamera();
    ApplySpriteColor(color);
    SetDrawableColor(type == Type::In ? colorOut : colorIn);
    SetDrawableOn(true);
    // The replaced fade's completion never runs, so its callback is dropped with it.
    GetEngine().Tweens().Kill(tweenFade);
    const engine::Color to = type == Type::In ? colorIn : colorOut;
    tweenFade = GetEngine().Tweens().Start<engine::Color>(
        *this, DrawableColor(), to,
        {.duration = duration,
         .ease = engine::Ease::SineInOut,
         .onComplete = [this, type, done = std::move(OnComplete)] { AfterFade(type, done); }},
        [this](engine::Color c) { SetDrawableColor(c); });
}

bool FadeCover::IsFading() const { return GetEngine().Tweens().IsRunning(tweenFade); }

void FadeCover::ApplySpriteColor(engine::Color color) {
    colorOut = engine::Color(color.r, color.g, color.b, 0);
    colorIn = engine::Color(color.r, color.g, color.b, 1);
}

void FadeCover::AfterFade(Type type, const Callback& OnComplete) {
    tweenFade = {};
    // Uncovered, the cover neither draws nor stands in the way.
    if (type == Type::Out) SetDrawableOn(false);
    if (OnComplete) OnComplete();
}

// ---- Transition ----------------------------------------------------------------------------

void Transition::FindDrawable() { spriteRenderer.Reset(GetComponent<engine::SpriteRenderer>()); }
bool Transition::HasDrawable() const { return bool(spriteRenderer); }

engine::Color Transition::DrawableColor() const {
    engine::SpriteRenderer* r = spriteRenderer.Get();
    return r ? r->color : engine::Color::Clear();
}

void Transition::SetDrawableColor(engine::Color color) {
    if (engine::SpriteRenderer* r = spriteRenderer.Get()) r->color = color;
}

void Transition::SetDrawableOn(bool on) {
    if (engine::SpriteRenderer* r = spriteRenderer.Get()) r->SetEnabled(on);
}

void Transition::ApplyCameraDimensions() {
    // The camera found when the cover was made may have gone since (a scene that swaps cameras);
    // the cover then fits the first one there is now.
    if (!cameraMain) cameraMain.Reset(GetEngine().FindObjectOfType<engine::Camera>());
    const engine::Camera* camera = cameraMain.Get();
    if (!camera) return;
    const float height = 2 * camera->orthographicSize;
    GetTransform().SetLocalScale({height * camera->Aspect(), height, 0});
}

// ---- TransitionCanvas ----------------------------------------------------------------------

void TransitionCanvas::FindDrawable() { image.Reset(GetComponent<engine::Image>()); }
bool TransitionCanvas::HasDrawable() const { return bool(image); }

engine::Color TransitionCanvas::DrawableColor() const {
    engine::Image* i = image.Get();
    return i ? i->color : engine::Color::Clear();
}

void TransitionCanvas::SetDrawableColor(engine::Color color) {
    if (engine::Image* i = image.Get()) i->color = color;
}

void TransitionCanvas::SetDrawableOn(bool on) {
    if (engine::Image* i = image.Get()) i->SetEnabled(on);
}

}  // namespace Halvorn::Transition
