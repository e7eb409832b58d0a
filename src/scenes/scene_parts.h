#pragma once
// Building blocks the scenes are authored from. Each takes what it builds into (a scene or a
// parent) and an option struct, so a scene reads as a list of objects with their values:
//   MakeLabel(canvas, {.name = "Score", .anchor = {0.5f, 1.0f}, .fontSize = 40});
// Fields left out keep the defaults written here.
#include "engine/math.h"
#include "engine/object.h"

#include <string>

namespace engine {
class Camera;
class Canvas;
class Text;
class Button;
class SpriteRenderer;
}  // namespace engine
namespace Halvorn::SafeFrame {
class SafeFrame;
}
namespace Halvorn::Transition {
class TransitionCanvas;
}

namespace Scenes {

// The overlay canvases are laid out for this screen and scaled to the real one.
constexpr float kReferenceWidth = 1280;
constexpr float kReferenceHeight = 720;
// Half the height of the main camera's view, in world units.
constexpr float kCameraSize = 5.0f;
// The green of the table cloth, behind everything.
inline const engine::Color kTableGreen = engine::Color::FromHex(0x16574B);
// The warm white of the labels on the table.
inline const engine::Color kLabelCream = engine::Color::FromHex(0xFFF6E0);

struct ObjectOptions {
    std::string name{};
    std::string tag{};
    engine::Vector3 position{0, 0, 0};  // local to the parent
    engine::Vector3 rotation{0, 0, 0};  // local Euler angles, degrees
    engine::Vector3 scale{1, 1, 1};
    bool active = true;
};
engine::GameObject& MakeObject(engine::Into where, const ObjectOptions& options);

struct CameraOptions {
    engine::Color background = kTableGreen;
    float size = kCameraSize;  // half the view's height, world units
    // Keep the picture at 16:9 with black bars on other screens; a scene with a safe frame sees
    // the whole screen and bars it itself.
    bool cropToSixteenByNine = true;
};
// "Main Camera", tagged as the main camera, with the soft vignette every scene has.
engine::Camera& MakeMainCamera(engine::Scene& scene, const CameraOptions& options = {});

// The green cloth, filling a 16:9 view of the main camera.
engine::SpriteRenderer& MakeTableCloth(engine::Into where);
// The table the game scene is laid on: the main camera with the green cloth riding along with it.
void MakeTable(engine::Scene& scene);

struct SpriteOptions {
    std::string name{};
    std::string picture{};              // asset name of a PNG
    engine::Vector3 position{0, 0, 0};  // local; z orders nothing, sortingOrder does
    engine::Vector2 size{1, 1};         // world units
    int sortingOrder = 0;
};
engine::SpriteRenderer& MakeSprite(engine::Into where, const SpriteOptions& options);

struct CanvasOptions {
    std::string name{};
    int sortingOrder = 0;  // higher draws over lower
};
// A screen-space canvas laid out in reference pixels and scaled to the screen.
engine::Canvas& MakeOverlayCanvas(engine::Into where, const CanvasOptions& options);

// Where a control sits on its canvas: `anchor` (0..1 of the parent, also the pivot), `offset`
// from it and `size`, in reference pixels.
struct LabelOptions {
    std::string name{};
    std::string text{};
    engine::Vector2 anchor{0.5f, 0.5f};
    engine::Vector2 offset{0, 0};
    engine::Vector2 size{400, 60};
    int fontSize = 30;  // shrinks to fit down to half this size
    engine::Color color = kLabelCream;
};
engine::Text& MakeLabel(engine::Into parent, const LabelOptions& options);

struct ButtonOptions {
    std::string name{};
    std::string picture{};
    engine::Vector2 anchor{0.5f, 0.5f};
    engine::Vector2 offset{0, 0};
    engine::Vector2 size{120, 120};
    // Played by the button's own audio source on every click; empty for a silent button.
    std::string clickSound = "sfx/button_click";
};
engine::Button& MakeButton(engine::Into parent, const ButtonOptions& options);
// A button that carries a word: the word is drawn in the colour that reads on the button's
// face, and both follow the high-contrast choice of the comfort settings.
void KeepButtonLook(engine::Button& button, engine::Text& word);

// The fade overlay: clear until its animator plays the state that covers the screen.
engine::GameObject& MakeTransitionOverlay(engine::Scene& scene);

struct FadeCoverOptions {
    engine::Color color = kTableGreen;  // the colour scenes are left in and come out of
    float duration = 0.5f;              // seconds
    // Lifted on the scene's first frame by the cover itself; off where a component of the scene
    // lifts it (and wants to hear when it has).
    bool liftOnStart = true;
};
// The scene's cover: an overlay canvas whose image starts opaque and is lifted on the scene's
// first frame. It never takes presses, so a player may act while the scene comes out of it.
Halvorn::Transition::TransitionCanvas& MakeSceneCover(engine::Scene& scene, const FadeCoverOptions& options = {});

struct SafeFrameOptions {
    engine::Color stripsColor = engine::Color::Black();
    bool stripsVisible = true;
    int sortingOrder = 100;  // of the strips, over the content
};
// The safe frame at the main camera's centre, with its four strips.
Halvorn::SafeFrame::SafeFrame& MakeSafeFrame(engine::Scene& scene, const SafeFrameOptions& options = {});

}  // namespace Scenes
