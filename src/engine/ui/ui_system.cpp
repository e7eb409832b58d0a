#include "engine/ui/ui_system.h"

#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

struct PointerRay {
    Vector3 origin;
    Vector3 direction;
    bool bothWays;  // overlay canvases have no camera to be in front of
};

bool Hits(const Graphic& graphic, const PointerRay& ray) {
    const Matrix4 toLocal = graphic.GetTransform().WorldToLocal();
    const Vector3 o(toLocal * glm::vec4(ray.origin, 1.0f));
    const Vector3 d(toLocal * glm::vec4(ray.direction, 0.0f));
    if (std::fabs(d.z) < 1e-9f) return false;  // seen edge-on
    const float t = -o.z / d.z;
    if (!ray.bothWays && t < 0) return false;
    const Vector3 p = o + t * d;
    return graphic.HitTest({p.x, p.y});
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
}

void UiSystem::Register(Canvas& canvas) { canvases_.Add(canvas); }

void UiSystem::Unregister(Canvas& canvas) { canvases_.Remove(canvas); }

void UiSystem::Layout() {
    ++layoutCount_;
    const std::vector<Canvas*>& canvases = canvases_.Raw();
    canvasOf_.clear();
    for (const auto& component : canvases)
        if (component) canvasOf_.emplace(&component->GetGameObject(), component);
    // Canvases register as they are made, which is also the order their object holds them in:
    // the first one kept for an object is the one GetComponent<Canvas> finds.
    for (Canvas* c : canvases) {
        if (!c) continue;
        c->graphics_.clear();
        Canvas* parent = nullptr;
        for (Transform* p = c->GetTransform().Parent(); p && !parent; p = p->Parent()) {
            const auto found = canvasOf_.find(&p->GetGameObject());
            if (found != canvasOf_.end()) parent = found->second;
        }
        c->parent_.Reset(parent);
    }
    for (Canvas* c : canvases) {
        if (!c) continue;
        const GameObject& o = c->GetGameObject();
        if (!c->parent_ && o.ActiveInHierarchy() && !o.IsDestroyed()) LayoutCanvas(*c);
    }
}

void UiSystem::LayoutCanvas(Canvas& canvas) {
    GameObject& object = canvas.GetGameObject();
    Transform& t = object.GetTransform();
    RectTransform* rt = object.GetComponent<RectTransform>();
    Rect rect;
    if (canvas.renderMode == RenderMode::ScreenSpaceOverlay) {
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
    } else {
        canvas.scaleFactor_ = 1;
        if (rt)
            rect = {-rt->pivot.x * rt->sizeDelta.x, -rt->pivot.y * rt->sizeDelta.y, rt->sizeDelta.x, rt->sizeDelta.y};
        else
            rect = {-50, -50, 100, 100};
        if (rt) rt->rect_ = rect;
    }
    canvas.rect_ = rect;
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
            if ((rt = dynamic_cast<RectTransform*>(c.get()))) break;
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
        if (auto* g = dynamic_cast<Graphic*>(c.get())) {
            g->canvas_.Reset(&canvas);
            g->rect_ = rect;
            canvas.graphics_.emplace_back(g);
        }
    }
}

std::vector<Graphic*> UiSystem::RaycastAll(Vector2 screenPos) const {
    struct Candidate {
        Canvas* canvas;
        int sortingOrder;
        float depth;
        size_t created;
    };
    // The reverse of drawing order: what is drawn last is on top.
    auto topFirst = [](const Candidate& a, const Candidate& b) {
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
        if (a.depth != b.depth) return a.depth < b.depth;
        return a.created > b.created;
    };
    std::vector<Graphic*> hits;
    std::vector<Candidate> candidates;
    auto hitCanvases = [&](const PointerRay& ray) {
        std::sort(candidates.begin(), candidates.end(), topFirst);
        for (const Candidate& candidate : candidates) {
            const auto& graphics = candidate.canvas->graphics_;
            for (auto it = graphics.rbegin(); it != graphics.rend(); ++it) {
                Graphic* g = it->Get();
                if (!g || !g->raycastTarget || !g->IsActiveAndEnabled() || g->GetGameObject().IsDestroyed()) continue;
                // A canvas seen through two cameras is listed where it is seen first.
                if (Hits(*g, ray) && std::find(hits.begin(), hits.end(), g) == hits.end()) hits.push_back(g);
            }
        }
    };
    const std::vector<Canvas*>& canvases = canvases_.Raw();
    auto takesPresses = [](const Canvas* c) {
        return c && c->IsActiveAndEnabled() && !c->GetGameObject().IsDestroyed() && c->RaycasterEnabled();
    };

    // Overlay canvases are drawn after every camera, over them.
    for (size_t i = 0; i < canvases.size(); ++i)
        if (Canvas* c = canvases[i]; takesPresses(c) && c->Space() == DrawSpace::ScreenOverlay)
            candidates.push_back({c, c->sortingOrder, 0, i});
    hitCanvases({{screenPos.x, screenPos.y, 0}, {0, 0, 1}, true});

    // World canvases through each camera showing at the point, the last drawn first.
    for (const Camera* camera : Camera::SeenAt(engine_, screenPos)) {
        candidates.clear();
        for (size_t i = 0; i < canvases.size(); ++i) {
            Canvas* c = canvases[i];
            if (!takesPresses(c) || c->Space() != DrawSpace::World) continue;
            if (c->cullBackFace && c->FacesAwayFrom(*camera)) continue;  // not drawn, so not hit
            candidates.push_back({c, c->sortingOrder, c->DepthFrom(*camera), i});
        }
        hitCanvases(
            {camera->ScreenToWorldPoint({screenPos.x, screenPos.y, 0}), camera->GetTransform().Forward(), false});
    }
    return hits;
}

Graphic* UiSystem::RaycastGraphic(Vector2 screenPos) const {
    std::vector<Graphic*> hits = RaycastAll(screenPos);
    return hits.empty() ? nullptr : hits.front();
}

GameObject* UiSystem::RaycastControl(Vector2 screenPos) const {
    Graphic* hit = RaycastGraphic(screenPos);
    if (!hit) return nullptr;
    for (Transform* t = &hit->GetTransform(); t; t = t->Parent()) {
        for (const auto& c : t->GetGameObject().Components()) {
            auto* s = dynamic_cast<Selectable*>(c.get());
            if (s && s->IsActiveAndEnabled()) return &t->GetGameObject();
        }
    }
    return &hit->GetGameObject();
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
