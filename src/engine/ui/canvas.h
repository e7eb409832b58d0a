#pragma once
#include "engine/math.h"
#include "engine/object.h"
#include "engine/render/renderable.h"

#include <vector>

namespace engine {

class Graphic;
class UiSystem;
class RectTransform;

enum class RenderMode { ScreenSpaceOverlay, WorldSpace };

// The root of a piece of UI: it draws the graphics of its object and its descendants in
// hierarchy order (parents before children, siblings in order), down to any canvas nested
// inside it, which draws its own part.
//
// Screen-space overlay: the canvas covers the screen; the layout places the canvas object at the
// screen's centre scaled by ScaleFactor(), so its units are screen pixels divided by the scale
// factor and its rect is the whole screen in those units. Drawn after all cameras, over them.
// World space: the canvas's RectTransform gives its size in its own units, and the object's world
// matrix places it; drawn by every camera like a sprite.
// Canvases are ordered by sortingOrder (higher over lower), then, in world space, far to near.
class Canvas : public Renderable {
public:
    Canvas();
    ~Canvas() override;

    // Whether presses can land on this canvas's graphics (its graphic raycaster). By default an
    // overlay canvas takes them and a world-space canvas lets them through to the world, so a
    // card's face never swallows the press meant for the card; an author who puts a button on a
    // world canvas turns it on. A nested canvas left at Default follows the canvas it is in.
    enum class Raycaster { Default, On, Off };

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;
    Raycaster raycaster = Raycaster::Default;

    // The switch as it applies (as of the last layout, for nested canvases).
    bool RaycasterEnabled() const;

    DrawSpace Space() const override;
    void CollectDraw(DrawList& list, const Camera* camera) override;
    // A world canvas: its rect as of the last layout, with room on every side as wide as the rect
    // itself for what its graphics draw beyond it.
    std::optional<DrawExtent> WorldExtent() const override;

    // Canvas units to screen pixels (overlay canvases; world canvases read 1).
    float ScaleFactor() const { return scaleFactor_; }
    // The canvas's rect in its own local space, as of the last layout.
    Rect GetRect() const { return rect_; }
    // The canvas this one is nested in, or null for a root canvas (as of the last layout).
    Canvas* ParentCanvas() const { return parent_.Get(); }
    Canvas* RootCanvas();
    // The graphics this canvas draws, in drawing order, as of the last layout.
    const std::vector<Ref<Graphic>>& Graphics() const { return graphics_; }
    // Distance from `camera` along its view; what world canvases are ordered by.
    float DepthFrom(const Camera& camera) const;

private:
    friend class UiSystem;
    UiSystem* ui_;  // cleared if the UI system goes first
    float scaleFactor_ = 1;
    Rect rect_;
    Ref<Canvas> parent_;
    std::vector<Ref<Graphic>> graphics_;
    bool culled_ = false;
    mutable uint64_t extentVersion_ = 0;  // WorldExtent as last worked out, for this transform version and rect
    mutable Rect extentRect_;
    mutable DrawExtent extent_;
    RectTransform* rectTransform_ = nullptr;  // its object's, as of the UI's last look at the structure  // a root
                                              // passed over by the last layout, out of every camera's view
};

// Scales an overlay canvas with the screen. In ScaleWithScreenSize mode the canvas keeps the
// reference resolution's proportions: matchWidthOrHeight 0 scales by the width ratio, 1 by the
// height ratio, values between blend the two logarithmically (so 0.5 on a screen twice as wide
// and equally tall gives √2). ConstantPixelSize uses scaleFactor as it is.
class CanvasScaler : public Component {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    // Scaling with the screen is why a scaler is added at all, so it is the default here.
    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution{800, 600};
    float matchWidthOrHeight = 0;
    float scaleFactor = 1;

    float ScaleFactorFor(int screenWidth, int screenHeight) const;
};

}  // namespace engine
