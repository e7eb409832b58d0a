#pragma once
// Overlay canvases lay out over the whole screen, but a camera that keeps its picture at 16:9
// leaves black bars on screens of other shapes. Controls placed from the screen's edges would sit
// in the bars; placed inside this area, they keep to the picture, at the picture's scale.
#include "engine/object.h"

// On an object with a RectTransform right under an overlay canvas: every frame, stretches it over
// the main camera's viewport and scales the canvas so that its reference resolution fills the
// picture, so what it holds sits on the table as it does on a 16:9 screen. The scene makes it
// after the camera, whose own fitting runs first in a frame.
class PictureArea : public engine::Component {
public:
    void Update() override;
};

// For what lasts across scenes and so cannot follow one scene's camera or safe frame: every frame,
// stretches its object (with a RectTransform, right under an overlay canvas) over the largest
// 16:9 rectangle in the middle of the screen, which is where both the cropped game picture and
// home's safe frame lie, and scales the canvas so that its reference resolution fills it.
class SixteenByNineArea : public engine::Component {
public:
    void Update() override;
};
