#include "engine/render/line_renderer.h"

#include "engine/log.h"
#include "engine/render/camera.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace engine {
namespace {
constexpr float kTiny = 1e-6f;
// A sharp turn would throw a mitred corner far out; past this factor the corner is cut short.
constexpr float kMaxMiter = 2.0f;
}  // namespace

void LineRenderer::SetPositionCount(int count) { positions.resize(size_t(std::max(0, count))); }

void LineRenderer::SetPosition(int index, Vector3 position) {
    if (index < 0 || index >= PositionCount()) {
        Debug::LogError("LineRenderer.SetPosition: index " + std::to_string(index) + " is outside the " +
                        std::to_string(PositionCount()) + " points of \"" + GetGameObject().Name() + "\"");
        return;
    }
    positions[size_t(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= PositionCount()) {
        Debug::LogError("LineRenderer.GetPosition: index " + std::to_string(index) + " is outside the " +
                        std::to_string(PositionCount()) + " points of \"" + GetGameObject().Name() + "\"");
        return {0, 0, 0};
    }
    return positions[size_t(index)];
}

std::optional<DrawExtent> LineRenderer::WorldExtent() const {
    if (positions.size() < 2) return std::nullopt;
    const uint64_t version = useWorldSpace ? 0 : GetTransform().Version();
    if (extentValid_ && extentVersion_ == version && extentWorldSpace_ == useWorldSpace &&
        extentStartWidth_ == startWidth && extentEndWidth_ == endWidth && extentPositions_ == positions)
        return extent_;
    extentValid_ = true;
    extentVersion_ = version;
    extentWorldSpace_ = useWorldSpace;
    extentStartWidth_ = startWidth;
    extentEndWidth_ = endWidth;
    extentPositions_ = positions;
    extent_ = std::nullopt;
    DrawExtent e{{INFINITY, INFINITY}, {-INFINITY, -INFINITY}};
    const Matrix4* m = useWorldSpace ? nullptr : &GetTransform().LocalToWorld();
    for (const Vector3& p : positions) {
        const Vector3 w = m ? Vector3(*m * glm::vec4(p, 1.0f)) : p;
        e.min = glm::min(e.min, Vector2(w.x, w.y));
        e.max = glm::max(e.max, Vector2(w.x, w.y));
    }
    // A corner's offset is half the width, lengthened by the mitre at most kMaxMiter times.
    const float reach = 0.5f * kMaxMiter * std::max(std::abs(startWidth), std::abs(endWidth));
    if (!std::isfinite(reach) || !std::isfinite(e.min.x) || !std::isfinite(e.min.y) || !std::isfinite(e.max.x) ||
        !std::isfinite(e.max.y))
        return std::nullopt;
    e.min -= Vector2(reach, reach);
    e.max += Vector2(reach, reach);
    extent_ = e;
    return e;
}

bool LineRenderer::MeshIsCurrent(const Vector3& forward) const {
    const MeshKey& k = meshKey_;
    return meshValid_ && k.useWorldSpace == useWorldSpace &&
           k.transformVersion == (useWorldSpace ? 0 : GetTransform().Version()) && k.startWidth == startWidth &&
           k.endWidth == endWidth && k.startColor == startColor && k.endColor == endColor && k.forward == forward &&
           k.positions == positions;
}

void LineRenderer::CollectDraw(DrawList& list, const Camera* camera) {
    if (!camera || positions.size() < 2) return;
    const Transform& view = camera->GetTransform();
    const Vector3 forward = view.Forward();
    if (!MeshIsCurrent(forward)) BuildMesh(forward);
    if (mesh_.empty()) return;  // every point on one spot as the camera sees it

    DrawItem item;
    item.sortingOrder = sortingOrder;
    item.vertices = list.TakeVertices();
    item.vertices.assign(mesh_.begin(), mesh_.end());
    float depthSum = 0;
    for (const Vector3& p : points_) depthSum += glm::dot(p - view.Position(), forward);
    item.depth = depthSum / float(points_.size());
    list.Add(std::move(item));
}

void LineRenderer::BuildMesh(const Vector3& forward) {
    meshValid_ = true;
    meshKey_.positions = positions;
    meshKey_.useWorldSpace = useWorldSpace;
    meshKey_.transformVersion = useWorldSpace ? 0 : GetTransform().Version();
    meshKey_.startWidth = startWidth;
    meshKey_.endWidth = endWidth;
    meshKey_.startColor = startColor;
    meshKey_.endColor = endColor;
    meshKey_.forward = forward;
    mesh_.clear();

    points_.clear();
    if (useWorldSpace) {
        points_.assign(positions.begin(), positions.end());
    } else {
        const Matrix4& m = GetTransform().LocalToWorld();
        for (const Vector3& p : positions) points_.push_back(Vector3(m * glm::vec4(p, 1.0f)));
    }
    const size_t n = points_.size();
    // Each segment's side direction lies in the view plane, across the segment as the camera sees it.
    auto sideOf = [&](size_t segment, Vector3& side) {
        Vector3 d = points_[segment + 1] - points_[segment];
        d -= glm::dot(d, forward) * forward;
        const float len = glm::length(d);
        if (len < kTiny) return false;
        side = glm::cross(forward, d / len);
        return true;
    };

    float total = 0;
    for (size_t i = 0; i + 1 < n; ++i) total += glm::length(points_[i + 1] - points_[i]);

    sides_.assign(n, Vector3(0));
    bool any = false;
    for (size_t k = 0; k < n; ++k) {
        Vector3 before(0), after(0);
        bool hasBefore = false, hasAfter = false;
        for (size_t s = k; s-- > 0 && !hasBefore;) hasBefore = sideOf(s, before);
        for (size_t s = k; s + 1 < n && !hasAfter; ++s) hasAfter = sideOf(s, after);
        Vector3 side;
        if (hasBefore && hasAfter) {
            const Vector3 sum = before + after;
            const float len = glm::length(sum);
            if (len < kTiny) {
                side = after;  // the line doubles back on itself
            } else {
                side = sum / len;
                side /= std::max(glm::dot(side, after), 1.0f / kMaxMiter);
            }
        } else if (hasBefore || hasAfter) {
            side = hasBefore ? before : after;
        } else {
            continue;
        }
        any = true;
        sides_[k] = side;
    }
    if (!any) return;

    mesh_.reserve((n - 1) * 6);
    float along = 0;
    DrawVertex prevLeft{}, prevRight{};
    for (size_t k = 0; k < n; ++k) {
        if (k > 0) along += glm::length(points_[k] - points_[k - 1]);
        const float t = total > kTiny ? along / total : float(k) / float(n - 1);
        const float halfWidth = 0.5f * (startWidth + (endWidth - startWidth) * t);
        const Color c = Lerp(startColor, endColor, t);
        const Vector3 offset = sides_[k] * halfWidth;
        const DrawVertex left{points_[k] + offset, {0, 0}, c};
        const DrawVertex right{points_[k] - offset, {0, 1}, c};
        if (k > 0) mesh_.insert(mesh_.end(), {prevLeft, prevRight, right, prevLeft, right, left});
        prevLeft = left;
        prevRight = right;
    }
}

}  // namespace engine
