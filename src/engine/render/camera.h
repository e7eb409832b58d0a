#pragma once
#include "engine/math.h"
#include "engine/object.h"

#include <vector>

namespace engine {

class PostProcessing;

// An orthographic camera looking along +z from its object's position; its picture fills the
// viewport rectangle (fractions of the screen, origin bottom-left).
class Camera : public Component {
public:
    enum class ClearFlags { SolidColor, DepthOnly, Nothing };

    Camera();
    ~Camera() override;

    float orthographicSize = 5.0f;  // half the view's height in world units
    Rect rect{0, 0, 1, 1};
    float depth = 0;  // cameras draw in rising depth
    ClearFlags clearFlags = ClearFlags::SolidColor;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    float nearClip = 0.3f;
    float farClip = 1000.0f;

    // The running engine's enabled camera on an object tagged "MainCamera", or null.
    static Camera* Main();
    // The running engine's cameras, in creation order.
    static std::vector<Camera*> All();
    // The active cameras of `engine` in the order they draw: rising depth, equal depths in the
    // order they were made.
    static std::vector<Camera*> InDrawingOrder(const Engine& engine);
    // The cameras whose picture shows at a screen point, topmost first: every camera drawing
    // there, down to the first that clears its viewport with a solid colour, which hides the
    // ones below it. Pointer picks walk these, so they find what the renderer drew on top.
    static std::vector<Camera*> SeenAt(const Engine& engine, Vector2 screenPos);

    Rect PixelRect() const;  // the viewport in screen pixels
    float Aspect() const;    // viewport width / height
    // Screen pixels (origin bottom-left; z = distance in front of the camera) to world and back.
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    PostProcessing* GetPostProcessing() const;

private:
    Vector3 ViewportToWorldFromScreen(Vector2 viewport, float z) const;
};

}  // namespace engine
