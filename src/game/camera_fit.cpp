#include "game/camera_fit.h"

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/render/camera.h"
#include "engine/render/render_device.h"
#include "engine/render/renderer.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

float ScreenAspect(const engine::Engine& engine) { return float(engine.ScreenWidth()) / float(engine.ScreenHeight()); }

// Equal up to float rounding: within a millionth of the larger value, never closer than a few of
// the smallest floats, so that values near zero still compare.
bool Approximately(float a, float b) {
    const float tolerance =
        std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), std::numeric_limits<float>::denorm_min() * 8);
    return std::fabs(b - a) < tolerance;
}

bool HasUsableScreen(const engine::Engine& engine) { return engine.ScreenWidth() > 0 && engine.ScreenHeight() > 0; }

}  // namespace

// ---- CameraCrop --------------------------------------------------------------------------

void CameraCrop::Start() {
    _camera.Reset(GetComponent<engine::Camera>());
    UpdateCrop();
}

void CameraCrop::UpdateCrop() {
    engine::Camera* camera = _camera.Get();
    if (!camera) {
        engine::Debug::LogWarning("CameraCrop on " + GetGameObject().Name() + " has no camera to crop");
        return;
    }
    if (!(targetAspect.x > 0 && targetAspect.y > 0) || !HasUsableScreen(GetEngine())) {
        engine::Debug::LogWarning("CameraCrop on " + GetGameObject().Name() +
                                  " needs a positive target aspect and screen; the picture is left uncropped");
        return;
    }
    const float screen = ScreenAspect(GetEngine());
    const float target = targetAspect.x / targetAspect.y;
    if (Approximately(screen, target)) {
        camera->rect = {0, 0, 1, 1};
    } else if (screen > target) {
        const float w = target / screen;
        camera->rect = {(1 - w) * 0.5f, 0, w, 1};
    } else {
        const float h = screen / target;
        camera->rect = {0, (1 - h) * 0.5f, 1, h};
    }
}

// ---- CameraResolution ----------------------------------------------------------------------

void CameraResolution::Start() { Rescale(); }

void CameraResolution::Update() { Rescale(); }

void CameraResolution::Rescale() {
    const engine::Engine& engine = GetEngine();
    if (engine.ScreenWidth() == ScreenSizeX && engine.ScreenHeight() == ScreenSizeY) return;
    // A window minimised to nothing has no aspect; the size is kept so the next real one counts.
    if (!HasUsableScreen(engine)) return;
    const float k = ScreenAspect(engine) / (16.0f / 9.0f);
    engine::Camera* camera = GetComponent<engine::Camera>();
    if (!camera) return;
    if (k < 1) {
        camera->rect = {0, (1 - k) * 0.5f, 1, k};
    } else {
        const float w = 1 / k;
        camera->rect = {(1 - w) * 0.5f, 0, w, 1};
    }
    ScreenSizeX = engine.ScreenWidth();
    ScreenSizeY = engine.ScreenHeight();
}

// The bars are outside every camera's viewport, so nothing would ever paint them: left alone they
// would show whatever the last frame left there. Inside the editor the bars are left as they are.
void CameraResolution::OnPreRender() {
    engine::Engine& engine = GetEngine();
    if (engine.IsEditor()) return;
    engine::RenderDevice* device = engine.Render().Device();
    if (!device) return;
    // The device clears only inside its clip, which may still be another camera's viewport.
    const engine::DeviceRect whole{0, 0, device->Width(), device->Height()};
    device->SetClip(whole);
    device->Clear(whole, engine::Color(0, 0, 0, 1));
}
