#pragma once
#include "engine/math.h"
#include "engine/object.h"

#include <array>

namespace engine {

// Places its object in the rect of its parent (or of the canvas): the anchors are fractions of
// the parent rect, the pivot a fraction of this rect. With both anchors at one point the rect is
// `sizeDelta` large and its pivot sits `anchoredPosition` away from that point; with the anchors
// apart the rect stretches with the parent, `sizeDelta` being how much larger than the span of
// the anchors it is. The UI layout writes the result into the object's local position (x and
// y; z stays as authored), so rotation and scale of the transform still apply on top; moving the
// transform's local position moves anchoredPosition with it.
class RectTransform : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{0, 0};
    Vector2 sizeDelta{100, 100};

    // The computed rect in the object's local space (its pivot at the origin), as of the last
    // layout (or of ApplyLayout).
    Rect GetRect() const { return rect_; }
    Vector2 Size() const { return {rect_.width, rect_.height}; }
    // The rect's corners in world space: lower-left, upper-left, upper-right, lower-right. For a
    // screen-space canvas world space is screen pixels.
    std::array<Vector3, 4> GetWorldCorners() const;

    // Sets both anchors and the pivot to one point and the size, keeping nothing else.
    void SetFixed(Vector2 anchorAndPivot, Vector2 size, Vector2 position = {0, 0});
    // Stretches over the whole parent rect, inset by nothing.
    void SetStretched();

    // Computes this rect inside `parentRect` (given in the parent's local space) and moves the
    // object there; cheap when neither the fields nor the parent rect changed since last time.
    void ApplyLayout(const Rect& parentRect);

private:
    friend class UiSystem;
    Rect rect_{-50, -50, 100, 100};
    // What the last layout was computed from.
    Rect lastParent_{};
    Vector2 lastAnchorMin_{-1, -1}, lastAnchorMax_{-1, -1}, lastPivot_{-1, -1}, lastPosition_{}, lastSize_{};
    Vector2 placedAt_{};
    bool laidOut_ = false;
};

}  // namespace engine
