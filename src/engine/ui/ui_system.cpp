#include "engine/ui/ui_system.h"

#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace engine {
namespace {

struct PointerRay {
    Vector3 origin;
    Vector3 direction;
    bool bothWays;  // overlay canvases have no camera to be in front of
};

// Where the ray meets the graphic's plane, in its local space.
std::optional<Vector2> LocalPoint(const Graphic& graphic, const PointerRay& ray) {
    const Matrix4 toLocal = graphic.GetTransform().WorldToLocal();
    const Vector3 o(toLocal * glm::vec4(ray.origin, 1.0f));
    const Vector3 d(toLocal * glm::vec4(ray.direction, 0.0f));
    if (std::fabs(d.z) < 1e-9f) return std::nullopt;  // seen edge-on
    const float t = -o.z / d.z;
    if (!ray.bothWays && t < 0) return std::nullopt;
    const Vector3 p = o + t * d;
    return Vector2(p.x, p.y);
}

bool Hits(const Graphic& graphic, const PointerRay& ray) {
    const std::optional<Vector2> p = LocalPoint(graphic, ray);
    return p && graphic.HitTest(*p);
}

// Asks for the canvas `ahead` places on and the object of the one half as far, for a walk over
// thousands of canvases (see Prefetch).
void PrefetchCanvases(const std::vector<Canvas*>& canvases, size_t i) {
    if (i + 2 * kPrefetchAhead < canvases.size() && canvases[i + 2 * kPrefetchAhead])
        Prefetch(canvases[i + 2 * kPrefetchAhead]);
    if (i + kPrefetchAhead < canvases.size() && canvases[i + kPrefetchAhead]) {
        const GameObject& o = canvases[i + kPrefetchAhead]->GetGameObject();
        Prefetch(&o, 2);
        Prefetch(&o.GetTransform(), 3);
    }
}

// Makes the object's world scale `scale` whatever its parents' scale, when it can.
void SetWorldScale(Transform& t, float scale) {
    Vector3 local(scale, scale, scale);
    if (const Transform* parent = t.Parent()) {
        const Vector3 p = parent->LossyScale();
        if (p.x != 0 && p.y != 0 && p.z != 0) local = {scale / p.x, scale / p.y, scale / p.z};
    }
    if (t.LocalScale() != local) t.SetLocalScale(local);
}

}  // namespace

UiSystem::UiSystem(Engine& engine) : engine_(engine) {}

UiSystem::~UiSystem() {
    for (Canvas* c : canvases_.Raw())
        if (c) c->ui_ = nullptr;
    for (InputField* f : fields_.Raw())
        if (f) f->ui_ = nullptr;
}

void UiSystem::Register(InputField& field) { fields_.Add(field); }

void UiSystem::Unregister(InputField& field) { fields_.Remove(field); }

Selectable* UiSystem::Selected() const { return selected_.Get(); }

void UiSystem::SetSelected(Selectable* selectable) {
    auto selectableNow = [](Selectable* s) {
        return s && s->IsActiveAndEnabled() && !s->GetGameObject().IsDestroyed() ? s : nullptr;
    };
    if (selecting_) {
        pendingSelection_.Reset(selectableNow(selectable));
        selectionPending_ = true;
        return;
    }
    selecting_ = true;
    Ref<Selectable> target(selectableNow(selectable));
    // A listener may select again: that choice is taken up once this one has settled. The bound
    // keeps two listeners that keep selecting each other from hanging the frame.
    for (int round = 0; round < 8; ++round) {
        Selectable* old = selected_.Get();
        Selectable* next = selectableNow(target.Get());
        if (old != next) {
            selected_.Reset(next);
            if (old) {
                old->selected_ = false;
                old->RefreshTint();
                old->OnDeselected();
                old->onDeselect.Invoke();
            }
            // The control left may have switched the new one off in its listeners.
            if (next && selectableNow(next)) {
                next->selected_ = true;
                next->RefreshTint();
                next->OnSelected();
                next->onSelect.Invoke();
            } else {
                selected_.Reset();
            }
        }
        if (!selectionPending_) break;
        selectionPending_ = false;
        target = pendingSelection_;
    }
    selectionPending_ = false;
    selecting_ = false;
}

InputField* UiSystem::EditingField() const {
    auto* field = dynamic_cast<InputField*>(selected_.Get());
    return field && field->IsEditing() ? field : nullptr;
}

void UiSystem::OnPress(const GameObject* target) {
    const Selectable* s = selected_.Get();
    if (s && &s->GetGameObject() != target) SetSelected(nullptr);
}

void UiSystem::Register(Canvas& canvas) {
    canvases_.Add(canvas);
    ++canvasChanges_;
}

void UiSystem::Unregister(Canvas& canvas) {
    canvases_.Remove(canvas);
    ++canvasChanges_;
}

void UiSystem::RefreshStructure() {
    const uint64_t version = engine_.StructureVersion();
    if (structureBuiltAt_ == version && ownersBuiltAt_ == canvasChanges_) return;
    // Only components made or freed and objects changing parent change which objects carry a
    // canvas (a freed object frees its canvases first) and which canvas is nested in which, so
    // all this outlives the frame until then.
    canvasOf_.clear();
    nested_.clear();
    for (Canvas* component : canvases_.Raw())
        if (component) canvasOf_.emplace(&component->GetGameObject(), component);
    // Canvases register as they are made, which is also the order their object holds them in:
    // the first one kept for an object is the one GetComponent<Canvas> finds.
    for (Canvas* c : canvases_.Raw()) {
        if (!c) continue;
        Canvas* parent = nullptr;
        for (Transform* p = c->GetTransform().Parent(); p && !parent; p = p->Parent()) {
            const auto found = canvasOf_.find(&p->GetGameObject());
            if (found != canvasOf_.end()) parent = found->second;
        }
        c->parent_.Reset(parent);
        c->rectTransform_ = c->GetGameObject().GetComponent<RectTransform>();
        if (parent) nested_.push_back(c);
    }
    structureBuiltAt_ = version;
    ownersBuiltAt_ = canvasChanges_;
}

void UiSystem::Layout() {
    ++layoutCount_;
    // Text set by code since the last look shows in this layout.
    fields_.ForEach([](InputField& field) {
        if (field.IsActiveAndEnabled() && !field.GetGameObject().IsDestroyed()) field.RefreshDisplay();
    });
    const std::vector<Canvas*>& canvases = canvases_.Raw();
    RefreshStructure();

    // A world canvas that no camera can see is left as it was laid out last: a long row of cards
    // is mostly off the screen, and its faces were most of a layout. It is laid out as soon as
    // something needs it (the renderer drawing it, a hit test at a point over it).
    views_.clear();
    bool cull = false;
    for (const Camera* camera : Camera::InDrawingOrder(engine_)) {
        const std::optional<DrawExtent> view = CameraView(*camera);
        if (!view) {
            cull = false;  // a turned camera may see anything
            break;
        }
        views_.push_back(*view);
        cull = true;
    }
    // One walk over every canvas decides which roots are seen and empties their lists; the
    // nested canvases, few, are emptied after it, once their roots are decided; then the roots
    // seen are laid out, in the order of the canvases.
    toLayOut_.clear();
    for (size_t i = 0; i < canvases.size(); ++i) {
        PrefetchCanvases(canvases, i);
        Canvas* c = canvases[i];
        if (!c) continue;
        c->culled_ = false;
        if (c->parent_) continue;
        const GameObject& o = c->GetGameObject();
        const bool live = o.ActiveInHierarchy() && !o.IsDestroyed();
        if (cull && c->renderMode == RenderMode::WorldSpace && live) {
            PlaceWorldRoot(*c);
            const std::optional<DrawExtent> extent = c->WorldExtent();
            c->culled_ = extent && std::none_of(views_.begin(), views_.end(),
                                                [&](const DrawExtent& view) { return extent->Overlaps(view); });
        }
        if (c->culled_) continue;
        c->graphics_.clear();
        if (live) toLayOut_.push_back(c);
    }
    for (Canvas* c : nested_)
        if (c->parent_ && !c->RootCanvas()->culled_) c->graphics_.clear();
    for (Canvas* c : toLayOut_) LayoutCanvas(*c);
    toLayOut_.clear();
}

void UiSystem::EnsureLaidOut(Canvas& canvas) {
    Canvas* root = canvas.RootCanvas();
    if (!root->culled_) return;
    const GameObject& o = root->GetGameObject();
    root->culled_ = false;
    if (!o.ActiveInHierarchy() || o.IsDestroyed()) return;
    RefreshStructure();
    // The nested canvases are filled again by this layout, as in a whole one.
    const std::function<void(GameObject&)> clearNested = [&](GameObject& object) {
        const auto found = canvasOf_.find(&object);
        if (found != canvasOf_.end() && found->second->RootCanvas() == root) found->second->graphics_.clear();
        Transform& t = object.GetTransform();
        for (int i = 0; i < t.ChildCount(); ++i) clearNested(t.GetChild(i)->GetGameObject());
    };
    clearNested(root->GetGameObject());
    LayoutCanvas(*root);
}

void UiSystem::PlaceWorldRoot(Canvas& canvas) {
    RectTransform* rt = canvas.rectTransform_;
    Rect rect{-50, -50, 100, 100};
    if (rt) {
        rect = {-rt->pivot.x * rt->sizeDelta.x, -rt->pivot.y * rt->sizeDelta.y, rt->sizeDelta.x, rt->sizeDelta.y};
        rt->rect_ = rect;
    }
    canvas.scaleFactor_ = 1;
    canvas.rect_ = rect;
}

void UiSystem::LayoutCanvas(Canvas& canvas) {
    GameObject& object = canvas.GetGameObject();
    Transform& t = object.GetTransform();
    Rect rect;
    if (canvas.renderMode == RenderMode::ScreenSpaceOverlay) {
        RectTransform* rt = canvas.rectTransform_;
        const int w = engine_.ScreenWidth(), h = engine_.ScreenHeight();
        const CanvasScaler* scaler = object.GetComponent<CanvasScaler>();
        const float factor = scaler && scaler->Enabled() ? scaler->ScaleFactorFor(w, h) : 1.0f;
        canvas.scaleFactor_ = factor;
        const Vector2 size(float(w) / factor, float(h) / factor);
        rect = {-size.x / 2, -size.y / 2, size.x, size.y};
        // The canvas's world space is the screen: its centre at the screen's centre, one canvas
        // unit `factor` pixels.
        const Vector3 centre(float(w) / 2, float(h) / 2, 0);
        if (t.Position() != centre) t.SetPosition(centre);
        if (t.Rotation() != IdentityRotation()) t.SetRotation(IdentityRotation());
        SetWorldScale(t, factor);
        if (rt) {
            rt->anchorMin = rt->anchorMax = {0, 0};
            rt->pivot = {0.5f, 0.5f};
            rt->sizeDelta = size;
            rt->anchoredPosition = size / 2.0f;
            rt->rect_ = rect;
        }
        canvas.rect_ = rect;
    } else {
        PlaceWorldRoot(canvas);
        rect = canvas.rect_;
    }
    Collect(object, canvas, rect);
    LayoutChildren(object, rect, canvas);
}

void UiSystem::LayoutChildren(GameObject& object, const Rect& rect, Canvas& canvas) {
    Transform& t = object.GetTransform();
    const int count = t.ChildCount();
    for (int i = 0; i < count; ++i) {
        GameObject& child = t.GetChild(i)->GetGameObject();
        if (!child.ActiveSelf() || child.IsDestroyed()) continue;
        RectTransform* rt = nullptr;
        for (const auto& c : child.Components())
            if ((rt = ComponentAs<RectTransform>(c.get()))) break;
        const auto found = canvasOf_.find(&child);
        Canvas* nested = found != canvasOf_.end() ? found->second : nullptr;
        Rect childRect = rect;
        if (rt) {
            rt->ApplyLayout(rect);
            childRect = rt->rect_;
        }
        Canvas* target = &canvas;
        if (nested) {
            // A nested canvas draws its own part, in its root's space.
            nested->rect_ = childRect;
            nested->scaleFactor_ = canvas.scaleFactor_;
            target = nested;
        }
        Collect(child, *target, childRect);
        LayoutChildren(child, childRect, *target);
    }
}

void UiSystem::Collect(GameObject& object, Canvas& canvas, const Rect& rect) {
    for (const auto& c : object.Components()) {
        if (auto* g = ComponentAs<Graphic>(c.get())) {
            g->canvas_.Reset(&canvas);
            g->rect_ = rect;
            canvas.graphics_.emplace_back(g);
        }
    }
}

std::vector<Graphic*> UiSystem::RaycastAll(Vector2 screenPos) {
    struct Candidate {
        Canvas* canvas;
        int sortingOrder;
        float depth;
        size_t created;
        size_t firstHit, hitCount;  // in canvasHits
    };
    // The reverse of drawing order: what is drawn last is on top.
    auto topFirst = [](const Candidate& a, const Candidate& b) {
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
        if (a.depth != b.depth) return a.depth < b.depth;
        return a.created > b.created;
    };
    std::vector<Graphic*> hits, canvasHits;
    std::vector<Candidate> candidates;
    // Each canvas is tested first and only the ones hit are put in order: a row of cards has a
    // button canvas on every card, and sorting them all at each pointer move was most of a hit test.
    auto hitCanvases = [&](const PointerRay& ray) {
        canvasHits.clear();
        std::vector<Candidate> hitOnes;
        for (Candidate& candidate : candidates) {
            candidate.firstHit = canvasHits.size();
            const auto& graphics = candidate.canvas->graphics_;
            for (auto it = graphics.rbegin(); it != graphics.rend(); ++it) {
                Graphic* g = it->Get();
                if (!g || !g->raycastTarget || !g->IsActiveAndEnabled() || g->GetGameObject().IsDestroyed()) continue;
                if (Hits(*g, ray)) canvasHits.push_back(g);
            }
            candidate.hitCount = canvasHits.size() - candidate.firstHit;
            if (candidate.hitCount > 0) hitOnes.push_back(candidate);
        }
        std::sort(hitOnes.begin(), hitOnes.end(), topFirst);
        for (const Candidate& candidate : hitOnes)
            for (size_t i = 0; i < candidate.hitCount; ++i) {
                Graphic* g = canvasHits[candidate.firstHit + i];
                // A canvas seen through two cameras is listed where it is seen first.
                if (std::find(hits.begin(), hits.end(), g) == hits.end()) hits.push_back(g);
            }
    };
    const std::vector<Canvas*>& canvases = canvases_.Raw();
    // The switch first: it is read off the canvas (and the ones it is in), while the rest reads
    // its object, and most canvases of a row of cards (their faces) let presses through.
    auto takesPresses = [](const Canvas* c) {
        return c && c->RaycasterEnabled() && c->IsActiveAndEnabled() && !c->GetGameObject().IsDestroyed();
    };

    // Overlay canvases are drawn after every camera, over them.
    for (size_t i = 0; i < canvases.size(); ++i)
        if (Canvas* c = canvases[i]; takesPresses(c) && c->Space() == DrawSpace::ScreenOverlay)
            candidates.push_back({c, c->sortingOrder, 0, i, 0, 0});
    hitCanvases({{screenPos.x, screenPos.y, 0}, {0, 0, 1}, true});

    // World canvases through each camera showing at the point, the last drawn first.
    for (const Camera* camera : Camera::SeenAt(engine_, screenPos)) {
        candidates.clear();
        const Vector3 origin = camera->ScreenToWorldPoint({screenPos.x, screenPos.y, 0});
        // Through a camera that looks straight along z, the ray meets every canvas at the point's
        // x and y: a canvas whose box (Canvas::WorldExtent) is elsewhere cannot be hit.
        const bool straight = CameraView(*camera).has_value();
        auto missed = [&](const Canvas& c) {
            const std::optional<DrawExtent> extent = c.WorldExtent();
            return extent && !extent->Overlaps(DrawExtent{{origin.x, origin.y}, {origin.x, origin.y}});
        };
        for (size_t i = 0; i < canvases.size(); ++i) {
            PrefetchCanvases(canvases, i);
            Canvas* c = canvases[i];
            if (!takesPresses(c) || c->Space() != DrawSpace::World) continue;
            if (Canvas* root = c->RootCanvas(); root->culled_) {
                if (straight && missed(*root)) continue;
                EnsureLaidOut(*c);  // left out of the last layout, but the pointer may be over it
            }
            if (straight && missed(*c)) continue;
            if (c->cullBackFace && c->FacesAwayFrom(*camera)) continue;  // not drawn, so not hit
            candidates.push_back({c, c->sortingOrder, c->DepthFrom(*camera), i, 0, 0});
        }
        hitCanvases({origin, camera->GetTransform().Forward(), false});
    }
    return hits;
}

Graphic* UiSystem::RaycastGraphic(Vector2 screenPos) {
    std::vector<Graphic*> hits = RaycastAll(screenPos);
    return hits.empty() ? nullptr : hits.front();
}

GameObject* UiSystem::RaycastControl(Vector2 screenPos) {
    Graphic* hit = RaycastGraphic(screenPos);
    if (!hit) return nullptr;
    for (Transform* t = &hit->GetTransform(); t; t = t->Parent()) {
        for (const auto& c : t->GetGameObject().Components()) {
            auto* s = ComponentAs<Selectable>(c.get());
            if (s && s->IsActiveAndEnabled()) return &t->GetGameObject();
        }
    }
    return &hit->GetGameObject();
}

std::optional<Vector2> UiSystem::ScreenToLocalPoint(const Graphic& graphic, Vector2 screenPos) {
    const Canvas* canvas = graphic.GetCanvas();
    if (!canvas || canvas->Space() == DrawSpace::ScreenOverlay)
        return LocalPoint(graphic, {{screenPos.x, screenPos.y, 0}, {0, 0, 1}, true});
    for (const Camera* camera : Camera::SeenAt(engine_, screenPos)) {
        const Vector3 origin = camera->ScreenToWorldPoint({screenPos.x, screenPos.y, 0});
        if (std::optional<Vector2> p = LocalPoint(graphic, {origin, camera->GetTransform().Forward(), false})) return p;
    }
    return std::nullopt;
}

GameObject* UiSystem::ControlUnderMouse() {
    const Vector2 mouse = engine_.Input().MousePosition();
    if (hoverLayout_ != layoutCount_ || hoverPosition_ != mouse) {
        hover_.Reset(RaycastControl(mouse));
        hoverLayout_ = layoutCount_;
        hoverPosition_ = mouse;
    }
    return hover_.Get();
}

bool UiSystem::IsPointerOverControl() {
    Engine* engine = Engine::CurrentOrNull();
    return engine && engine->Ui().IsOverControl(engine->Input().MousePosition());
}

bool UiSystem::IsTouchOverControl(int fingerId) {
    Engine* engine = Engine::CurrentOrNull();
    if (!engine) return false;
    const std::optional<Touch> touch = engine->Input().FindTouch(fingerId);
    return touch && engine->Ui().IsOverControl(touch->position);
}

}  // namespace engine
