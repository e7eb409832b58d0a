/*
 * Turns a sprite into a textured world-space quad for the draw list, and works out the xy box
 * around it that lets a camera skip it. Both paths take the size from DrawnSize and place corners
 * about the pivot through LocalToWorld, so a change to one placement must be made in the other.
 * The box is kept between calls; the quad is built anew for each camera.
 */
#include "engine/render/sprite_renderer.h"

#include "engine/render/camera.h"

#include <cmath>

namespace engine {

Vector2 SpriteRenderer::DrawnSize() const {
    if (!sprite) return {0, 0};
    return size ? *size : sprite->WorldSize();
}

std::optional<DrawExtent> SpriteRenderer::WorldExtent() const {
    if (!sprite) return std::nullopt;
    const Vector2 s = DrawnSize();
    const uint64_t version = GetTransform().Version();
    // The flips are not compared because the box covers both orientations, so toggling one leaves
    // it valid.
    if (extentVersion_ == version && extentSize_ == s && extentPivot_ == sprite->pivot) return extent_;
    const float left = -sprite->pivot.x * s.x, bottom = -sprite->pivot.y * s.y;
    const Matrix4& m = GetTransform().LocalToWorld();
    // Starts inside out, so the first corner sets both ends.
    DrawExtent e{{INFINITY, INFINITY}, {-INFINITY, -INFINITY}};
    // Flipping mirrors the quad about its pivot: both sides of it are taken.
    for (float x : {left, left + s.x, -left, -left - s.x})
        for (float y : {bottom, bottom + s.y, -bottom, -bottom - s.y}) {
            const glm::vec4 p = m * glm::vec4(x, y, 0.0f, 1.0f);
            e.min = glm::min(e.min, Vector2(p.x, p.y));
            e.max = glm::max(e.max, Vector2(p.x, p.y));
        }
    extentVersion_ = version;
    extentSize_ = s;
    extentPivot_ = sprite->pivot;
    extent_ = e;
    return e;
}

void SpriteRenderer::CollectDraw(DrawList& list, const Camera* camera) {
    if (!sprite || !camera) return;
    const Transform& transform = GetTransform();
    const Transform& view = camera->GetTransform();
    const float depth = glm::dot(transform.Position() - view.Position(), view.Forward());
    // Depth is taken at the object's position, so the quad is kept or dropped whole, even when
    // tilted across a clip plane.
    if (depth < camera->nearClip || depth > camera->farClip) return;

    const TextureData* texture = Textures::Get(sprite->texture);
    const float texW = texture ? float(texture->width) : 1.0f;
    const float texH = texture ? float(texture->height) : 1.0f;
    const Rect px = sprite->PixelRect();
    const float u0 = px.x / texW, u1 = (px.x + px.width) / texW;
    const float v0 = px.y / texH, v1 = (px.y + px.height) / texH;  // v0 is the top row

    const Vector2 s = DrawnSize();
    float left = -sprite->pivot.x * s.x, right = left + s.x;
    float bottom = -sprite->pivot.y * s.y, top = bottom + s.y;
    // With pivot 0.25 and width 4, the edges -1 and 3 become 1 and -3; u0 stays with left, which
    // mirrors the picture.
    if (flipX) {
        left = -left;
        right = -right;
    }
    if (flipY) {
        bottom = -bottom;
        top = -top;
    }

    const Matrix4& m = transform.LocalToWorld();
    auto corner = [&](float x, float y, float u, float v) {
        return DrawVertex{Vector3(m * glm::vec4(x, y, 0.0f, 1.0f)), {u, v}, color};
    };
    const DrawVertex bl = corner(left, bottom, u0, v1), br = corner(right, bottom, u1, v1);
    const DrawVertex tl = corner(left, top, u0, v0), tr = corner(right, top, u1, v0);

    DrawItem item;
    item.texture = sprite->texture;
    item.sortingOrder = sortingOrder;
    item.depth = depth;
    item.vertices = list.TakeVertices();
    item.vertices.insert(item.vertices.end(), {bl, br, tr, bl, tr, tl});
    list.Add(std::move(item));
}

}  // namespace engine
