#pragma once
// The list a subsystem keeps of the components that registered with it (cameras with the
// renderer, canvases with the UI, colliders with physics, ...). Each engine owns its lists, so
// two engines in one process, or one test after another, never see each other's components.
//
// Components register in their constructor or Awake and unregister in their destructor. An entry
// removed while the list is being walked is left as a hole and skipped; holes are compacted when
// the outermost walk ends. Entries added during a walk are not visited by that walk.
#include <algorithm>
#include <cassert>
#include <cstddef>
#include <vector>

namespace engine {

template <class T>
class Registry {
public:
    Registry() = default;
    Registry(const Registry&) = delete;
    Registry& operator=(const Registry&) = delete;

    void Add(T& item) { items_.push_back(&item); }

    void Remove(T& item) {
        auto it = std::find(items_.begin(), items_.end(), &item);
        if (it == items_.end()) return;
        if (walking_ > 0) {
            *it = nullptr;
            holes_ = true;
        } else {
            items_.erase(it);
        }
    }

    bool Contains(const T& item) const { return std::find(items_.begin(), items_.end(), &item) != items_.end(); }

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

    // The live entries in registration order, as a copy that later changes do not touch.
    std::vector<T*> Snapshot() const {
        std::vector<T*> out;
        out.reserve(items_.size());
        for (T* item : items_)
            if (item) out.push_back(item);
        return out;
    }

    // The entries as stored; may hold null holes while a walk is under way.
    const std::vector<T*>& Raw() const { return items_; }
    size_t Size() const {
        return size_t(std::count_if(items_.begin(), items_.end(), [](const T* p) { return p != nullptr; }));
    }
    bool Empty() const { return Size() == 0; }

private:
    void EndWalk() {
        assert(walking_ > 0);
        if (--walking_ == 0 && holes_) {
            items_.erase(std::remove(items_.begin(), items_.end(), nullptr), items_.end());
            holes_ = false;
        }
    }

    std::vector<T*> items_;
    int walking_ = 0;
    bool holes_ = false;
};

}  // namespace engine
