#pragma once
// The end-of-round camera move on the main camera: up to the row, then the play-again screen.
#include "engine/math.h"
#include "engine/object.h"

class CameraMovement : public engine::Component {
public:
    bool isMoving = false;
    float endingParam = 0;
    float initZoom = 0;
    float goalZoom = 0;
    engine::Vector3 initPosition{0, 0, 0};
    engine::Vector3 goalPosition{0, 0, 0};

    void MoveCameraToEndingScene(float y, float zoom);
    void Update() override;
};
