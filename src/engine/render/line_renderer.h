#pragma once
#include "engine/math.h"
#include "engine/render/renderable.h"

#include <vector>

namespace engine {

// A polyline drawn as a strip of triangles facing the camera, its width and colour running from
// the start values at the first point to the end values at the last (by length along the line).
class LineRenderer : public Renderable {
public:
    std::vector<Vector3> positions;
    bool useWorldSpace = true;  // false: positions are in the object's local space
    float startWidth = 0.1f;    // world units
    float endWidth = 0.1f;
    Color startColor = Color::White();
    Color endColor = Color::White();
    int sortingOrder = 0;

    int PositionCount() const { return int(positions.size()); }
    void SetPositionCount(int count);
    // Out-of-range indices are ignored (set) or read as the origin (get), with an error line.
    void SetPosition(int index, Vector3 position);
    Vector3 GetPosition(int index) const;

    void CollectDraw(DrawList& list, const Camera* camera) override;
    // The box around the points, widened by the widest a mitred corner can reach.
    std::optional<DrawExtent> WorldExtent() const override;

private:
    std::vector<Vector3> points_;  // this frame's positions in world space
    std::vector<Vector3> sides_;   // per point: the half-width offset across the line
};

}  // namespace engine
