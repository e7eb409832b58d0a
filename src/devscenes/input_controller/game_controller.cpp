#include "devscenes/input_controller/game_controller.h"

#include "devscenes/input_controller/touch_controller.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "halvorn/core/app_platform.h"

namespace GameInputController {
using engine::Key;

void GameController::Awake() {
    touchController.Reset(GetComponent<TouchController>());
    // A web page is played with the keys; the on-screen controls would only cover the game.
    if (Halvorn::Core::AppPlatform::WebGLPlatform())
        if (engine::Transform* controls = GetTransform().GetChild(0)) controls->GetGameObject().SetActive(false);
}

void GameController::Update() {
    if (!active) {
        horizontal = Direction::None;
        vertical = Direction::None;
        action = Action::Release;
        return;
    }
    const engine::InputState& input = GetEngine().Input();
    const TouchController* touch = touchController.Get();
    const TouchDirection touchH = touch ? touch->horizontal : TouchDirection::None;
    const TouchDirection touchV = touch ? touch->vertical : TouchDirection::None;
    const bool touchPress = touch && touch->action == TouchAction::Press;

    // Left wins over right and up over down when both are asked for.
    if (input.GetKey(Key::LeftArrow) || touchH == TouchDirection::Left)
        horizontal = Direction::Left;
    else if (input.GetKey(Key::RightArrow) || touchH == TouchDirection::Right)
        horizontal = Direction::Right;
    else
        horizontal = Direction::None;

    if (input.GetKey(Key::UpArrow) || touchV == TouchDirection::Up)
        vertical = Direction::Up;
    else if (input.GetKey(Key::DownArrow) || touchV == TouchDirection::Down)
        vertical = Direction::Down;
    else
        vertical = Direction::None;

    // The space bar counts in the frame it goes down; the up arrow (when it doubles as the
    // action) and the on-screen button count for as long as they are held.
    const bool pressed = input.GetKeyDown(Key::Space) || (spaceAndUp && input.GetKey(Key::UpArrow)) || touchPress;
    action = pressed ? Action::Press : Action::Release;
}

}  // namespace GameInputController
