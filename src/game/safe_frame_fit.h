#pragma once
// Home's content is laid out for 16:9 at the camera's full height; on a screen of another shape
// these keep it inside the scene's safe frame, so nothing reaches under the bars.
#include "engine/object.h"

namespace Halvorn::SafeFrame {
class SafeFrame;
}

// Scales its object by the frame's Scale (x and y; depth is left alone, so the object's world
// matrix stays invertible for picks).
class SafeFrameContent : public engine::Component {
public:
    engine::Ref<Halvorn::SafeFrame::SafeFrame> safeFrame;

    void Update() override;
};

// Scales the overlay canvas of its object so that the canvas scaler's reference resolution fills
// the frame on the screen: controls placed for 16:9 sit where they would on a 16:9 screen,
// relative to the table.
class SafeFrameCanvas : public engine::Component {
public:
    engine::Ref<Halvorn::SafeFrame::SafeFrame> safeFrame;

    void Update() override;
};
