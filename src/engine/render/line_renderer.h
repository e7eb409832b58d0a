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
    // What the strip was built from; a line whose points, look and camera direction are as they
    // were draws the triangles it built then. Most of a row's lines stand still frame to frame.
    struct MeshKey {
        std::vector<Vector3> positions;
        bool useWorldSpace = true;
        uint64_t transformVersion = 0;  // for local positions
        float startWidth = 0, endWidth = 0;
        Color startColor, endColor;
        Vector3 forward{0, 0, 0};
    };
    bool MeshIsCurrent(const Vector3& forward) const;
    void BuildMesh(const Vector3& forward);

    std::vector<Vector3> points_;  // the positions in world space the mesh was built from
    std::vector<Vector3> sides_;   // per point: the half-width offset across the line
    bool meshValid_ = false;
    MeshKey meshKey_;
    std::vector<DrawVertex> mesh_;  // empty when the line shows nothing
    // WorldExtent as last worked out, for these positions, widths and transform version.
    mutable bool extentValid_ = false;
    mutable std::vector<Vector3> extentPositions_;
    mutable uint64_t extentVersion_ = 0;
    mutable float extentStartWidth_ = 0, extentEndWidth_ = 0;
    mutable bool extentWorldSpace_ = true;
    mutable std::optional<DrawExtent> extent_;
};

}  // namespace engine
