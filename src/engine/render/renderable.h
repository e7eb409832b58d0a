#pragma once
#include "engine/object.h"
#include "engine/render/draw_list.h"

#include <optional>
#include <vector>

namespace engine {

// A box in the world's xy plane that a world drawing stays inside.
struct DrawExtent {
    Vector2 min{0, 0};
    Vector2 max{0, 0};
    bool Overlaps(const DrawExtent& o) const {
        return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y;
    }
};

// A component that draws. World items are drawn by every camera that sees them; overlay items
// (screen-space canvases) are drawn once, after all cameras, in screen pixels.
class Renderable : public Component {
public:
    Renderable();
    ~Renderable() override;

    virtual DrawSpace Space() const { return DrawSpace::World; }
    // Adds this component's triangles. `camera` is the camera drawing, or null for overlay items.
    virtual void CollectDraw(DrawList& list, const Camera* camera) = 0;
    // Where a world drawing can appear this frame, when the component can tell cheaply; a camera
    // whose view lies wholly outside it does not collect it at all. None (the default): always
    // collected. A long row of cards is mostly off the screen, and building its faces' triangles
    // would be most of a frame.
    virtual std::optional<DrawExtent> WorldExtent() const { return std::nullopt; }

    // Faces. The front of a drawing is the side seen by a camera whose view runs the same way as
    // the object's world forward (+z of its rotation): an unrotated drawing in front of an
    // unrotated camera shows its front. With cullBackFace set, a camera skips the drawing while
    // its forward points back towards that camera. A card built as a front drawing plus a back
    // drawing child turned 180° about y, both culled, shows its back once turned away.
    bool cullBackFace = false;
    bool FacesAwayFrom(const Camera& camera) const;

    // Every live renderable of the running engine, in creation order.
    static std::vector<Renderable*> All();
};

}  // namespace engine
