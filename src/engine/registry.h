#pragma once
// The list a subsystem keeps of the components that registered with it (cameras with the
// renderer, canvases with the UI, colliders with physics, ...). Each engine owns its lists, so
// two engines in one process, or one test after another, never see each other's components.
//
// Components register in their constructor or Awake and unregister in their destructor. A removed
// entry is left as a hole (null) and skipped; holes are compacted when the outermost walk ends, or
// outside walks once they are half the list, so that unloading a scene of thousands of components
// costs each of them O(1), not a search of the list. Entries added during a walk are not visited
// by that walk.
#include <algorithm>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine {

// Asks for the first cache lines of an object ahead of its use; never faults, changes nothing.
inline void Prefetch(const void* object, int lines = 4) {
    const char* bytes = static_cast<const char*>(object);
    for (int i = 0; i < lines; ++i) __builtin_prefetch(bytes + 64 * i);
}

// How far ahead a walk over scattered objects asks for them.
constexpr size_t kPrefetchAhead = 8;

template <class T>
class Registry {
public:
    Registry() = default;
    Registry(const Registry&) = delete;
    Registry& operator=(const Registry&) = delete;

    void Add(T& item) {
        if (index_.contains(&item)) return;
        index_.emplace(&item, items_.size());
        items_.push_back(&item);
        ++changes_;
    }

    void Remove(T& item) {
        const auto found = index_.find(&item);
        if (found == index_.end()) return;
        items_[found->second] = nullptr;
        index_.erase(found);
        ++changes_;
        ++holes_;
        if (walking_ == 0) CompactIfSparse();
    }

    bool Contains(const T& item) const { return index_.contains(&item); }

    // Calls f(T&) for each entry in registration order.
    template <class F>
    void ForEach(F&& f) {
        ++walking_;
        const size_t count = items_.size();
        try {
            for (size_t i = 0; i < count; ++i)
                if (T* item = items_[i]) f(*item);
        } catch (...) {
            EndWalk();
            throw;
        }
        EndWalk();
    }

    // As ForEach, with `ahead(T&)` called on the entry kPrefetchAhead places further on before f reaches
    // it, and the entry twice as far asked of the memory: a walk of thousands of scattered
    // components waits on memory at every one of them otherwise. `ahead` should only prefetch.
    template <class F, class A>
    void ForEach(F&& f, A&& ahead) {
        ++walking_;
        const size_t count = items_.size();
        try {
            for (size_t i = 0; i < count; ++i) {
                if (i + 2 * kPrefetchAhead < count && items_[i + 2 * kPrefetchAhead])
                    Prefetch(items_[i + 2 * kPrefetchAhead]);
                if (i + kPrefetchAhead < count && items_[i + kPrefetchAhead]) ahead(*items_[i + kPrefetchAhead]);
                if (T* item = items_[i]) f(*item);
            }
        } catch (...) {
            EndWalk();
            throw;
        }
        EndWalk();
    }

    // The live entries in registration order, as a copy that later changes do not touch.
    std::vector<T*> Snapshot() const {
        std::vector<T*> out;
        out.reserve(items_.size());
        for (T* item : items_)
            if (item) out.push_back(item);
        return out;
    }

    // The entries as stored, in registration order; may hold null holes.
    const std::vector<T*>& Raw() const { return items_; }
    size_t Size() const { return index_.size(); }
    bool Empty() const { return index_.empty(); }
    // Counts every entry added or removed, so a walk can tell whether the list changed under it.
    uint64_t Changes() const { return changes_; }

private:
    void EndWalk() {
        assert(walking_ > 0);
        if (--walking_ == 0 && holes_ > 0) Compact();
    }

    void CompactIfSparse() {
        if (holes_ > 0 && holes_ * 2 >= items_.size()) Compact();
    }

    void Compact() {
        size_t kept = 0;
        for (T* item : items_) {
            if (!item) continue;
            index_[item] = kept;
            items_[kept++] = item;
        }
        items_.resize(kept);
        holes_ = 0;
    }

    std::vector<T*> items_;
    std::unordered_map<const T*, size_t> index_;  // where each live entry is in items_
    int walking_ = 0;
    size_t holes_ = 0;
    uint64_t changes_ = 0;
};

}  // namespace engine
