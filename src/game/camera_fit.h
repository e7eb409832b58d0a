#pragma once
// Fitting the camera's picture to a fixed aspect ratio, with bars at the sides or at the top and
// bottom: once on the first frame (CameraCrop) or after every change of the screen's size
// (CameraResolution, which also paints the bars black).
#include "engine/math.h"
#include "engine/object.h"

namespace engine {
class Camera;
}

class CameraCrop : public engine::Component {
public:
    engine::Vector2 targetAspect{16, 9};  // width, height; both positive
    engine::Ref<engine::Camera> _camera;

    void Start() override;
    void UpdateCrop();
};

// Keeps the picture of its object's camera at 16:9 on every screen.
class CameraResolution : public engine::Component {
public:
    int ScreenSizeX = 0;  // the screen size last handled
    int ScreenSizeY = 0;

    void Start() override;
    void Update() override;
    void OnPreRender() override;

private:
    void Rescale();
};
