/*
 * Answers where a canvas draws, how deep it lies and how much of the world it may cover, and feeds
 * its graphics to the draw list. Nested canvases climb their parent links for the answers that
 * belong to the root. The rect, parent links, graphics and culled flag are only read here and date
 * from the last layout, so CollectDraw has the layout brought up to date before it uses them.
 * CanvasScaler stands apart, deriving a scale factor from the screen size.
 */
#include "engine/ui/canvas.h"

#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/text/font.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_system.h"

#include <algorithm>
#include <cmath>

namespace engine {

Canvas::Canvas() : ui_(&GetEngine().Ui()) { ui_->Register(*this); }

Canvas::~Canvas() {
    if (ui_) ui_->Unregister(*this);
}

// Only the root's renderMode counts; the one set on a nested canvas has no effect here.
DrawSpace Canvas::Space() const {
    const Canvas* root = this;
    while (root->parent_) root = root->parent_.Get();
    return root->renderMode == RenderMode::WorldSpace ? DrawSpace::World : DrawSpace::ScreenOverlay;
}

// The nearest canvas with an explicit setting wins, so a nested On holds under a root set to Off.
// If all are Default, the climb ends at the root and its render mode decides.
bool Canvas::RaycasterEnabled() const {
    const Canvas* c = this;
    while (c->raycaster == Raycaster::Default && c->parent_) c = c->parent_.Get();
    if (c->raycaster != Raycaster::Default) return c->raycaster == Raycaster::On;
    return c->renderMode == RenderMode::ScreenSpaceOverlay;
}

Canvas* Canvas::RootCanvas() {
    Canvas* root = this;
    while (root->parent_) root = root->parent_.Get();
    return root;
}

// Sideways offset does not count, and a canvas behind the camera gets a negative depth. With the
// camera at the origin and Forward (0, 0, 1), a canvas at (3, 0, 5) has depth 5.
float Canvas::DepthFrom(const Camera& camera) const {
    const Transform& cam = camera.GetTransform();
    return glm::dot(GetTransform().Position() - cam.Position(), cam.Forward());
}

std::optional<DrawExtent> Canvas::WorldExtent() const {
    // Inside a root the last layout passed over, this canvas's rect is as old as that layout:
    // the root's box stands in for it.
    if (parent_) {
        const Canvas* root = parent_.Get();
        while (root->parent_) root = root->parent_.Get();
        if (root->culled_) return root->WorldExtent();
    }
    // Written as !(x > 0) so that a NaN size is refused along with zero and negative ones.
    if (Space() != DrawSpace::World || !(rect_.width > 0) || !(rect_.height > 0)) return std::nullopt;
    // Asked by the layout, the renderer and hit tests each frame; most canvases have not moved.
    const uint64_t version = GetTransform().Version();
    // Both keys are needed: a layout can resize the rect without the transform moving.
    if (extentVersion_ == version && extentRect_ == rect_) return extent_;
    const Matrix4& m = GetTransform().LocalToWorld();
    // Starts inside out, so the first corner sets both bounds. All four corners are taken because
    // a rotated rect can have its extremes at any of them.
    DrawExtent e{{INFINITY, INFINITY}, {-INFINITY, -INFINITY}};
    for (float x : {rect_.x, rect_.x + rect_.width})
        for (float y : {rect_.y, rect_.y + rect_.height}) {
            const glm::vec4 p = m * glm::vec4(x, y, 0.0f, 1.0f);
            e.min = glm::min(e.min, Vector2(p.x, p.y));
            e.max = glm::max(e.max, Vector2(p.x, p.y));
        }
    // The longer side of the box pads every side: a 4 by 2 box centred on the origin grows to (-6,
    // -5)..(6, 5).
    const float room = std::max(e.max.x - e.min.x, e.max.y - e.min.y);
    e.min -= Vector2(room, room);
    e.max += Vector2(room, room);
    extentVersion_ = version;
    extentRect_ = rect_;
    extent_ = e;
    return e;
}

void Canvas::CollectDraw(DrawList& list, const Camera* camera) {
    if (ui_) ui_->EnsureLaidOut(*this);  // a camera's own hook may have brought it into view
    const bool world = Space() == DrawSpace::World;
    // A null camera marks the overlay pass, so each canvas answers only the kind of pass that
    // matches its space.
    if (world != (camera != nullptr)) return;
    float depth = 0;
    float pixelsPerWorldUnit = 1;  // overlay canvases' world space is screen pixels
    // orthographicSize is half the view's height: 1080 pixels at size 5 give 108 pixels per world
    // unit. Without a positive size the factor stays 1.
    if (camera) {
        depth = DepthFrom(*camera);
        if (camera->orthographicSize > 0)
            pixelsPerWorldUnit = camera->PixelRect().height / (2 * camera->orthographicSize);
    }
    {
        // Scoped by the braces because its destructor hands the last batch to the list.
        UiDrawContext context(list, world ? DrawSpace::World : DrawSpace::ScreenOverlay, sortingOrder, depth);
        for (const Ref<Graphic>& ref : graphics_) {
            Graphic* graphic = ref.Get();
            if (!graphic || !graphic->IsActiveAndEnabled()) continue;
            const Matrix4& m = graphic->GetTransform().LocalToWorld();
            // The matrix's second column is the local y axis in output space, so its length is the
            // vertical scale.
            const float scaleY = glm::length(Vector3(m[1]));
            context.SetGraphic(m, pixelsPerWorldUnit * scaleY);
            graphic->Draw(context);
        }
    }
    // New glyphs of this canvas's labels reach their textures before the renderer uploads them.
    Fonts::FlushAtlases();
}

float CanvasScaler::ScaleFactorFor(int screenWidth, int screenHeight) const {
    float factor = scaleFactor;
    if (uiScaleMode == ScaleMode::ScaleWithScreenSize) {
        if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screenWidth <= 0 || screenHeight <= 0) return 1;
        const float logW = std::log2(float(screenWidth) / referenceResolution.x);
        const float logH = std::log2(float(screenHeight) / referenceResolution.y);
        // fmax returns the other operand for NaN, so a NaN match counts as 0 and follows the
        // width.
        const float match = std::fmin(1.0f, std::fmax(0.0f, matchWidthOrHeight));
        // For an 800x600 reference on a 1600x2400 screen the logs are 1 and 2; a match of 0.5
        // gives 2^1.5, about 2.83.
        factor = std::exp2(logW + (logH - logW) * match);
    }
    // Covers both modes: a zero, negative or non-finite factor becomes 1.
    return std::isfinite(factor) && factor > 0 ? factor : 1.0f;
}

}  // namespace engine
