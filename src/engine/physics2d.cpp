#include "engine/physics2d.h"

#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene.h"
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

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
bool ConvexOverlap(const Vector2* a, size_t na, const Vector2* b, size_t nb) {
    auto separatedOn = [&](const Vector2* edges, size_t n) {
        if (n < 2) return false;
        for (size_t i = 0; i < n; ++i) {
            const Vector2 e = edges[(i + 1) % n] - edges[i];
            const Vector2 axis{-e.y, e.x};
            if (axis.x == 0 && axis.y == 0) continue;
            float minA = std::numeric_limits<float>::max(), maxA = -minA, minB = minA, maxB = -minA;
            for (size_t k = 0; k < na; ++k) {
                const float d = glm::dot(a[k], axis);
                minA = std::min(minA, d);
                maxA = std::max(maxA, d);
            }
            for (size_t k = 0; k < nb; ++k) {
                const float d = glm::dot(b[k], axis);
                minB = std::min(minB, d);
                maxB = std::max(maxB, d);
            }
            // Shapes that only touch do not overlap: cards laid edge to edge are not on top of each other.
            if (maxA <= minB || maxB <= minA) return true;
        }
        return false;
    };
    if (na == 0 || nb == 0) return false;
    return !separatedOn(a, na) && !separatedOn(b, nb);
}

// Piece-by-piece test of two split outlines; `scratchA`/`scratchB` hold gathered pieces.
bool OutlinesOverlap(const Vector2* a, size_t na, const std::vector<std::vector<int>>& piecesA, const Vector2* b,
                     size_t nb, const std::vector<std::vector<int>>& piecesB, std::vector<Vector2>& scratchA,
                     std::vector<Vector2>& scratchB) {
    auto gather = [](const Vector2* p, size_t n, const std::vector<int>& piece, std::vector<Vector2>& out,
                     const Vector2*& data, size_t& count) {
        if (piece.size() == n) {  // the whole convex outline: no copy
            data = p;
            count = n;
            return;
        }
        out.clear();
        for (int i : piece) out.push_back(p[size_t(i)]);
        data = out.data();
        count = out.size();
    };
    for (const auto& pa : piecesA) {
        const Vector2* da;
        size_t ca;
        gather(a, na, pa, scratchA, da, ca);
        for (const auto& pb : piecesB) {
            const Vector2* db;
            size_t cb;
            gather(b, nb, pb, scratchB, db, cb);
            if (ConvexOverlap(da, ca, db, cb)) return true;
        }
    }
    return false;
}

Bounds2D BoundsOf(const Vector2* p, size_t n) {
    Bounds2D b;
    if (n == 0) return b;
    b.min = b.max = p[0];
    for (size_t i = 1; i < n; ++i) {
        b.min = glm::min(b.min, p[i]);
        b.max = glm::max(b.max, p[i]);
    }
    return b;
}

void ToWorld(const Matrix4& m, const Vector2* local, size_t n, std::vector<Vector2>& out) {
    for (size_t i = 0; i < n; ++i) {
        const glm::vec4 w = m * glm::vec4(local[i].x, local[i].y, 0.0f, 1.0f);
        out.emplace_back(w.x, w.y);
    }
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

// The sorting order an object is drawn at, for picking: the highest of its enabled renderables'
// and of those of its descendants that are no pointer targets of their own (no collider), or
// none when it draws nothing. A card's sprite, its face canvases and its dot all count for it.
std::optional<int> DrawnSortingOrder(const GameObject& object) {
    std::optional<int> best;
    auto consider = [&best](int order) { best = best ? std::max(*best, order) : order; };
    for (const auto& c : object.Components()) {
        if (!c->IsActiveAndEnabled()) continue;
        if (const auto* s = dynamic_cast<const SpriteRenderer*>(c.get()))
            consider(s->sortingOrder);
        else if (const auto* l = dynamic_cast<const LineRenderer*>(c.get()))
            consider(l->sortingOrder);
        else if (const auto* canvas = dynamic_cast<const Canvas*>(c.get()))
            consider(canvas->sortingOrder);
    }
    const Transform& t = object.GetTransform();
    for (int i = 0, n = t.ChildCount(); i < n; ++i) {
        const GameObject& child = t.GetChild(i)->GetGameObject();
        if (!child.ActiveInHierarchy() || child.IsDestroyed() || child.GetComponent<Collider2D>()) continue;
        if (const std::optional<int> order = DrawnSortingOrder(child)) consider(*order);
    }
    return best;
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

std::vector<Vector2> Collider2D::LocalOutline() const {
    std::vector<Vector2> out;
    AppendLocalOutline(out);
    return out;
}

void PolygonCollider2D::AppendLocalOutline(std::vector<Vector2>& out) const {
    for (Vector2 p : points) out.push_back(p + offset);
}

void BoxCollider2D::AppendLocalOutline(std::vector<Vector2>& out) const {
    const Vector2 h = glm::abs(size) * 0.5f;
    out.push_back(offset + Vector2(-h.x, -h.y));
    out.push_back(offset + Vector2(h.x, -h.y));
    out.push_back(offset + Vector2(h.x, h.y));
    out.push_back(offset + Vector2(-h.x, h.y));
}

std::vector<Vector2> Collider2D::WorldOutline() const {
    const std::vector<Vector2> local = LocalOutline();
    std::vector<Vector2> out;
    out.reserve(local.size());
    ToWorld(GetTransform().LocalToWorld(), local.data(), local.size(), out);
    return out;
}

Bounds2D Collider2D::WorldBounds() const {
    const std::vector<Vector2> p = WorldOutline();
    return BoundsOf(p.data(), p.size());
}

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
    const std::vector<Vector2> la = LocalOutline(), lb = other.LocalOutline();
    const auto& pa = ConvexPieces(la);
    const auto& pb = other.ConvexPieces(lb);
    const std::vector<Vector2> wa = WorldOutline(), wb = other.WorldOutline();
    std::vector<Vector2> sa, sb;
    return OutlinesOverlap(wa.data(), wa.size(), pa, wb.data(), wb.size(), pb, sa, sb);
}

bool Collider2D::Participates() const {
    const GameObject& o = GetGameObject();
    const Scene* scene = o.GetScene();
    return IsActiveAndEnabled() && scene && scene->IsLoaded() && ReallyActive(o);
}

// ---- the system ---------------------------------------------------------------------------

Physics2D::Physics2D(Engine& engine) : engine_(engine) {}

Physics2D::~Physics2D() {
    for (Collider2D* c : colliders_.Raw())
        if (c) c->physics_ = nullptr;
}

void Physics2D::Register(Collider2D& collider) {
    collider.id_ = nextId_++;
    colliders_.Add(collider);
    byId_.emplace(collider.id_, &collider);
}

void Physics2D::Unregister(Collider2D& collider) {
    colliders_.Remove(collider);
    byId_.erase(collider.id_);
    // Whatever overlaps it still had end silently: the other side was told in OnDisable, or the
    // collider never finished waking.
    const uint32_t id = collider.id_;
    contacts_.erase(std::remove_if(contacts_.begin(), contacts_.end(),
                                   [id](uint64_t k) { return uint32_t(k >> 32) == id || uint32_t(k) == id; }),
                    contacts_.end());
}

size_t Physics2D::ColliderCount() const { return colliders_.Size(); }

Collider2D* Physics2D::ById(uint32_t id) const {
    const auto found = byId_.find(id);
    return found != byId_.end() ? found->second : nullptr;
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

bool Physics2D::EntriesOverlap(const Entry& a, const Entry& b) {
    return OutlinesOverlap(a.points, a.count, *a.pieces, b.points, b.count, *b.pieces, pieceA_, pieceB_);
}

void Physics2D::FindOverlaps() {
    const uint64_t step = ++steps_;
    entries_.clear();
    changed_.clear();
    const std::vector<Collider2D*>& colliders = colliders_.Raw();
    for (size_t i = 0; i < colliders.size(); ++i) {
        // Thousands of colliders scattered in memory: ask for the ones ahead (see Prefetch).
        if (i + 2 * kPrefetchAhead < colliders.size() && colliders[i + 2 * kPrefetchAhead])
            Prefetch(colliders[i + 2 * kPrefetchAhead]);
        if (i + kPrefetchAhead < colliders.size() && colliders[i + kPrefetchAhead]) {
            const GameObject& o = colliders[i + kPrefetchAhead]->GetGameObject();
            Prefetch(&o, 2);
            Prefetch(&o.GetTransform(), 3);
        }
        Collider2D* c = colliders[i];
        if (!c || !c->Participates()) continue;
        local_.clear();
        c->AppendLocalOutline(local_);
        const auto& pieces = c->ConvexPieces(local_);
        const uint64_t version = c->GetTransform().Version();
        const bool moved = c->worldVersion_ != version || c->worldLocal_ != local_;
        if (moved) {
            c->worldVersion_ = version;
            c->worldLocal_ = local_;
            c->worldPoints_.clear();
            ToWorld(c->GetTransform().LocalToWorld(), local_.data(), local_.size(), c->worldPoints_);
            c->worldBounds_ = BoundsOf(c->worldPoints_.data(), c->worldPoints_.size());
        }
        c->steady_ = !moved && c->steppedAt_ + 1 == step && c->steppedAsTrigger_ == c->isTrigger;
        c->steppedAt_ = step;
        c->steppedAsTrigger_ = c->isTrigger;
        if (!c->steady_) changed_.push_back(uint32_t(entries_.size()));
        entries_.push_back(
            {c, c->worldBounds_, c->isTrigger, c->worldPoints_.data(), uint32_t(c->worldPoints_.size()), &pieces});
    }
    found_.clear();
    // A few colliders on the move (a card dragged over a still row): testing each of them against
    // all others is cheaper than laying every trigger into the grid again.
    if (changed_.size() <= std::max<size_t>(8, entries_.size() / 16))
        FindChangedOverlaps();
    else
        FindAllOverlaps();
    std::sort(found_.begin(), found_.end());
    found_.erase(std::unique(found_.begin(), found_.end()), found_.end());
}

void Physics2D::FindChangedOverlaps() {
    // A pair of steady colliders overlaps as it did: neither its shapes nor its rules changed.
    for (uint64_t k : lastFound_) {
        const Collider2D* a = ById(uint32_t(k >> 32));
        const Collider2D* b = ById(uint32_t(k));
        if (a && b && a->steady_ && b->steady_ && a->steppedAt_ == steps_ && b->steppedAt_ == steps_)
            found_.push_back(k);
    }
    for (uint32_t i : changed_) {
        const Entry& e = entries_[i];
        for (uint32_t j = 0; j < entries_.size(); ++j) {
            const Entry& o = entries_[j];
            // A pair of changed colliders is met from both sides; take it from the later one only.
            if (j == i || (!o.collider->steady_ && j > i)) continue;
            if (!e.trigger && !o.trigger) continue;
            if (!e.bounds.Overlaps(o.bounds)) continue;
            if (&o.collider->GetGameObject() == &e.collider->GetGameObject()) continue;
            if (EntriesOverlap(e, o)) found_.push_back(PairKey(e.collider->id_, o.collider->id_));
        }
    }
}

void Physics2D::FindAllOverlaps() {
    // Broad phase: a uniform grid of the trigger areas only (every pair needs a trigger), with a
    // cell about the size of a typical trigger. Every participating collider then asks the cells
    // under its bounds. Cells are hashed into a table of chains rebuilt every step.
    triggers_.clear();
    extents_.clear();
    for (uint32_t i = 0; i < entries_.size(); ++i) {
        if (!entries_[i].trigger) continue;
        triggers_.push_back(i);
        const Vector2 e = entries_[i].bounds.max - entries_[i].bounds.min;
        extents_.push_back(std::max(e.x, e.y));
    }
    if (triggers_.empty()) return;
    std::nth_element(extents_.begin(), extents_.begin() + std::ptrdiff_t(extents_.size() / 2), extents_.end());
    const float cell = std::max(extents_[extents_.size() / 2], 1e-4f);
    constexpr long kMaxCells = 64;
    auto cellRange = [cell](const Bounds2D& b, long& x0, long& y0, long& x1, long& y1) {
        auto index = [cell](float v) { return long(std::clamp(std::floor(v / cell), -1.0e9f, 1.0e9f)); };
        x0 = index(b.min.x), y0 = index(b.min.y), x1 = index(b.max.x), y1 = index(b.max.y);
        return (x1 - x0 + 1) * (y1 - y0 + 1);
    };
    auto cellKey = [](long x, long y) { return (uint64_t(uint32_t(int32_t(x))) << 32) | uint32_t(int32_t(y)); };
    size_t buckets = 64;
    while (buckets < triggers_.size() * 8) buckets *= 2;
    const uint64_t mask = buckets - 1;
    auto bucketOf = [mask](uint64_t key) { return size_t((key * 0x9E3779B97F4A7C15ull) >> 32) & mask; };
    cellHeads_.assign(buckets, -1);
    cellNodes_.clear();
    bigTriggers_.clear();
    for (uint32_t t = 0; t < triggers_.size(); ++t) {
        long x0, y0, x1, y1;
        if (cellRange(entries_[triggers_[t]].bounds, x0, y0, x1, y1) > kMaxCells) {
            bigTriggers_.push_back(t);
            continue;
        }
        for (long x = x0; x <= x1; ++x) {
            for (long y = y0; y <= y1; ++y) {
                const uint64_t key = cellKey(x, y);
                int32_t& head = cellHeads_[bucketOf(key)];
                cellNodes_.push_back({key, t, head});
                head = int32_t(cellNodes_.size() - 1);
            }
        }
    }

    seen_.assign(triggers_.size(), uint32_t(-1));
    for (uint32_t i = 0; i < entries_.size(); ++i) {
        const Entry& e = entries_[i];
        auto consider = [&](uint32_t t) {
            if (seen_[t] == i) return;
            seen_[t] = i;
            const uint32_t j = triggers_[t];
            // A pair of triggers is met from both sides; take it from the later one only.
            if (j == i || (e.trigger && j > i)) return;
            const Entry& o = entries_[j];
            if (!e.bounds.Overlaps(o.bounds)) return;
            if (&o.collider->GetGameObject() == &e.collider->GetGameObject()) return;
            if (EntriesOverlap(e, o)) found_.push_back(PairKey(e.collider->id_, o.collider->id_));
        };
        for (uint32_t t : bigTriggers_) consider(t);
        long x0, y0, x1, y1;
        if (cellRange(e.bounds, x0, y0, x1, y1) > kMaxCells) {
            for (uint32_t t = 0; t < triggers_.size(); ++t) consider(t);
            continue;
        }
        for (long x = x0; x <= x1; ++x) {
            for (long y = y0; y <= y1; ++y) {
                const uint64_t key = cellKey(x, y);
                for (int32_t n = cellHeads_[bucketOf(key)]; n >= 0; n = cellNodes_[size_t(n)].next)
                    if (cellNodes_[size_t(n)].cell == key) consider(cellNodes_[size_t(n)].trigger);
            }
        }
    }
}

void Physics2D::Step() {
    FindOverlaps();
    lastFound_ = found_;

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
        if (ra && rb && std::binary_search(contacts_.begin(), contacts_.end(), k))
            NotifyObject(b->GetGameObject(), *a, true);
    }
}

GameObject* Physics2D::PickAt(Vector2 worldPoint, const Camera* viewer) const {
    const Collider2D* best = nullptr;
    int bestOrder = 0;
    float bestDepth = 0;
    const Transform* view = viewer ? &viewer->GetTransform() : nullptr;
    for (const Collider2D* c : colliders_.Raw()) {
        if (!c || !c->Participates()) continue;
        const GameObject& o = c->GetGameObject();
        const bool handles = std::any_of(o.Components().begin(), o.Components().end(), [](const auto& comp) {
            return comp->HandlesPointer() && comp->IsActiveAndEnabled();
        });
        if (!handles || !c->OverlapPoint(worldPoint)) continue;
        const int order = DrawnSortingOrder(o).value_or(0);
        const Vector3 position = c->GetTransform().Position();
        const float depth = view ? glm::dot(position - view->Position(), view->Forward()) : position.z;
        // The renderer draws by sorting order, then far to near, then in the order things were
        // made; the pick takes what it drew last. Colliders are kept in the order they were made.
        if (!best || order > bestOrder || (order == bestOrder && depth <= bestDepth)) {
            best = c;
            bestOrder = order;
            bestDepth = depth;
        }
    }
    return best ? &best->GetGameObject() : nullptr;
}

GameObject* Physics2D::RaycastPointer(Vector2 screenPos) const {
    for (const Camera* camera : Camera::SeenAt(engine_, screenPos)) {
        const Vector3 world = camera->ScreenToWorldPoint(Vector3(screenPos, 0.0f));
        if (GameObject* hit = PickAt({world.x, world.y}, camera)) return hit;
    }
    return nullptr;
}

}  // namespace engine
