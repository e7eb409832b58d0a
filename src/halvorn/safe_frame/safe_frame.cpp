#include "halvorn/safe_frame/safe_frame.h"

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"

#include <string>

namespace Halvorn::SafeFrame {

// ---- Strip ---------------------------------------------------------------------------------

void Strip::SetVisible(bool visible) {
    if (auto* sprite = GetComponent<engine::SpriteRenderer>()) sprite->SetEnabled(visible);
}

void Strip::SetColor(engine::Color color) {
    if (auto* sprite = GetComponent<engine::SpriteRenderer>()) sprite->color = color;
}

// ---- SafeFrame -----------------------------------------------------------------------------

void SafeFrame::Awake() { InitStrips(); }

void SafeFrame::Update() { DetectAspectChange(); }

float SafeFrame::Scale() const {
    // Nothing measured yet: content stays as designed.
    if (!(cameraDimensions.y > 0)) return 1.0f;
    return safeFrameDimensions.y / cameraDimensions.y;
}

void SafeFrame::InitStrips() {
    strip.clear();
    // The program always runs here; the editor's edit mode, where the bars stay hidden, is not ours.
    const bool visible = stripsVisiblePlay;
    for (Strip* s : GetGameObject().GetComponentsInChildren<Strip>()) {
        if (!strip.emplace(s->location, engine::Ref<Strip>(s)).second) {
            engine::Debug::LogWarning("The safe frame " + GetGameObject().Name() +
                                      " has a second strip for one side (" + s->GetGameObject().Name() +
                                      "); it is left where it is");
            continue;
        }
        s->SetColor(stripsColorPlay);
        s->SetVisible(visible);
    }
}

void SafeFrame::DetectAspectChange() {
    CompareCameraToProjectAspectRatio();
    // Without a camera, or with a ratio that is no shape, there is nothing to fit.
    if (!measured_) return;
    CalculateCameraDimensions();
    CalculateSafeFrameDimensions();
    UpdateStrips();
}

void SafeFrame::CompareCameraToProjectAspectRatio() {
    measured_ = nullptr;
    if (!cameraTarget) cameraTarget.Reset(GetEngine().FindObjectOfType<engine::Camera>());
    engine::Camera* camera = cameraTarget.Get();
    if (!camera) return;
    if (!(projectAspectRatio.x > 0 && projectAspectRatio.y > 0)) {
        if (!warnedRatio_)
            engine::Debug::LogWarning("The safe frame " + GetGameObject().Name() +
                                      " needs a project aspect ratio with both sides positive; it is left as it is");
        warnedRatio_ = true;
        return;
    }
    measured_ = camera;
    const float r = projectAspectRatio.x / projectAspectRatio.y;
    const float a = camera->Aspect();
    if (a == r) {
        aspect = Aspect::CameraEquals;
    } else if (a < r) {
        aspect = Aspect::CameraIsNarrower;
    } else {
        aspect = Aspect::CameraIsWider;
    }
}

void SafeFrame::CalculateCameraDimensions() {
    const float h = 2 * measured_->orthographicSize;
    cameraDimensions = {h * measured_->Aspect(), h};
}

void SafeFrame::CalculateSafeFrameDimensions() {
    const float w = cameraDimensions.x, h = cameraDimensions.y;
    switch (aspect) {
        case Aspect::CameraIsNarrower:
            safeFrameDimensions = {w, w / projectAspectRatio.x * projectAspectRatio.y};
            break;
        case Aspect::CameraIsWider:
            safeFrameDimensions = {h / projectAspectRatio.y * projectAspectRatio.x, h};
            break;
        case Aspect::CameraEquals:
            safeFrameDimensions = {w, h};
            break;
        case Aspect::NotDetectedYet:
            break;
    }
}

void SafeFrame::UpdateStrips() {
    const float W = safeFrameDimensions.x, H = safeFrameDimensions.y;
    const float w = cameraDimensions.x, h = cameraDimensions.y;
    const engine::Vector3 across(W, (h - H) * 0.5f, 0);
    const engine::Vector3 beside(H, (w - W) * 0.5f, 0);
    const auto place = [&](Strip::Location location, engine::Vector3 position, engine::Vector3 scale) {
        const auto found = strip.find(location);
        Strip* s = found != strip.end() ? found->second.Get() : nullptr;
        if (!s) return;
        engine::Transform& t = s->GetTransform();
        t.SetLocalPosition(position);
        t.SetLocalScale(scale);
    };
    place(Strip::Location::Top, {0, H * 0.5f, 0}, across);
    place(Strip::Location::Bottom, {0, H * -0.5f, 0}, across);
    place(Strip::Location::Left, {W * -0.5f, 0, 0}, beside);
    place(Strip::Location::Right, {W * 0.5f, 0, 0}, beside);
}

}  // namespace Halvorn::SafeFrame
