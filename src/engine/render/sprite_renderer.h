#pragma once
#include "engine/math.h"
#include "engine/render/renderable.h"
#include "engine/render/texture.h"

#include <optional>

namespace engine {

// A sprite drawn as a quad in its object's plane (local x and y, through LocalToWorld), so it
// moves, turns and scales with the object. Without a sprite nothing is drawn.
class SpriteRenderer : public Renderable {
public:
    std::optional<Sprite> sprite;
    Color color = Color::White();
    int sortingOrder = 0;
    bool flipX = false;  // mirrored about the pivot
    bool flipY = false;
    std::optional<Vector2> size;  // world units, instead of the sprite's own size

    Vector2 DrawnSize() const;  // the quad's size in local units; zero without a sprite
    void CollectDraw(DrawList& list, const Camera* camera) override;
    std::optional<DrawExtent> WorldExtent() const override;

private:
    // WorldExtent as last worked out, for this transform version, quad size and pivot: asked of
    // every sprite each frame, and most have not moved.
    mutable uint64_t extentVersion_ = 0;
    mutable Vector2 extentSize_{0, 0}, extentPivot_{0, 0};
    mutable DrawExtent extent_;
};

}  // namespace engine
