#include "devscenes/controller_demo.h"

#include "devscenes/input_controller/game_controller.h"
#include "engine/render/sprite_renderer.h"
#include "engine/time.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "engine/waits/frames.h"
#include "halvorn/core/app_platform.h"

#include <algorithm>
#include <cmath>

using GameInputController::GameController;
using GameInputController::Handle;
using GameInputController::HowTo;

void ControllerFigure::Update() {
    GameController* input = controller.Get();
    if (!input) return;
    engine::Vector2 step{0, 0};
    if (input->horizontal == GameController::Direction::Left) step.x = -1;
    if (input->horizontal == GameController::Direction::Right) step.x = 1;
    if (input->vertical == GameController::Direction::Up) step.y = 1;
    if (input->vertical == GameController::Direction::Down) step.y = -1;
    // Between two directions the figure goes no faster than along one.
    if (step.x != 0 && step.y != 0) step *= 0.70710678f;
    engine::Transform& t = GetTransform();
    const float pace = InWater() ? swimSpeed : speed;
    engine::Vector3 p = t.Position() + engine::Vector3(step * (pace * engine::Time::DeltaTime()), 0);
    p.x = std::clamp(p.x, bounds.x, bounds.x + bounds.width);
    p.y = std::clamp(p.y, bounds.y, bounds.y + bounds.height);
    t.SetPosition(p);
    if (engine::SpriteRenderer* drawing = body.Get()) {
        if (step.x != 0) drawing->flipX = step.x < 0;
        const std::optional<engine::Sprite>& look = InWater() ? swimming : walking;
        if (look) drawing->sprite = look;
    }
    if (input->action == GameController::Action::Press && !hopping_) StartRoutine(Hop());
}

engine::Routine ControllerFigure::Hop() {
    hopping_ = true;
    float elapsed = 0;
    while (elapsed < hopSeconds) {
        co_await engine::NextFrame();
        elapsed += engine::Time::DeltaTime();
        const float s = std::min(elapsed / hopSeconds, 1.0f);
        if (engine::SpriteRenderer* drawing = body.Get()) {
            engine::Transform& bt = drawing->GetTransform();
            const engine::Vector3 local = bt.LocalPosition();
            bt.SetLocalPosition({local.x, 4 * hopHeight * s * (1 - s), local.z});
        }
    }
    hopping_ = false;
}

void ControllerDemo::Awake() {
    for (const LayoutButton& entry : layoutButtons) {
        if (engine::Button* button = entry.button.Get()) {
            const Handle layout = entry.layout;
            button->onClick.AddListener(this, [this, layout] { PickLayout(layout); });
        }
    }
    // Without on-screen controls a touch tutorial would teach what cannot be done.
    const bool touchControls = !Halvorn::Core::AppPlatform::WebGLPlatform();
    for (const TutorialButton& entry : tutorialButtons) {
        engine::Button* button = entry.button.Get();
        if (!button) continue;
        if (entry.mobile && !touchControls) {
            button->GetGameObject().SetActive(false);
            continue;
        }
        const HowTo::Scene scene = entry.scene;
        const bool mobile = entry.mobile;
        button->onClick.AddListener(this, [this, scene, mobile] { PlayTutorial(scene, mobile); });
    }
}

void ControllerDemo::Start() {
    LightButtons();
    // A phone gets the touch tutorial first; elsewhere the keys are at hand.
    PlayTutorial(firstTutorial, Halvorn::Core::AppPlatform::MobilePlatform());
}

void ControllerDemo::Update() {
    if (engine::Text* label = status.Get()) label->text = StatusLine();
    const GameController* input = controller.Get();
    if (!waterTaught_ && figure && figure->InWater() && input && input->active) {
        waterTaught_ = PlayTutorial(HowTo::Scene::Water, Halvorn::Core::AppPlatform::MobilePlatform());
    }
}

bool ControllerDemo::PlayTutorial(HowTo::Scene scene, bool mobile) {
    // The overlay that has just ended stays until the frame's end; it no longer counts.
    if ((tutorial_ && !tutorial_->IsDestroyed()) || !howToTemplate) return false;
    if (GameController* input = controller.Get()) input->active = false;
    engine::GameObject& overlay = GetEngine().Instantiate(howToTemplate);
    tutorial_.Reset(&overlay);
    if (HowTo* howTo = overlay.GetComponent<HowTo>()) {
        howTo->scene = scene;
        howTo->PlayScene(mobile);
    } else if (GameController* input = controller.Get()) {
        input->active = true;
    }
    return true;
}

void ControllerDemo::PickLayout(Handle layout) {
    if (GameInputController::TouchController* touch = touchController.Get()) touch->handle = layout;
    LightButtons();
}

void ControllerDemo::LightButtons() {
    const GameInputController::TouchController* touch = touchController.Get();
    for (const LayoutButton& entry : layoutButtons) {
        engine::Button* button = entry.button.Get();
        if (!button) continue;
        if (auto* image = button->GetGameObject().GetComponent<engine::Image>())
            image->color = touch && touch->handle == entry.layout ? litColor : unlitColor;
    }
}

namespace {
const char* LayoutName(Handle layout) {
    switch (layout) {
        case Handle::Disabled:
            return "vypnuto";
        case Handle::Horizontal:
            return "vodorovně";
        case Handle::Vertical:
            return "svisle";
        case Handle::Cross:
            return "kříž";
        case Handle::Rosette:
            return "růžice";
    }
    return "";
}
const char* DirectionName(GameController::Direction direction) {
    switch (direction) {
        case GameController::Direction::None:
            return "";
        case GameController::Direction::Left:
            return "vlevo";
        case GameController::Direction::Right:
            return "vpravo";
        case GameController::Direction::Up:
            return "nahoru";
        case GameController::Direction::Down:
            return "dolů";
    }
    return "";
}
}  // namespace

std::string ControllerDemo::StatusLine() const {
    const GameController* input = controller.Get();
    const GameInputController::TouchController* touch = touchController.Get();
    std::string line = std::string("Páčka: ") + LayoutName(touch ? touch->handle : Handle::Disabled);
    if (!input || !input->active) return line + "   Ovládání čeká na konec návodu";
    std::string direction = DirectionName(input->horizontal);
    const std::string vertical = DirectionName(input->vertical);
    if (!vertical.empty()) direction += (direction.empty() ? "" : " a ") + vertical;
    line += "   Směr: " + (direction.empty() ? std::string("žádný") : direction);
    line += std::string("   Akce: ") + (input->action == GameController::Action::Press ? "skok" : "nic");
    if (touch && touch->inputHandle && touch->inputHandle->active && touch->angle >= 0)
        line += "   Úhel: " + std::to_string(int(std::lround(touch->angle))) + "°";
    return line;
}
