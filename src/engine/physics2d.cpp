#include "engine/physics2d.h"

#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/scene.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

float Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }

float SignedArea(const std::vector<Vector2>& p) {
    float area = 0;
    for (size_t i = 0, n = p.size(); i < n; ++i) area += Cross(p[i], p[(i + 1) % n]);
    return area * 0.5f;
}

bool IsConvex(const std::vector<Vector2>& p) {
    int sign = 0;
    for (size_t i = 0, n = p.size(); i < n; ++i) {
        const float c = Cross(p[(i + 1) % n] - p[i], p[(i + 2) % n] - p[(i + 1) % n]);
        if (std::abs(c) <= 1e-12f) continue;
        const int s = c > 0 ? 1 : -1;
        if (sign != 0 && s != sign) return false;
        sign = s;
    }
    return true;
}

bool InTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    // Counter-clockwise triangle; points on its edges count as inside, so that an ear with
    // another vertex on its boundary is refused (that vertex would be cut off).
    return Cross(b - a, p - a) >= 0 && Cross(c - b, p - b) >= 0 && Cross(a - c, p - c) >= 0;
}

// Ear clipping: triangles as index triples into `p`.
std::vector<std::vector<int>> Triangulate(const std::vector<Vector2>& p) {
    std::vector<int> ring(p.size());
    for (size_t i = 0; i < p.size(); ++i) ring[i] = int(i);
    if (SignedArea(p) < 0) std::reverse(ring.begin(), ring.end());
    std::vector<std::vector<int>> out;
    size_t guard = 0;
    size_t i = 0;
    while (ring.size() > 3) {
        const size_t n = ring.size();
        const int a = ring[(i + n - 1) % n], b = ring[i % n], c = ring[(i + 1) % n];
        bool ear = Cross(p[size_t(b)] - p[size_t(a)], p[size_t(c)] - p[size_t(b)]) > 0;
        for (size_t k = 0; ear && k < n; ++k) {
            const int v = ring[k];
            if (v == a || v == b || v == c) continue;
            if (p[size_t(v)] == p[size_t(a)] || p[size_t(v)] == p[size_t(b)] || p[size_t(v)] == p[size_t(c)]) continue;
            if (InTriangle(p[size_t(v)], p[size_t(a)], p[size_t(b)], p[size_t(c)])) ear = false;
        }
        if (ear) {
            out.push_back({a, b, c});
            ring.erase(ring.begin() + std::ptrdiff_t(i % n));
            guard = 0;
            if (i >= ring.size()) i = 0;
            continue;
        }
        i = (i + 1) % n;
        if (++guard > n) {
            // No ear left: the outline crosses itself. A fan over the rest keeps the area
            // roughly right instead of dropping it.
            for (size_t k = 1; k + 1 < ring.size(); ++k) out.push_back({ring[0], ring[k], ring[k + 1]});
            return out;
        }
    }
    if (ring.size() == 3) out.push_back({ring[0], ring[1], ring[2]});
    return out;
}

// Separating axis test on two convex point sets (either may be a segment or a point).
bool ConvexOverlap(const std::vector<Vector2>& a, const std::vector<Vector2>& b) {
    auto separatedOn = [](const std::vector<Vector2>& edges, const std::vector<Vector2>& p, const std::vector<Vector2>& q) {
        const size_t n = edges.size();
        if (n < 2) return false;
        for (size_t i = 0; i < n; ++i) {
            const Vector2 e = edges[(i + 1) % n] - edges[i];
            const Vector2 axis{-e.y, e.x};
            if (axis.x == 0 && axis.y == 0) continue;
            float minP = std::numeric_limits<float>::max(), maxP = -minP, minQ = minP, maxQ = -minP;
            for (Vector2 v : p) {
                const float d = glm::dot(v, axis);
                minP = std::min(minP, d);
                maxP = std::max(maxP, d);
            }
            for (Vector2 v : q) {
                const float d = glm::dot(v, axis);
                minQ = std::min(minQ, d);
                maxQ = std::max(maxQ, d);
            }
            // Shapes that only touch do not overlap: cards laid edge to edge are not on top of each other.
            if (maxP <= minQ || maxQ <= minP) return true;
        }
        return false;
    };
    if (a.empty() || b.empty()) return false;
    return !separatedOn(a, a, b) && !separatedOn(b, a, b);
}

Bounds2D BoundsOf(const std::vector<Vector2>& p) {
    Bounds2D b;
    if (p.empty()) return b;
    b.min = b.max = p[0];
    for (Vector2 v : p) {
        b.min = glm::min(b.min, v);
        b.max = glm::max(b.max, v);
    }
    return b;
}

// Active by the objects' own flags up the hierarchy: while a parent is being switched off, its
// children's cached state lags behind for a moment, and an exit must not go to them then.
bool ReallyActive(const GameObject& object) {
    for (const Transform* t = &object.GetTransform(); t; t = t->Parent())
        if (!t->GetGameObject().ActiveSelf()) return false;
    return true;
}

bool CanHear(const GameObject& object) {
    const Scene* scene = object.GetScene();
    return scene && scene->IsLoaded() && !object.IsDestroyed() && ReallyActive(object);
}

void NotifyObject(GameObject& object, Collider2D& other, bool entering) {
    std::vector<Ref<Component>> targets;
    targets.reserve(object.Components().size());
    for (const auto& c : object.Components()) targets.emplace_back(c.get());
    Ref<Collider2D> otherRef(&other);
    for (auto& r : targets) {
        Component* c = r.Get();
        if (!c || !otherRef || !CanHear(object)) continue;
        if (entering)
            c->OnTriggerEnter2D(other);
        else
            c->OnTriggerExit2D(other);
    }
}

}  // namespace

// ---- colliders ----------------------------------------------------------------------------

Collider2D::Collider2D() {
    physics_ = &GetEngine().Physics();
    physics_->Register(*this);
}

Collider2D::~Collider2D() {
    if (physics_) physics_->Unregister(*this);
}

void Collider2D::OnDisable() {
    // Overlaps end now, while both colliders are whole, rather than at the next step, when this
    // one may already be freed.
    if (physics_) physics_->EndOverlapsOf(*this);
}

std::vector<Vector2> PolygonCollider2D::LocalOutline() const {
    std::vector<Vector2> out;
    out.reserve(points.size());
    for (Vector2 p : points) out.push_back(p + offset);
    return out;
}

std::vector<Vector2> BoxCollider2D::LocalOutline() const {
    const Vector2 h = glm::abs(size) * 0.5f;
    return {offset + Vector2(-h.x, -h.y), offset + Vector2(h.x, -h.y), offset + Vector2(h.x, h.y), offset + Vector2(-h.x, h.y)};
}

std::vector<Vector2> Collider2D::WorldOutline() const {
    std::vector<Vector2> out = LocalOutline();
    const Matrix4& m = GetTransform().LocalToWorld();
    for (Vector2& p : out) {
        const glm::vec4 w = m * glm::vec4(p.x, p.y, 0.0f, 1.0f);
        p = {w.x, w.y};
    }
    return out;
}

Bounds2D Collider2D::WorldBounds() const { return BoundsOf(WorldOutline()); }

const std::vector<std::vector<int>>& Collider2D::ConvexPieces(const std::vector<Vector2>& outline) const {
    if (cacheValid_ && outline == cachedOutline_) return cachedPieces_;
    cacheValid_ = true;
    cachedOutline_ = outline;
    cachedPieces_.clear();
    if (outline.empty()) return cachedPieces_;
    if (outline.size() <= 3 || IsConvex(outline)) {
        std::vector<int> all(outline.size());
        for (size_t i = 0; i < all.size(); ++i) all[i] = int(i);
        cachedPieces_.push_back(std::move(all));
    } else {
        cachedPieces_ = Triangulate(outline);
    }
    return cachedPieces_;
}

void Collider2D::WorldPieces(std::vector<std::vector<Vector2>>& out) const {
    out.clear();
    const std::vector<Vector2> local = LocalOutline();
    const auto& pieces = ConvexPieces(local);
    const std::vector<Vector2> world = WorldOutline();
    for (const auto& piece : pieces) {
        std::vector<Vector2> w;
        w.reserve(piece.size());
        for (int i : piece) w.push_back(world[size_t(i)]);
        out.push_back(std::move(w));
    }
}

bool Collider2D::OverlapPoint(Vector2 q) const {
    const std::vector<Vector2> p = WorldOutline();
    const size_t n = p.size();
    if (n < 3) return false;
    // Even-odd crossing test: works for concave outlines without splitting them.
    bool inside = false;
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        if ((p[i].y > q.y) != (p[j].y > q.y)) {
            const float x = p[j].x + (q.y - p[j].y) * (p[i].x - p[j].x) / (p[i].y - p[j].y);
            if (q.x < x) inside = !inside;
        }
    }
    return inside;
}

bool Collider2D::Overlaps(const Collider2D& other) const {
    std::vector<std::vector<Vector2>> mine, theirs;
    WorldPieces(mine);
    other.WorldPieces(theirs);
    for (const auto& a : mine)
        for (const auto& b : theirs)
            if (ConvexOverlap(a, b)) return true;
    return false;
}

bool Collider2D::Participates() const {
    const GameObject& o = GetGameObject();
    const Scene* scene = o.GetScene();
    return IsActiveAndEnabled() && scene && scene->IsLoaded() && ReallyActive(o);
}

// ---- the system ---------------------------------------------------------------------------

Physics2D::Physics2D(Engine& engine) : engine_(engine) {}

Physics2D::~Physics2D() {
    for (Collider2D* c : colliders_)
        if (c) c->physics_ = nullptr;
}

void Physics2D::Register(Collider2D& collider) {
    collider.id_ = nextId_++;
    colliders_.push_back(&collider);
}

void Physics2D::Unregister(Collider2D& collider) {
    auto it = std::find(colliders_.begin(), colliders_.end(), &collider);
    if (it != colliders_.end()) *it = nullptr;
    // Whatever overlaps it still had end silently: the other side was told in OnDisable, or the
    // collider never finished waking.
    const uint32_t id = collider.id_;
    contacts_.erase(std::remove_if(contacts_.begin(), contacts_.end(),
                                   [id](uint64_t k) { return uint32_t(k >> 32) == id || uint32_t(k) == id; }),
                    contacts_.end());
}

size_t Physics2D::ColliderCount() const {
    return size_t(std::count_if(colliders_.begin(), colliders_.end(), [](Collider2D* c) { return c != nullptr; }));
}

Collider2D* Physics2D::ById(uint32_t id) const {
    for (Collider2D* c : colliders_)
        if (c && c->id_ == id) return c;
    return nullptr;
}

bool Physics2D::AreOverlapping(const Collider2D& a, const Collider2D& b) const {
    return std::binary_search(contacts_.begin(), contacts_.end(), PairKey(a.id_, b.id_));
}

void Physics2D::EndOverlapsOf(Collider2D& collider) {
    const uint32_t id = collider.id_;
    std::vector<uint64_t> ended;
    for (uint64_t k : contacts_)
        if (uint32_t(k >> 32) == id || uint32_t(k) == id) ended.push_back(k);
    if (ended.empty()) return;
    contacts_.erase(std::remove_if(contacts_.begin(), contacts_.end(),
                                   [id](uint64_t k) { return uint32_t(k >> 32) == id || uint32_t(k) == id; }),
                    contacts_.end());
    Ref<Collider2D> self(&collider);
    for (uint64_t k : ended) {
        const uint32_t otherId = uint32_t(k >> 32) == id ? uint32_t(k) : uint32_t(k >> 32);
        Collider2D* other = ById(otherId);
        if (!other || !self) continue;
        Ref<Collider2D> otherRef(other);
        NotifyObject(other->GetGameObject(), collider, false);
        if (self && otherRef) NotifyObject(collider.GetGameObject(), *other, false);
    }
}

void Physics2D::Step() {
    colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), nullptr), colliders_.end());

    // Broad phase: a uniform grid of the trigger areas only (every pair needs a trigger), with a
    // cell about the size of a typical trigger. Every participating collider then asks the cells
    // under its bounds.
    entries_.clear();
    for (Collider2D* c : colliders_)
        if (c->Participates()) entries_.push_back({c, c->WorldBounds(), c->isTrigger});

    std::vector<size_t> triggers;
    std::vector<float> extents;
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (!entries_[i].trigger) continue;
        triggers.push_back(i);
        const Vector2 e = entries_[i].bounds.max - entries_[i].bounds.min;
        extents.push_back(std::max(e.x, e.y));
    }
    found_.clear();
    if (!triggers.empty()) {
        std::nth_element(extents.begin(), extents.begin() + std::ptrdiff_t(extents.size() / 2), extents.end());
        const float cell = std::max(extents[extents.size() / 2], 1e-4f);
        constexpr long kMaxCells = 64;
        auto cellRange = [cell](const Bounds2D& b, long& x0, long& y0, long& x1, long& y1) {
            auto idx = [cell](float v) {
                return long(std::clamp(std::floor(v / cell), -1.0e9f, 1.0e9f));
            };
            x0 = idx(b.min.x), y0 = idx(b.min.y), x1 = idx(b.max.x), y1 = idx(b.max.y);
            return (x1 - x0 + 1) * (y1 - y0 + 1);
        };
        auto cellKey = [](long x, long y) { return (uint64_t(uint32_t(int32_t(x))) << 32) | uint32_t(int32_t(y)); };

        std::vector<std::pair<uint64_t, uint32_t>> grid;  // (cell, index into triggers)
        std::vector<uint32_t> bigTriggers;                // too large for the grid: checked against all
        for (uint32_t t = 0; t < triggers.size(); ++t) {
            long x0, y0, x1, y1;
            if (cellRange(entries_[triggers[t]].bounds, x0, y0, x1, y1) > kMaxCells) {
                bigTriggers.push_back(t);
                continue;
            }
            for (long x = x0; x <= x1; ++x)
                for (long y = y0; y <= y1; ++y) grid.emplace_back(cellKey(x, y), t);
        }
        std::sort(grid.begin(), grid.end());

        std::vector<size_t> seen(triggers.size(), size_t(-1));
        for (size_t i = 0; i < entries_.size(); ++i) {
            const Entry& e = entries_[i];
            auto consider = [&](uint32_t t) {
                if (seen[t] == i) return;
                seen[t] = i;
                const size_t j = triggers[t];
                // A pair of triggers is met from both sides; take it from the later one only.
                if (j == i || (e.trigger && j > i)) return;
                const Entry& o = entries_[j];
                if (&o.collider->GetGameObject() == &e.collider->GetGameObject()) return;
                if (!e.bounds.Overlaps(o.bounds)) return;
                if (e.collider->Overlaps(*o.collider)) found_.push_back(PairKey(e.collider->id_, o.collider->id_));
            };
            for (uint32_t t : bigTriggers) consider(t);
            long x0, y0, x1, y1;
            if (cellRange(e.bounds, x0, y0, x1, y1) > kMaxCells) {
                for (uint32_t t = 0; t < triggers.size(); ++t) consider(t);
                continue;
            }
            for (long x = x0; x <= x1; ++x) {
                for (long y = y0; y <= y1; ++y) {
                    const uint64_t key = cellKey(x, y);
                    auto it = std::lower_bound(grid.begin(), grid.end(), std::make_pair(key, uint32_t(0)));
                    for (; it != grid.end() && it->first == key; ++it) consider(it->second);
                }
            }
        }
        std::sort(found_.begin(), found_.end());
        found_.erase(std::unique(found_.begin(), found_.end()), found_.end());
    }

    std::vector<uint64_t> started, ended;
    std::set_difference(found_.begin(), found_.end(), contacts_.begin(), contacts_.end(), std::back_inserter(started));
    std::set_difference(contacts_.begin(), contacts_.end(), found_.begin(), found_.end(), std::back_inserter(ended));
    contacts_ = found_;
    if (started.empty() && ended.empty()) return;

    // Ends first, then starts, each in the order the colliders were made. Handlers may switch
    // colliders off meanwhile: a start is only told while its pair still overlaps.
    for (uint64_t k : ended) {
        Collider2D* a = ById(uint32_t(k >> 32));
        Collider2D* b = ById(uint32_t(k));
        if (!a || !b) continue;
        Ref<Collider2D> ra(a), rb(b);
        NotifyObject(a->GetGameObject(), *b, false);
        if (ra && rb) NotifyObject(b->GetGameObject(), *a, false);
    }
    for (uint64_t k : started) {
        if (!std::binary_search(contacts_.begin(), contacts_.end(), k)) continue;
        Collider2D* a = ById(uint32_t(k >> 32));
        Collider2D* b = ById(uint32_t(k));
        if (!a || !b) continue;
        Ref<Collider2D> ra(a), rb(b);
        NotifyObject(a->GetGameObject(), *b, true);
        if (ra && rb && std::binary_search(contacts_.begin(), contacts_.end(), k)) NotifyObject(b->GetGameObject(), *a, true);
    }
}

GameObject* Physics2D::PickAt(Vector2 worldPoint) const {
    Collider2D* best = nullptr;
    float bestZ = 0;
    for (Collider2D* c : colliders_) {
        if (!c || !c->Participates()) continue;
        const GameObject& o = c->GetGameObject();
        const bool handles = std::any_of(o.Components().begin(), o.Components().end(), [](const auto& comp) {
            return comp->IsActiveAndEnabled() && comp->HandlesPointer();
        });
        if (!handles || !c->OverlapPoint(worldPoint)) continue;
        const float z = c->GetTransform().Position().z;
        // Later colliders win ties: colliders_ is in the order they were made.
        if (!best || z <= bestZ) {
            best = c;
            bestZ = z;
        }
    }
    return best ? &best->GetGameObject() : nullptr;
}

GameObject* Physics2D::RaycastPointer(Vector2 screenPos) {
    const Camera* camera = Camera::Main();
    if (!camera) return nullptr;
    const Vector3 world = camera->ScreenToWorldPoint(Vector3(screenPos, 0.0f));
    return PickAt({world.x, world.y});
}

}  // namespace engine
