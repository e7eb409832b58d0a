#include "engine/render/camera.h"

#include "engine/engine.h"
#include "engine/render/post_processing.h"
#include "engine/render/renderer.h"

#include <algorithm>

namespace engine {
Camera::Camera() { GetEngine().Render().Cameras().Add(*this); }
Camera::~Camera() { GetEngine().Render().Cameras().Remove(*this); }

std::vector<Camera*> Camera::All() {
    Engine* engine = Engine::CurrentOrNull();
    return engine ? engine->Render().Cameras().Snapshot() : std::vector<Camera*>{};
}

std::vector<Camera*> Camera::InDrawingOrder(const Engine& engine) {
    std::vector<Camera*> out;
    for (Camera* c : engine.Render().Cameras().Raw())
        if (c && c->IsActiveAndEnabled()) out.push_back(c);
    std::stable_sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return out;
}

std::vector<Camera*> Camera::SeenAt(const Engine& engine, Vector2 screenPos) {
    std::vector<Camera*> out;
    std::vector<Camera*> all = InDrawingOrder(engine);
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        Camera* c = *it;
        const Rect r = c->PixelRect();
        // A camera with no picture neither draws nor clears.
        if (r.width <= 0 || r.height <= 0 || !(c->orthographicSize > 0) || !r.Contains(screenPos)) continue;
        out.push_back(c);
        if (c->clearFlags == ClearFlags::SolidColor) break;
    }
    return out;
}

Camera* Camera::Main() {
    Engine* engine = Engine::CurrentOrNull();
    if (!engine) return nullptr;
    for (Camera* c : engine->Render().Cameras().Raw())
        if (c && c->IsActiveAndEnabled() && c->GetGameObject().Tag() == "MainCamera") return c;
    return nullptr;
}

Rect Camera::PixelRect() const {
    const Engine& e = GetEngine();
    const float w = float(e.ScreenWidth()), h = float(e.ScreenHeight());
    const float x0 = std::clamp(rect.x, 0.0f, 1.0f), y0 = std::clamp(rect.y, 0.0f, 1.0f);
    const float x1 = std::clamp(rect.x + rect.width, 0.0f, 1.0f), y1 = std::clamp(rect.y + rect.height, 0.0f, 1.0f);
    return {x0 * w, y0 * h, std::max(0.0f, x1 - x0) * w, std::max(0.0f, y1 - y0) * h};
}

float Camera::Aspect() const {
    const Rect r = PixelRect();
    return r.height > 0 ? r.width / r.height : 1.0f;
}

Vector3 Camera::ViewportToWorldFromScreen(Vector2 viewport, float z) const {
    const float halfH = orthographicSize;
    const float halfW = orthographicSize * Aspect();
    const Vector3 local((viewport.x - 0.5f) * 2.0f * halfW, (viewport.y - 0.5f) * 2.0f * halfH, z);
    const Transform& t = GetTransform();
    return t.Position() + t.Rotation() * local;
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    const Rect r = PixelRect();
    const Vector2 vp(r.width > 0 ? (screen.x - r.x) / r.width : 0.5f,
                     r.height > 0 ? (screen.y - r.y) / r.height : 0.5f);
    return ViewportToWorldFromScreen(vp, screen.z);
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    return ViewportToWorldFromScreen({viewport.x, viewport.y}, viewport.z);
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    const Transform& t = GetTransform();
    const Vector3 local = glm::inverse(t.Rotation()) * (world - t.Position());
    const float halfH = orthographicSize;
    const float halfW = orthographicSize * Aspect();
    const Rect r = PixelRect();
    const float vx = halfW > 0 ? local.x / (2.0f * halfW) + 0.5f : 0.5f;
    const float vy = halfH > 0 ? local.y / (2.0f * halfH) + 0.5f : 0.5f;
    return {r.x + vx * r.width, r.y + vy * r.height, local.z};
}

PostProcessing* Camera::GetPostProcessing() const { return GetComponent<PostProcessing>(); }

}  // namespace engine
