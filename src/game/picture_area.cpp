#include "game/picture_area.h"

#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

#include <algorithm>

void PictureArea::Update() {
    engine::RectTransform* area = GetComponent<engine::RectTransform>();
    const engine::Camera* camera = engine::Camera::Main();
    if (!area || !camera) return;
    // The viewport as the renderer uses it: clamped to the screen.
    const engine::Rect& r = camera->rect;
    const float x0 = std::clamp(r.x, 0.0f, 1.0f), y0 = std::clamp(r.y, 0.0f, 1.0f);
    const float x1 = std::clamp(r.x + r.width, x0, 1.0f), y1 = std::clamp(r.y + r.height, y0, 1.0f);
    area->anchorMin = {x0, y0};
    area->anchorMax = {x1, y1};
    area->sizeDelta = {0, 0};
    area->anchoredPosition = {0, 0};

    const engine::Transform* parent = GetTransform().Parent();
    engine::CanvasScaler* scaler = parent ? parent->GetGameObject().GetComponent<engine::CanvasScaler>() : nullptr;
    const float pictureHeight = camera->PixelRect().height;
    if (!scaler || !(scaler->referenceResolution.y > 0) || !(pictureHeight > 0)) return;
    scaler->uiScaleMode = engine::CanvasScaler::ScaleMode::ConstantPixelSize;
    scaler->scaleFactor = pictureHeight / scaler->referenceResolution.y;
}

void SixteenByNineArea::Update() {
    engine::RectTransform* area = GetComponent<engine::RectTransform>();
    const float screenWidth = float(GetEngine().ScreenWidth()), screenHeight = float(GetEngine().ScreenHeight());
    if (!area || !(screenWidth > 0) || !(screenHeight > 0)) return;
    const float width = std::min(screenWidth, screenHeight * 16.0f / 9.0f);
    const float height = width * 9.0f / 16.0f;
    const float marginX = (screenWidth - width) / 2 / screenWidth, marginY = (screenHeight - height) / 2 / screenHeight;
    area->anchorMin = {marginX, marginY};
    area->anchorMax = {1 - marginX, 1 - marginY};
    area->sizeDelta = {0, 0};
    area->anchoredPosition = {0, 0};

    const engine::Transform* parent = GetTransform().Parent();
    engine::CanvasScaler* scaler = parent ? parent->GetGameObject().GetComponent<engine::CanvasScaler>() : nullptr;
    if (!scaler || !(scaler->referenceResolution.y > 0)) return;
    scaler->uiScaleMode = engine::CanvasScaler::ScaleMode::ConstantPixelSize;
    scaler->scaleFactor = height / scaler->referenceResolution.y;
}
