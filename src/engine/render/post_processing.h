#pragma once
#include "engine/object.h"

namespace engine {

// The camera's post-processing stage. Switched on and off through the component's enabled
// flag; while on, the camera's picture gets the effect pass after its content is drawn.
class PostProcessing : public Component {
public:
    float vignette = 0.45f;  // darkening strength at the corners, 0..1
    float warmth = 0.08f;    // warm colour grade, 0..1
};

}  // namespace engine
