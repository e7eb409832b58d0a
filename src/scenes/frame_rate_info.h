#pragma once
#include "engine/scene.h"

namespace Scenes {

// In a developer run (--editor) only: the current frame rate in a small label in the top-left
// corner, over everything else.
void MakeFrameRateInfo(engine::Scene& scene);

}  // namespace Scenes
