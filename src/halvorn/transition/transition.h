#pragma once
// Covers that hide a scene change: a plain colour that comes up over the scene (In) before it is
// left, and gives way to it (Out) once the next one has started. Transition colours a sprite in the
// world, sized to the camera's view; TransitionCanvas colours an image on a full-screen overlay
// canvas, which also covers the controls. Both time their fades alike.
#include "engine/math.h"
#include "engine/object.h"
#include "engine/tween.h"

#include <functional>
#include <string>

namespace engine {
class Camera;
class Image;
class SpriteRenderer;
}  // namespace engine

namespace Halvorn::Transition {

// What both covers share; a scene uses one of the two below.
class FadeCover : public engine::Component {
public:
    enum class Type { In = 0, Out = 1 };
    // Called once, in the frame the fade has finished; never for a fade replaced by a newer one.
    using Callback = std::function<void()>;

    const std::string version = "2.0";
    // Used when a fade is given no duration or a negative one; exactly 0 stands.
    float durationDefault = 1.0f;
    // Used when a fade is given no colour. Only red, green and blue count, here and in every
    // colour given to a fade: the cover always runs between transparent and opaque.
    engine::Color defaultColor = engine::Color::Black();

    void Fade(Type type);
    void Fade(Type type, float duration);
    void Fade(Type type, engine::Color color);
    void Fade(Type type, float duration, engine::Color color);
    void Fade(Type type, Callback OnComplete);
    void Fade(Type type, float duration, Callback OnComplete);
    void Fade(Type type, engine::Color color, Callback OnComplete);
    void Fade(Type type, float duration, engine::Color color, Callback OnComplete);

    // Whether a fade is under way.
    bool IsFading() const;

protected:
    void Awake() override;

    // The drawable that is coloured, and the camera, as found when the cover was created.
    virtual void FindDrawable() = 0;
    virtual bool HasDrawable() const = 0;
    virtual engine::Color DrawableColor() const = 0;
    virtual void SetDrawableColor(engine::Color color) = 0;
    virtual void SetDrawableOn(bool on) = 0;
    // Sizing before each fade; the canvas's layout sizes its image by itself.
    virtual void FitToCamera() {}

    engine::Ref<engine::Camera> cameraMain;

private:
    void ApplySpriteColor(engine::Color color);
    void AfterFade(Type type, const Callback& OnComplete);

    engine::TweenHandle tweenFade;
    engine::Color colorIn = engine::Color::Black();
    engine::Color colorOut = engine::Color::Clear();
};

// A sprite one unit square on the cover object, scaled to the camera's whole view.
class Transition : public FadeCover {
protected:
    void FindDrawable() override;
    bool HasDrawable() const override;
    engine::Color DrawableColor() const override;
    void SetDrawableColor(engine::Color color) override;
    void SetDrawableOn(bool on) override;
    void FitToCamera() override { ApplyCameraDimensions(); }

private:
    void ApplyCameraDimensions();

    engine::Ref<engine::SpriteRenderer> spriteRenderer;
};

// An image on the cover object, which the canvas stretches over the whole screen.
class TransitionCanvas : public FadeCover {
protected:
    void FindDrawable() override;
    bool HasDrawable() const override;
    engine::Color DrawableColor() const override;
    void SetDrawableColor(engine::Color color) override;
    void SetDrawableOn(bool on) override;

private:
    engine::Ref<engine::Image> image;
};

}  // namespace Halvorn::Transition
