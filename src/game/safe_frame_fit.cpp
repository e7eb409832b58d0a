#include "game/safe_frame_fit.h"

#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "halvorn/safe_frame/safe_frame.h"

// Both run in Update, after the frame's own (the scene makes the frame first), so a resized
// window is followed in the same frame the frame sees it.

void SafeFrameContent::Update() {
    const Halvorn::SafeFrame::SafeFrame* frame = safeFrame.Get();
    if (!frame) return;
    const float s = frame->Scale();
    engine::Transform& t = GetTransform();
    const engine::Vector3 scale(s, s, t.LocalScale().z);
    if (t.LocalScale() != scale) t.SetLocalScale(scale);
}

void SafeFrameCanvas::Update() {
    const Halvorn::SafeFrame::SafeFrame* frame = safeFrame.Get();
    engine::CanvasScaler* scaler = GetComponent<engine::CanvasScaler>();
    if (!frame || !scaler) return;
    const engine::Camera* camera = frame->cameraTarget.Get();
    if (!camera || !(scaler->referenceResolution.y > 0)) return;
    // The frame's height on the screen, in pixels.
    const float framePixels = frame->Scale() * camera->PixelRect().height;
    if (!(framePixels > 0)) return;
    scaler->uiScaleMode = engine::CanvasScaler::ScaleMode::ConstantPixelSize;
    scaler->scaleFactor = framePixels / scaler->referenceResolution.y;
}
