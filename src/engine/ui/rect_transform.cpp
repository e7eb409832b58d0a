#include "engine/ui/rect_transform.h"

namespace engine {

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    const Transform& t = GetTransform();
    const Rect r = rect_;
    return {t.TransformPoint({r.x, r.y, 0}), t.TransformPoint({r.x, r.y + r.height, 0}),
            t.TransformPoint({r.x + r.width, r.y + r.height, 0}), t.TransformPoint({r.x + r.width, r.y, 0})};
}

void RectTransform::SetFixed(Vector2 anchorAndPivot, Vector2 size, Vector2 position) {
    anchorMin = anchorMax = pivot = anchorAndPivot;
    sizeDelta = size;
    anchoredPosition = position;
}

void RectTransform::SetStretched() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {0, 0};
    anchoredPosition = {0, 0};
}

void RectTransform::ApplyLayout(const Rect& parentRect) {
    Transform& t = GetTransform();
    const Vector3 local = t.LocalPosition();
    // Moving the transform itself (an animation, a script) moves the rect as well, as if
    // anchoredPosition had been changed by as much.
    if (laidOut_ && anchoredPosition == lastPosition_ && (local.x != placedAt_.x || local.y != placedAt_.y))
        anchoredPosition += Vector2(local.x, local.y) - placedAt_;
    const bool unchanged = laidOut_ && parentRect == lastParent_ && anchorMin == lastAnchorMin_ &&
                           anchorMax == lastAnchorMax_ && pivot == lastPivot_ && anchoredPosition == lastPosition_ &&
                           sizeDelta == lastSize_;
    if (unchanged) return;
    const Vector2 parentMin(parentRect.x, parentRect.y), parentSize(parentRect.width, parentRect.height);
    const Vector2 lo = parentMin + anchorMin * parentSize;
    const Vector2 hi = parentMin + anchorMax * parentSize;
    const Vector2 size = (hi - lo) + sizeDelta;
    const Vector2 pivotAt = lo + (hi - lo) * pivot + anchoredPosition;
    rect_ = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    if (local.x != pivotAt.x || local.y != pivotAt.y) t.SetLocalPosition({pivotAt.x, pivotAt.y, local.z});
    placedAt_ = pivotAt;
    lastParent_ = parentRect;
    lastAnchorMin_ = anchorMin;
    lastAnchorMax_ = anchorMax;
    lastPivot_ = pivot;
    lastPosition_ = anchoredPosition;
    lastSize_ = sizeDelta;
    laidOut_ = true;
}

}  // namespace engine
