/*
 * Turns images into textured quads and gathers consecutive quads of one texture into a single draw
 * item. SetGraphic has to come before a graphic's quads, as Quad transforms its corners with the
 * current matrix and appends them to the pending item. Finish passes that item to the draw list
 * when the texture changes and when the context is destroyed.
 */
#include "engine/ui/graphic.h"

#include <utility>

namespace engine {

// ---- UiDrawContext ---------------------------------------------------------------------

UiDrawContext::UiDrawContext(DrawList& list, DrawSpace space, int sortingOrder, float depth) : list_(list) {
    item_.space = space;
    item_.sortingOrder = sortingOrder;
    item_.depth = depth;
}

UiDrawContext::~UiDrawContext() { Finish(); }

// Does not end the batch: vertices are stored already transformed, so graphics with different
// matrices can share one item.
void UiDrawContext::SetGraphic(const Matrix4& localToOutput, float pixelsPerUnit) {
    matrix_ = localToOutput;
    pixelsPerUnit_ = pixelsPerUnit;
}

void UiDrawContext::Quad(TextureId texture, Vector2 min, Vector2 max, Vector2 uvTopLeft, Vector2 uvBottomRight,
                         Color color) {
    // Only neighbouring quads are merged, which keeps the drawing order: textures A, A, B, A make
    // three items.
    if (item_.texture != texture && !item_.vertices.empty()) Finish();
    item_.texture = texture;
    // Zero capacity means the item has no buffer yet, so one is taken from the list only once
    // there is something to draw.
    if (item_.vertices.capacity() == 0) item_.vertices = list_.TakeVertices();
    auto at = [&](float x, float y) { return Vector3(matrix_ * glm::vec4(x, y, 0.0f, 1.0f)); };
    // Local y grows upwards while v grows downwards, hence min.y goes with the bottom v.
    const DrawVertex bl{at(min.x, min.y), {uvTopLeft.x, uvBottomRight.y}, color};
    const DrawVertex tl{at(min.x, max.y), {uvTopLeft.x, uvTopLeft.y}, color};
    const DrawVertex tr{at(max.x, max.y), {uvBottomRight.x, uvTopLeft.y}, color};
    const DrawVertex br{at(max.x, min.y), {uvBottomRight.x, uvBottomRight.y}, color};
    // Two triangles sharing the diagonal from bottom left to top right.
    item_.vertices.insert(item_.vertices.end(), {bl, tl, tr, bl, tr, br});
}

// Space, order and depth are copied to the next item before the move, so later quads stay in the
// same canvas's place. With nothing pending, no item is added.
void UiDrawContext::Finish() {
    if (item_.vertices.empty()) return;
    DrawItem next;
    next.space = item_.space;
    next.sortingOrder = item_.sortingOrder;
    next.depth = item_.depth;
    list_.Add(std::move(item_));
    item_ = std::move(next);
    ++itemsAdded_;
}

// ---- Image -----------------------------------------------------------------------------

Rect Image::DrawnRect() const {
    const Rect r = GetRect();
    if (!preserveAspect || !sprite) return r;
    const Rect p = sprite->PixelRect();
    // Keeps the divisions below from meeting a zero size.
    if (p.width <= 0 || p.height <= 0 || r.width <= 0 || r.height <= 0) return r;
    const float spriteAspect = p.width / p.height;
    const float rectAspect = r.width / r.height;
    // The local origin is the pivot, so the pivot's fraction of the rect is where the origin lies.
    const float pivotX = -r.x / r.width, pivotY = -r.y / r.height;
    Rect out = r;
    // Shrinks one side and shares the slack by the pivot. A 200x100 sprite in a 100x100 rect at
    // (-50, -50) gets height 50 and y = -50 + 50 * 0.5 = -25; with the pivot at the bottom edge, y
    // would stay put.
    if (spriteAspect > rectAspect) {
        out.height = r.width / spriteAspect;
        out.y = r.y + (r.height - out.height) * pivotY;
    } else {
        out.width = r.height * spriteAspect;
        out.x = r.x + (r.width - out.width) * pivotX;
    }
    return out;
}

void Image::Draw(UiDrawContext& context) {
    const Color c = DrawColor();
    if (c.a <= 0) return;
    const Rect r = DrawnRect();
    if (r.width == 0 || r.height == 0) return;
    // Stays in use when there is no sprite or its texture data is not available, giving a plain
    // rect in the draw colour.
    TextureId texture = kWhiteTexture;
    Vector2 uvTopLeft(0, 0), uvBottomRight(1, 1);
    if (sprite) {
        const TextureData* data = Textures::Get(sprite->texture);
        if (data && data->width > 0 && data->height > 0) {
            texture = sprite->texture;
            const Rect p = sprite->PixelRect();
            // Pixels become fractions of the whole texture: a sprite 32 wide at x 64 in a 256-wide
            // texture spans u 0.25 to 0.375.
            uvTopLeft = {p.x / float(data->width), p.y / float(data->height)};
            uvBottomRight = {(p.x + p.width) / float(data->width), (p.y + p.height) / float(data->height)};
        }
    }
    context.Quad(texture, {r.x, r.y}, {r.x + r.width, r.y + r.height}, uvTopLeft, uvBottomRight, c);
}

}  // namespace engine
