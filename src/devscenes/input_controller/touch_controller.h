#pragma once
// The on-screen controls: a stick (the handle) shown where the finger touches down, which reads
// a direction from the angle of the drag, and an action button (the trigger). Both are read
// afresh every frame from their two touch areas.
//
// Layout it expects: its object's first child holds the controls; their first child is the
// handle's TouchInput area, the second the trigger's.
#include "devscenes/input_controller/touch_input.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/render/texture.h"

#include <cstdint>
#include <map>
#include <optional>

namespace GameInputController {

// Which stick layout reads the drag.
enum class Handle : int32_t { Disabled = 0, Horizontal = 1, Vertical = 2, Cross = 3, Rosette = 4 };
enum class Trigger : int32_t { Disabled = 0, Enabled = 1 };
enum class TouchDirection : int32_t { None = 0, Left = 1, Right = 2, Up = 3, Down = 4 };
enum class TouchAction : int32_t { Press = 0, Release = 1 };

class TouchController : public engine::Component {
public:
    using Reading = void (TouchController::*)();

    Handle handle = Handle::Cross;
    Trigger trigger = Trigger::Enabled;
    TouchDirection horizontal = TouchDirection::None;
    TouchDirection vertical = TouchDirection::None;
    TouchAction action = TouchAction::Release;
    // Of both control images, in the canvas's units.
    engine::Vector2 size{200, 200};
    Color32 color{255, 255, 255, 255};
    std::optional<engine::Sprite> spriteHandleDefault;
    // Drawn pointing up; turned to the direction read.
    std::optional<engine::Sprite> spriteHandleDirection;
    std::optional<engine::Sprite> spriteTriggerPress;
    // The reading routine of each layout; Disabled has none.
    std::map<Handle, Reading> handleByType;
    engine::Ref<TouchInput> inputHandle;
    engine::Ref<TouchInput> inputTrigger;
    // The last drag angle in degrees: 0 up, 90 right, 180 down, 270 left; -1 for no drag.
    float angle = 0;

    TouchController();
    // Stick and button are held by two thumbs at once: while the controls are about, every
    // finger presses what is under it.
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

    // The angle of the drag from `origin` to `position` (screen pixels, y up), as `angle` reads.
    static float DragAngle(engine::Vector2 origin, engine::Vector2 position);
    // Runs the reading routine of `layout` on `angle`, after clearing the direction; a layout
    // without a routine reads nothing.
    void Read(Handle layout);
    // How far the direction image turns counter-clockwise for the direction read; none when
    // no direction is read (the default image shows then).
    static std::optional<float> StickRotation(TouchDirection horizontal, TouchDirection vertical);

    void HandleHorizontal();
    void HandleVertical();
    void HandleCross();
    void HandleRosette();

private:
    void SetUp(TouchInput* area, bool enabled);
    void ShowStick(TouchInput& area);
};

}  // namespace GameInputController
