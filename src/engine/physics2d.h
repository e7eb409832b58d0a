#pragma once
// 2D trigger areas. Shapes live in their object's local units (x, y; z is ignored) and follow
// the object's transform, rotation and scale included, projected onto the world's xy plane.
//
// Overlap rules (Physics2D::Step, once per frame in the trigger phase):
// - a pair takes part when both colliders are enabled on active, set-up, not-destroyed
//   objects, belong to different objects, and at least one of them is a trigger;
// - when a pair starts overlapping, every component of both objects gets OnTriggerEnter2D with
//   the other collider; when it stops, OnTriggerExit2D; an overlap that lasts sends nothing more;
// - a collider that stops taking part while overlapping (disabled, its object deactivated or
//   destroyed, or the pair no longer has a trigger) ends its overlaps at the next step: the
//   exit goes to each side whose object is still active and not destroyed, so a destroyed or
//   deactivated object's own components hear nothing, while the other side always hears the end;
// - hooks go to every component of the object, also disabled ones (a handler may re-enable
//   itself in response), but never to objects that are inactive or being destroyed.
#include "engine/math.h"
#include "engine/object.h"
#include "engine/registry.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine {

class Engine;
class Physics2D;
class Camera;

// Axis-aligned box in world units.
struct Bounds2D {
    Vector2 min{0, 0};
    Vector2 max{0, 0};
    bool Overlaps(const Bounds2D& o) const {
        return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y;
    }
    bool Contains(Vector2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

class Collider2D : public Component {
public:
    ~Collider2D() override;

    bool isTrigger = false;
    Vector2 offset{0, 0};  // shifts the shape in local units

    // The outline in local units, offset applied, counter-clockwise or clockwise.
    virtual void AppendLocalOutline(std::vector<Vector2>& out) const = 0;
    std::vector<Vector2> LocalOutline() const;

    // World-space geometry, as of the transform's current state.
    std::vector<Vector2> WorldOutline() const;
    Bounds2D WorldBounds() const;
    bool OverlapPoint(Vector2 worldPoint) const;
    bool Overlaps(const Collider2D& other) const;

    // Taking part in overlaps and pointer hits right now (enabled, object active and alive).
    bool Participates() const;

    void OnDisable() override;

protected:
    Collider2D();

private:
    friend class Physics2D;
    // The outline split into convex pieces, each a list of indices into the outline; cached
    // against the outline it was made from, since concave outlines need an ear-clipping pass.
    const std::vector<std::vector<int>>& ConvexPieces(const std::vector<Vector2>& outline) const;

    Physics2D* physics_ = nullptr;
    uint32_t id_ = 0;  // registration order; never reused, so pairs of ids name overlaps
    // The world outline and box as of the last step, kept against the transform version and the
    // local outline they were made from: most colliders of a row of cards stand still.
    uint64_t worldVersion_ = 0;
    std::vector<Vector2> worldLocal_, worldPoints_;
    Bounds2D worldBounds_;
    // The last step this collider took part in, and whether it was a trigger then; a collider that
    // took part in the step before as it is now, and has not moved, has the overlaps it had then.
    uint64_t steppedAt_ = 0;
    bool steppedAsTrigger_ = false;
    bool steady_ = false;
    mutable bool cacheValid_ = false;
    mutable std::vector<Vector2> cachedOutline_;
    mutable std::vector<std::vector<int>> cachedPieces_;
};

// A polygon by its corners in local units; concave outlines are fine (they are split into
// triangles), self-intersecting ones are not.
class PolygonCollider2D : public Collider2D {
public:
    std::vector<Vector2> points;
    void AppendLocalOutline(std::vector<Vector2>& out) const override;
};

// A rectangle centred on the offset.
class BoxCollider2D : public Collider2D {
public:
    Vector2 size{1, 1};
    void AppendLocalOutline(std::vector<Vector2>& out) const override;
};

class Physics2D {
public:
    explicit Physics2D(Engine& engine);
    ~Physics2D();
    Physics2D(const Physics2D&) = delete;
    Physics2D& operator=(const Physics2D&) = delete;

    // Finds overlaps that started and ended since the last step and tells both objects.
    void Step();
    // The object under a screen point (pixels, origin bottom-left) that takes pointer events:
    // through each camera seen at the point (Camera::SeenAt, topmost first), the pick of PickAt.
    GameObject* RaycastPointer(Vector2 screenPos) const;
    // Of the colliders containing a world point whose object has a component with pointer hooks
    // (Component::HandlesPointer), the object drawn on top there, by the renderer's rule: the
    // highest sorting order the object draws at (its renderables and those of its descendants
    // without a collider of their own; 0 when it draws nothing), then nearest `viewer` (lowest
    // world z without one), then the latest made.
    GameObject* PickAt(Vector2 worldPoint, const Camera* viewer = nullptr) const;

    size_t ColliderCount() const;
    size_t OverlapCount() const { return contacts_.size(); }
    bool AreOverlapping(const Collider2D& a, const Collider2D& b) const;

    // Called by colliders.
    void Register(Collider2D& collider);
    void Unregister(Collider2D& collider);
    // Ends every overlap of a collider that stops taking part, telling both sides now.
    void EndOverlapsOf(Collider2D& collider);

private:
    // A participating collider as of this step, its world outline in points_.
    struct Entry {
        Collider2D* collider;
        Bounds2D bounds;
        bool trigger;
        const Vector2* points;
        uint32_t count;
        const std::vector<std::vector<int>>* pieces;
    };
    struct CellNode {
        uint64_t cell;
        uint32_t trigger;  // index into triggers_
        int32_t next;
    };
    bool EntriesOverlap(const Entry& a, const Entry& b);
    void FindOverlaps();
    // The pairs of all entries, through a grid of the triggers.
    void FindAllOverlaps();
    // Last step's pairs of steady colliders, and the pairs of the others found one by one.
    void FindChangedOverlaps();
    static uint64_t PairKey(uint32_t a, uint32_t b) {
        return a < b ? (uint64_t(a) << 32) | b : (uint64_t(b) << 32) | a;
    }
    Collider2D* ById(uint32_t id) const;

    Engine& engine_;
    Registry<Collider2D> colliders_;  // registration order (ids rising)
    // Overlaps name colliders by id; a row of cards starts and ends many of them in a frame.
    std::unordered_map<uint32_t, Collider2D*> byId_;
    uint32_t nextId_ = 1;
    std::vector<uint64_t> contacts_;  // sorted pair keys overlapping as of the last step
    // The pairs the last step found by their shapes, before any handler or switch-off ended some
    // (contacts_ may have lost pairs since); what steady colliders still overlap.
    std::vector<uint64_t> lastFound_;
    uint64_t steps_ = 0;
    // Scratch of Step, kept between frames so that a step allocates nothing once warmed up.
    std::vector<Entry> entries_;
    std::vector<Vector2> local_, pieceA_, pieceB_;
    std::vector<uint32_t> changed_;  // entries that are not steady
    std::vector<uint32_t> triggers_, bigTriggers_;
    std::vector<float> extents_;
    std::vector<int32_t> cellHeads_;
    std::vector<CellNode> cellNodes_;
    std::vector<uint32_t> seen_;
    std::vector<uint64_t> found_;
};

}  // namespace engine
