#pragma once
// The behaviour of the controller scene, where the touch controller kit is tried by hand: a
// figure steered by the kit, the buttons that switch the stick's layout, a line telling what
// the kit reads, and the tutorials played on request.
#include "devscenes/input_controller/how_to.h"
#include "devscenes/input_controller/touch_controller.h"
#include "engine/engine.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/routine.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {
class Button;
class Image;
class SpriteRenderer;
class Text;
}  // namespace engine
namespace GameInputController {
class GameController;
}

// Walks in the four directions (and between them) and hops on the action; past the pond's
// edge it swims, more slowly, in its swim ring.
class ControllerFigure : public engine::Component {
public:
    engine::Ref<GameInputController::GameController> controller;
    // The drawing, lifted off the ground during a hop while the figure's own spot stays put.
    engine::Ref<engine::SpriteRenderer> body;
    std::optional<engine::Sprite> walking;
    std::optional<engine::Sprite> swimming;
    float speed = 3.5f;  // world units a second
    float swimSpeed = 2.2f;
    float waterFrom = 3.0f;  // world x of the pond's edge
    // Where the figure may go, in world units.
    engine::Rect bounds{-7.5f, -4.0f, 15.0f, 7.0f};
    float hopHeight = 0.9f;
    float hopSeconds = 0.45f;

    void Update() override;
    bool Hopping() const { return hopping_; }
    bool InWater() const { return GetTransform().Position().x > waterFrom; }

private:
    engine::Routine Hop();
    bool hopping_ = false;
};

class ControllerDemo : public engine::Component {
public:
    engine::Ref<GameInputController::GameController> controller;
    engine::Ref<GameInputController::TouchController> touchController;
    engine::Ref<engine::Text> status;
    // Its first swim brings the water tutorial.
    engine::Ref<ControllerFigure> figure;
    // The layout buttons, each with the layout it picks; the picked one is lit.
    struct LayoutButton {
        engine::Ref<engine::Button> button;
        GameInputController::Handle layout = GameInputController::Handle::Cross;
    };
    std::vector<LayoutButton> layoutButtons;
    // The tutorial buttons; the touch ones are hidden where there are no on-screen controls.
    struct TutorialButton {
        engine::Ref<engine::Button> button;
        GameInputController::HowTo::Scene scene = GameInputController::HowTo::Scene::Overland;
        bool mobile = false;
    };
    std::vector<TutorialButton> tutorialButtons;
    // Builds a tutorial overlay (an object with a HowTo and its animator).
    engine::Template howToTemplate;
    // Played when the scene opens.
    GameInputController::HowTo::Scene firstTutorial = GameInputController::HowTo::Scene::Overland;

    engine::Color litColor = engine::Color::FromHex(0xFFC93C);
    engine::Color unlitColor = engine::Color::FromHex(0xCDBDF0);  // light, so the navy words read

    void Awake() override;
    void Start() override;
    void Update() override;

    // Locks the controller and plays a tutorial that releases it at its end; false (and
    // nothing happens) while another tutorial is playing.
    bool PlayTutorial(GameInputController::HowTo::Scene scene, bool mobile);
    void PickLayout(GameInputController::Handle layout);
    // The line the status label shows for the controller's current state.
    std::string StatusLine() const;

private:
    void LightButtons();
    engine::Ref<engine::GameObject> tutorial_;
    bool waterTaught_ = false;
};
