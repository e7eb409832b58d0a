#pragma once
// The part of the camera's view a scene is designed for: the largest rectangle of the project's
// aspect ratio that fits the view. On a screen of another shape, four strips cover what lies
// outside it (bars above and below on narrower screens, beside it on wider ones), and content
// that must stay inside scales itself by Scale. Recomputed every frame, so a window that is
// resized or turned shows the new frame on the next one.
#include "engine/math.h"
#include "engine/object.h"

#include <map>
#include <string>

namespace engine {
class Camera;
class SpriteRenderer;
}  // namespace engine

namespace Halvorn::SafeFrame {

// One bar, a sprite one unit square with its pivot on the edge that touches the frame, reaching
// one unit along its local up; the frame scales it to the edge's length and the bar's thickness.
class Strip : public engine::Component {
public:
    enum class Location { Top = 0, Bottom = 1, Left = 2, Right = 3 };

    Location location = Location::Top;

    void SetVisible(bool visible);
    void SetColor(engine::Color color);
};

// On the frame object, which sits at the camera's centre, with the four strips among its
// descendants.
class SafeFrame : public engine::Component {
public:
    enum class Aspect { NotDetectedYet = 0, CameraEquals = 1, CameraIsWider = 2, CameraIsNarrower = 3 };

    const std::string version = "2.0";
    engine::Vector2 projectAspectRatio{16, 9};  // width, height
    // The camera to fit; without one, the first camera found is taken and kept.
    engine::Ref<engine::Camera> cameraTarget;
    engine::Color stripsColorPlay = engine::Color::Clear();
    bool stripsVisiblePlay = false;
    // Only the editor's gizmos read these.
    engine::Color gizmosColorEditor = engine::Color::Clear();
    bool gizmosVisibleEditor = false;

    // World units.
    engine::Vector2 CameraDimensions() const { return cameraDimensions; }
    engine::Vector2 SafeFrameDimensions() const { return safeFrameDimensions; }
    // What content designed for the project's ratio at the camera's full height is scaled by to
    // fit the frame.
    float Scale() const;
    // The latest comparison of the camera with the project's ratio.
    Aspect CurrentAspect() const { return aspect; }

protected:
    void Awake() override;
    // The first frame included.
    void Update() override;

private:
    void InitStrips();
    void DetectAspectChange();
    void CompareCameraToProjectAspectRatio();
    void CalculateCameraDimensions();
    void CalculateSafeFrameDimensions();
    void UpdateStrips();

    engine::Vector2 cameraDimensions{0, 0};
    engine::Vector2 safeFrameDimensions{0, 0};
    std::map<Strip::Location, engine::Ref<Strip>> strip;
    Aspect aspect = Aspect::NotDetectedYet;
    // The camera of this frame's comparison; none while there is no camera to fit.
    engine::Camera* measured_ = nullptr;
    bool warnedRatio_ = false;
};

}  // namespace Halvorn::SafeFrame
