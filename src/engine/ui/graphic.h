#pragma once
#include "engine/math.h"
#include "engine/object.h"
#include "engine/render/draw_list.h"
#include "engine/render/texture.h"

#include <optional>

namespace engine {

class Canvas;
class RectTransform;

// Collects a canvas's quads into draw items: one item per run of quads with the same texture, so
// a canvas keeps its hierarchy order and still draws in few batches.
class UiDrawContext {
public:
    UiDrawContext(DrawList& list, DrawSpace space, int sortingOrder, float depth);
    ~UiDrawContext();
    UiDrawContext(const UiDrawContext&) = delete;
    UiDrawContext& operator=(const UiDrawContext&) = delete;

    // The graphic about to draw: its local-to-output matrix and how many output pixels one of its
    // local units covers (text picks its glyph size from this).
    void SetGraphic(const Matrix4& localToOutput, float pixelsPerUnit);
    float PixelsPerUnit() const { return pixelsPerUnit_; }
    // A rectangle in the graphic's local space; v = 0 is the top of the image.
    void Quad(TextureId texture, Vector2 min, Vector2 max, Vector2 uvTopLeft, Vector2 uvBottomRight, Color color);
    // Adds the item in progress to the list.
    void Finish();
    int ItemsAdded() const { return itemsAdded_; }

private:
    DrawList& list_;
    DrawItem item_;
    Matrix4 matrix_{1.0f};
    float pixelsPerUnit_ = 1;
    int itemsAdded_ = 0;
};

// Something drawn on a canvas, inside its object's rect. The rect comes from the object's
// RectTransform; an object without one fills its parent's rect.
class Graphic : public Component {
public:
    Color color = Color::White();
    // Whether a pointer press on it counts as a press on a control.
    bool raycastTarget = true;

    // As of the last UI layout.
    Canvas* GetCanvas() const { return canvas_.Get(); }
    Rect GetRect() const { return rect_; }

    // A multiplier that selectables set for their colour transitions; apart from `color` so code
    // that sets `color` and a button's pressed look do not overwrite each other.
    Color Tint() const { return tint_; }
    void SetTint(Color tint) { tint_ = tint; }
    Color DrawColor() const { return color * tint_; }

    // Whether the point (in this graphic's local space) hits it.
    virtual bool HitTest(Vector2 localPoint) const { return rect_.Contains(localPoint); }
    virtual void Draw(UiDrawContext& context) = 0;

private:
    friend class UiSystem;
    Ref<Canvas> canvas_;
    Rect rect_;
    Color tint_ = Color::White();
};

// A picture (or a plain colour when there is no sprite) filling its rect.
class Image : public Graphic {
public:
    std::optional<Sprite> sprite;
    // Keeps the sprite's proportions inside the rect, placed by the rect's pivot.
    bool preserveAspect = false;

    // The rectangle actually covered, in local space.
    Rect DrawnRect() const;
    void Draw(UiDrawContext& context) override;
};

}  // namespace engine
