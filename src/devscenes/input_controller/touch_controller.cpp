#include "devscenes/input_controller/touch_controller.h"

#include "engine/engine.h"
#include "engine/pointer_dispatch.h"

#include <cmath>

namespace GameInputController {
using namespace engine;

TouchController::TouchController() {
    handleByType = {
        {Handle::Horizontal, &TouchController::HandleHorizontal},
        {Handle::Vertical, &TouchController::HandleVertical},
        {Handle::Cross, &TouchController::HandleCross},
        {Handle::Rosette, &TouchController::HandleRosette},
    };
}

void TouchController::OnEnable() { GetEngine().Pointer().SetMultiTouch(true); }

void TouchController::OnDisable() { GetEngine().Pointer().SetMultiTouch(false); }

void TouchController::Start() {
    Transform* controls = GetTransform().GetChild(0);
    Transform* handleArea = controls ? controls->GetChild(0) : nullptr;
    Transform* triggerArea = controls ? controls->GetChild(1) : nullptr;
    inputHandle.Reset(handleArea ? handleArea->GetGameObject().GetComponent<TouchInput>() : nullptr);
    inputTrigger.Reset(triggerArea ? triggerArea->GetGameObject().GetComponent<TouchInput>() : nullptr);
    SetUp(inputHandle.Get(), handle != Handle::Disabled);
    SetUp(inputTrigger.Get(), trigger != Trigger::Disabled);
}

void TouchController::SetUp(TouchInput* area, bool enabled) {
    if (!area) return;
    if (enabled) {
        area->SetScaleAndAlpha(size, color);
        area->Hide();
    } else {
        // Switched off, the area takes no press, so it never becomes active.
        area->GetGameObject().SetActive(false);
    }
}

void TouchController::Update() {
    horizontal = TouchDirection::None;
    vertical = TouchDirection::None;
    action = TouchAction::Release;

    if (TouchInput* area = inputHandle.Get(); area && area->active) {
        angle = DragAngle(area->origin, area->position);
        Read(handle);
        ShowStick(*area);
    } else if (area) {
        area->Hide();
    }

    if (TouchInput* area = inputTrigger.Get(); area && area->active) {
        action = TouchAction::Press;
        if (spriteTriggerPress) area->Show(*spriteTriggerPress);
    } else if (area) {
        area->Hide();
    }
}

float TouchController::DragAngle(Vector2 origin, Vector2 position) {
    const Vector2 d = position - origin;
    // A touch that has not moved points nowhere; -1 lies outside every layout's sectors.
    if (d.x * d.x + d.y * d.y < 1e-10f) return -1;
    float degrees = std::atan2(d.x, d.y) * 57.29578f;
    if (degrees < 0) degrees += 360;
    // A drag a hair left of straight up comes out as -1e-8 and rounds to 360 when turned over.
    if (degrees >= 360) degrees -= 360;
    return degrees;
}

void TouchController::Read(Handle layout) {
    horizontal = TouchDirection::None;
    vertical = TouchDirection::None;
    if (auto it = handleByType.find(layout); it != handleByType.end()) (this->*(it->second))();
}

// The sectors are open at their edges: a drag exactly along a boundary belongs to neither side.

void TouchController::HandleHorizontal() {
    const float a = angle;
    if (a > 0 && a < 180) horizontal = TouchDirection::Right;
    if (a > 180 && a < 360) horizontal = TouchDirection::Left;
}

void TouchController::HandleVertical() {
    const float a = angle;
    if ((a > 270 && a <= 360) || (a >= 0 && a < 90)) vertical = TouchDirection::Up;
    if (a > 90 && a < 270) vertical = TouchDirection::Down;
}

void TouchController::HandleCross() {
    const float a = angle;
    if ((a > 315 && a <= 360) || (a >= 0 && a < 45)) vertical = TouchDirection::Up;
    if (a > 135 && a < 225) vertical = TouchDirection::Down;
    if (a > 45 && a < 135) horizontal = TouchDirection::Right;
    if (a > 225 && a < 315) horizontal = TouchDirection::Left;
}

void TouchController::HandleRosette() {
    const float a = angle;
    if ((a > 337.5f && a <= 360) || (a >= 0 && a < 22.5f)) vertical = TouchDirection::Up;
    if (a > 157.5f && a < 202.5f) vertical = TouchDirection::Down;
    if (a > 67.5f && a < 112.5f) horizontal = TouchDirection::Right;
    if (a > 247.5f && a < 292.5f) horizontal = TouchDirection::Left;
    if (a > 22.5f && a < 67.5f) {
        vertical = TouchDirection::Up;
        horizontal = TouchDirection::Right;
    }
    if (a > 112.5f && a < 157.5f) {
        vertical = TouchDirection::Down;
        horizontal = TouchDirection::Right;
    }
    if (a > 202.5f && a < 247.5f) {
        vertical = TouchDirection::Down;
        horizontal = TouchDirection::Left;
    }
    if (a > 292.5f && a < 337.5f) {
        vertical = TouchDirection::Up;
        horizontal = TouchDirection::Left;
    }
}

std::optional<float> TouchController::StickRotation(TouchDirection h, TouchDirection v) {
    using D = TouchDirection;
    const bool up = v == D::Up, down = v == D::Down, left = h == D::Left, right = h == D::Right;
    if (up && left) return 45.0f;
    if (down && left) return 135.0f;
    if (down && right) return 225.0f;
    if (up && right) return 315.0f;
    if (up) return 0.0f;
    if (left) return 90.0f;
    if (down) return 180.0f;
    if (right) return 270.0f;
    return std::nullopt;
}

void TouchController::ShowStick(TouchInput& area) {
    if (const std::optional<float> turn = StickRotation(horizontal, vertical)) {
        if (spriteHandleDirection) area.Show(*spriteHandleDirection, *turn);
    } else if (spriteHandleDefault) {
        area.Show(*spriteHandleDefault);
    }
}

}  // namespace GameInputController
