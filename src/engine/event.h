#pragma once
// An event list: the button's click, and every list of result listeners the framework keeps.
//
// A listener is registered together with the object that owns it. Scene objects come and go
// (a scene load ends them all), and a list that outlives its listeners' owners must never call
// into freed memory: each owner is held by a generation-checked Ref, and a listener whose owner
// has been freed, or whose object is being destroyed, is skipped and dropped from the list.
//
// Two listeners are equal when they are the same member function bound to the same owner, so a
// freshly made `RemoveListener(this, &X::OnY)` finds the one added earlier. Adding an equal
// listener twice registers it twice (it is called twice); removing it removes every copy.
//
// Listeners are called in the order they were added. A listener may add or remove listeners, or
// invoke the list again, while it runs: the change applies from the next Invoke. A listener that
// throws ends with an error line in the log; the others still run.
#include "engine/log.h"
#include "engine/object.h"

#include <any>
#include <concepts>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class Event {
public:
    // A member function of `owner`, called on it while it lives.
    template <class Owner, class Class, class Result, class... Params>
    requires std::derived_from<Owner, Class> && std::invocable<Result (Class::*)(Params...), Owner*, Args...>
    void AddListener(Owner* owner, Result (Class::*method)(Params...)) { AddMethod(owner, method); }
    template <class Owner, class Class, class Result, class... Params>
    requires std::derived_from<Owner, Class> &&
        std::invocable<Result (Class::*)(Params...) const, const Owner*, Args...>
    void AddListener(Owner* owner, Result (Class::*method)(Params...) const) { AddMethod(owner, method); }

    // A callable that belongs to `owner`: called only while the owner lives. Use it for lambdas
    // that capture the owner or anything the owner holds.
    template <class Owner, class Callable>
    requires std::derived_from<Owner, Object> && std::invocable<Callable&, Args...> &&
        (!std::is_member_pointer_v<std::remove_cvref_t<Callable>>)void AddListener(Owner* owner, Callable&& callable) {
        if (!CheckOwner(owner)) return;
        Listener l = MakeOwned(*owner);
        l.call = std::function<void(Args...)>(std::forward<Callable>(callable));
        Append(std::move(l));
    }

    // A callable that belongs to no object; it stays until removed with RemoveAllListeners. Only
    // for callables that own everything they reach (tests, counters, the program's own code):
    // anything that reaches into a scene object registers with that object as its owner.
    template <class Callable>
    requires std::invocable<Callable&, Args...> &&
        (!std::is_member_pointer_v<std::remove_cvref_t<Callable>>)void AddListener(Callable&& callable) {
        Listener l;
        l.call = std::function<void(Args...)>(std::forward<Callable>(callable));
        Append(std::move(l));
    }

    // Removes every listener equal to `method` bound to `owner`; nothing when there is none.
    template <class Owner, class Method>
    requires std::is_member_function_pointer_v<Method>
    void RemoveListener(Owner* owner, Method method) {
        const Object* key = owner;
        Edit([&](std::vector<Listener>& list) {
            std::erase_if(list, [&](const Listener& l) {
                return l.IsOwnedBy(key) && l.sameMethod && l.sameMethod(l.method, std::any(method));
            });
        });
    }
    // Removes every listener `owner` registered, member functions and callables alike.
    void RemoveListeners(const Object* owner) {
        Edit([&](std::vector<Listener>& list) {
            std::erase_if(list, [&](const Listener& l) { return l.IsOwnedBy(owner); });
        });
    }
    void RemoveAllListeners() { listeners_.reset(); }

    // Listeners that would be called now (those of destroyed owners are not counted).
    size_t ListenerCount() const {
        size_t n = 0;
        if (listeners_)
            for (const Listener& l : *listeners_) n += l.Live() ? 1 : 0;
        return n;
    }

    void Invoke(Args... args) {
        DropDead();
        // The list as it is now: listeners may change it, and even end the event's owner, while
        // they run.
        const std::shared_ptr<const std::vector<Listener>> snapshot = listeners_;
        if (!snapshot) return;
        for (const Listener& l : *snapshot) {
            if (!l.Live()) continue;
            try {
                l.call(args...);
            } catch (const std::exception& e) {
                Debug::LogError(std::string("An event listener failed: ") + e.what());
            } catch (...) {
                Debug::LogError("An event listener failed with an unknown error");
            }
        }
    }

private:
    struct Listener {
        bool owned = false;
        Ref<Object> owner;
        // The owner's object, so that a listener stops once Destroy has been called on it
        // (before the end of the frame frees it), as routines and delayed calls do.
        Ref<GameObject> ownerObject;
        std::function<void(Args...)> call;
        // A bound member function keeps its member pointer to compare with.
        std::any method;
        bool (*sameMethod)(const std::any&, const std::any&) = nullptr;

        bool Live() const {
            if (!owned) return true;
            if (!owner) return false;
            const GameObject* o = ownerObject.Get();
            return o && !o->IsDestroyed();
        }
        bool IsOwnedBy(const Object* key) const { return owned && key && owner.Get() == key; }
    };

    template <class M>
    static bool SameMethod(const std::any& a, const std::any& b) {
        const M* x = std::any_cast<M>(&a);
        const M* y = std::any_cast<M>(&b);
        return x && y && *x == *y;
    }

    template <class Owner>
    static bool CheckOwner(const Owner* owner) {
        static_assert(std::is_base_of_v<Object, Owner>, "a listener's owner is an engine object");
        if (owner) return true;
        Debug::LogError("An event listener needs a living owner; none was given, so it is not added");
        return false;
    }

    static Listener MakeOwned(Object& owner) {
        Listener l;
        l.owned = true;
        l.owner.Reset(&owner);
        if (auto* object = dynamic_cast<GameObject*>(&owner))
            l.ownerObject.Reset(object);
        else if (auto* component = dynamic_cast<Component*>(&owner))
            l.ownerObject.Reset(&component->GetGameObject());
        return l;
    }

    template <class Owner, class Method>
    void AddMethod(Owner* owner, Method method) {
        if (!CheckOwner(owner)) return;
        Listener l = MakeOwned(*owner);
        // Called only after Live() has seen the owner alive.
        l.call = [owner, method](Args... args) { std::invoke(method, owner, args...); };
        l.method = method;
        l.sameMethod = &SameMethod<Method>;
        Append(std::move(l));
    }

    void Append(Listener l) {
        Edit([&](std::vector<Listener>& list) { list.push_back(std::move(l)); });
    }

    // Copy on write: an Invoke under way keeps walking the list it started with.
    template <class F>
    void Edit(F&& change) {
        auto next = listeners_ ? std::make_shared<std::vector<Listener>>(*listeners_)
                               : std::make_shared<std::vector<Listener>>();
        change(*next);
        listeners_ = std::move(next);
    }

    void DropDead() {
        if (!listeners_) return;
        bool anyDead = false;
        for (const Listener& l : *listeners_) anyDead = anyDead || !l.Live();
        if (anyDead)
            Edit([](std::vector<Listener>& list) { std::erase_if(list, [](const Listener& l) { return !l.Live(); }); });
    }

    std::shared_ptr<const std::vector<Listener>> listeners_;
};

}  // namespace engine
