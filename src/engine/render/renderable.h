#pragma once
#include "engine/object.h"
#include "engine/render/draw_list.h"

namespace engine {

// A component that draws. World items are drawn by every camera that sees them; overlay items
// (screen-space canvases) are drawn once, after all cameras, in screen pixels.
class Renderable : public Component {
public:
    virtual DrawSpace Space() const { return DrawSpace::World; }
    // Adds this component's triangles. `camera` is the camera drawing, or null for overlay items.
    virtual void CollectDraw(DrawList& list, const Camera* camera) = 0;
};

}  // namespace engine
