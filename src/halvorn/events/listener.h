#pragma once
// The listeners of the result hubs, and the list each hub keeps per operation type.
//
// A hub outlives scenes, its listeners usually do not: a listener bound to a scene object (a
// component or a game object) is held through a generation-checked Ref and is skipped, and dropped,
// once that object has been freed or is being destroyed. A listener bound to anything else (a
// plain object, a free function, a callable of its own) is always called.
//
// Callers take their listener out again with a freshly written one (`{this, &X::OnLogin}`), so
// equality is by what the listener does, not by which registration it is: the same member function
// bound to the same object, the same free function, or the same captureless callable type bound to
// the same owner. A copy of a listener also equals the listener it was copied from, which is how a
// callable that captures state is taken out: keep the listener that was added and remove with it.
//
// engine::Event has the same skipping, but keys equality to engine objects only; a hub must also
// take out a plain object's listener or a free function by a fresh equal one.
#include "engine/log.h"
#include "engine/object.h"

#include <any>
#include <atomic>
#include <concepts>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

namespace Halvorn::Events {

namespace detail {
// A function object (a lambda, a std::function). Pointers to functions and to members have their
// own constructors, so that equal ones compare equal.
template <class F, class Arg>
concept FunctionObject = std::is_class_v<F> && std::invocable<F&, const Arg&>;
template <class C, class Arg>
concept ResultCallable = FunctionObject<std::remove_cvref_t<C>, Arg>;
}  // namespace detail

template <class Arg>
class Listener {
public:
    // A member function of a scene object, or of a plain object. A plain object is not watched:
    // it must outlive its registrations (remove them before it goes), or be handed over shared.
    template <class Owner, class Class, class Result, class... Params>
    requires std::derived_from<Owner, Class> && std::invocable<Result (Class::*)(Params...), Owner*, const Arg&>
    Listener(Owner* owner, Result (Class::*method)(Params...)) {
        BindMethod(owner, method);
    }
    template <class Owner, class Class, class Result, class... Params>
    requires std::derived_from<Owner, Class> &&
        std::invocable<Result (Class::*)(Params...) const, const Owner*, const Arg&>
        Listener(Owner* owner, Result (Class::*method)(Params...) const) {
        BindMethod(owner, method);
    }
    // A member function of a plain object the list keeps alive for as long as it is registered.
    template <class Owner, class Method>
    requires(!std::derived_from<Owner, engine::Object> && std::is_member_function_pointer_v<Method> &&
             std::invocable<Method, Owner*, const Arg&>) Listener(std::shared_ptr<Owner> owner, Method method) {
        if (!owner) {
            Refuse();
            return;
        }
        target_ = Identity(owner.get());
        call_ = [owner, method](const Arg& arg) { std::invoke(method, owner.get(), arg); };
        Key(method);
    }
    // A free function or a static member function.
    template <class Result, class... Params>
    requires std::invocable<Result (*)(Params...), const Arg&> Listener(Result (*function)(Params...)) {
        if (!function) {
            Refuse();
            return;
        }
        call_ = [function](const Arg& arg) { function(arg); };
        Key(function);
    }
    // A callable that belongs to a scene object: called only while the object lives. Use it for
    // lambdas that capture the owner or anything the owner holds.
    template <class Owner, class Callable>
    requires std::derived_from<Owner, engine::Object> && detail::ResultCallable<Callable, Arg> Listener(
        Owner* owner, Callable&& callable) {
        if (!owner) {
            Refuse();
            return;
        }
        BindOwner(*owner);
        KeyCallable<std::remove_cvref_t<Callable>>();
        call_ = std::function<void(const Arg&)>(std::forward<Callable>(callable));
    }
    // A callable of its own, always called: only for callables that own everything they reach.
    template <class Callable>
    requires detail::ResultCallable<Callable, Arg> &&
        (!std::same_as<std::remove_cvref_t<Callable>, Listener>)Listener(Callable&& callable) {
        KeyCallable<std::remove_cvref_t<Callable>>();
        call_ = std::function<void(const Arg&)>(std::forward<Callable>(callable));
    }

    // Same member function on the same object, same free function, same captureless callable
    // type on the same owner, or a copy of the very same listener.
    bool operator==(const Listener& other) const {
        if (!call_ || !other.call_) return false;
        if (serial_ == other.serial_) return true;
        return same_ && same_ == other.same_ && target_ == other.target_ && same_(key_, other.key_);
    }

    // Whether calling it now reaches a living owner (always, for listeners without a scene owner).
    bool Live() const {
        if (!call_) return false;
        if (!watched_) return true;
        const engine::Object* owner = owner_.Get();
        if (!owner) return false;
        if (!hasObject_) return true;
        const engine::GameObject* object = ownerObject_.Get();
        return object && !object->IsDestroyed();
    }
    // A listener built from nothing (a null owner or function) is refused by the lists.
    bool Valid() const { return static_cast<bool>(call_); }

    void operator()(const Arg& arg) const { call_(arg); }

private:
    static std::uint64_t NextSerial() {
        static std::atomic<std::uint64_t> next{1};
        return next.fetch_add(1);
    }

    template <class T>
    static const void* Identity(const T* object) {
        // The whole object, whichever base it was named through.
        if constexpr (std::is_polymorphic_v<T>)
            return dynamic_cast<const void*>(object);
        else
            return static_cast<const void*>(object);
    }

    void Refuse() { engine::Debug::LogError("A result listener needs an object or a function; none was given"); }

    void BindOwner(engine::Object& owner) {
        watched_ = true;
        owner_.Reset(&owner);
        target_ = &owner;
        if (auto* object = dynamic_cast<engine::GameObject*>(&owner)) {
            hasObject_ = true;
            ownerObject_.Reset(object);
        } else if (auto* component = dynamic_cast<engine::Component*>(&owner)) {
            hasObject_ = true;
            ownerObject_.Reset(&component->GetGameObject());
        }
    }

    template <class Owner, class Method>
    void BindMethod(Owner* owner, Method method) {
        if (!owner) {
            Refuse();
            return;
        }
        if constexpr (std::derived_from<Owner, engine::Object>) {
            BindOwner(*owner);
            target_ = static_cast<const engine::Object*>(owner);
        } else {
            target_ = Identity(owner);
        }
        // Called only while Live() holds, so the owner is there.
        call_ = [owner, method](const Arg& arg) { std::invoke(method, owner, arg); };
        Key(method);
    }

    template <class K>
    static bool SameKey(const std::any& a, const std::any& b) {
        const K* x = std::any_cast<K>(&a);
        const K* y = std::any_cast<K>(&b);
        return x && y && *x == *y;
    }
    template <class K>
    void Key(K key) {
        key_ = key;
        same_ = &SameKey<K>;
    }
    // A captureless callable does the same whichever copy is called; one that holds state may not.
    template <class C>
    void KeyCallable() {
        if constexpr (std::is_empty_v<C>) Key(std::type_index(typeid(C)));
    }

    std::function<void(const Arg&)> call_;
    std::uint64_t serial_ = NextSerial();
    bool watched_ = false;
    bool hasObject_ = false;
    engine::Ref<engine::Object> owner_;
    engine::Ref<engine::GameObject> ownerObject_;
    const void* target_ = nullptr;
    std::any key_;
    bool (*same_)(const std::any&, const std::any&) = nullptr;
};

// An ordered list of listeners of one result type: the `Event` of every hub.
//
// Adding appends (an equal listener added twice is called twice); removing takes out every
// registration equal to the listener. A raise walks the list as it stood when the raise began,
// in the order of adding, each listener with the same record; changes made by a listener apply
// from the next raise. A listener that throws ends with an error line; the others still run, and
// nothing is thrown back into the operation that raised the result.
template <class Arg>
class ListenerList {
public:
    void AddListener(Listener<Arg> listener) {
        if (!listener.Valid()) return;
        Edit([&](std::vector<Listener<Arg>>& list) { list.push_back(std::move(listener)); });
    }
    void RemoveListener(const Listener<Arg>& listener) {
        if (!listeners_) return;
        Edit([&](std::vector<Listener<Arg>>& list) {
            std::erase_if(list, [&](const Listener<Arg>& l) { return l == listener; });
        });
    }
    // Listeners that would be called now (those of destroyed owners are not counted).
    size_t ListenerCount() const {
        size_t n = 0;
        if (listeners_)
            for (const Listener<Arg>& l : *listeners_) n += l.Live() ? 1 : 0;
        return n;
    }

    void Invoke(const Arg& arg) {
        DropDead();
        const std::shared_ptr<const std::vector<Listener<Arg>>> snapshot = listeners_;
        if (!snapshot) return;
        for (const Listener<Arg>& l : *snapshot) {
            if (!l.Live()) continue;
            try {
                l(arg);
            } catch (const std::exception& e) {
                engine::Debug::LogError(std::string("A result listener failed: ") + e.what());
            } catch (...) {
                engine::Debug::LogError("A result listener failed with an unknown error");
            }
        }
    }

private:
    // Copy on write: a raise under way keeps walking the list it started with.
    template <class F>
    void Edit(F&& change) {
        auto next = listeners_ ? std::make_shared<std::vector<Listener<Arg>>>(*listeners_)
                               : std::make_shared<std::vector<Listener<Arg>>>();
        change(*next);
        listeners_ = std::move(next);
    }
    void DropDead() {
        if (!listeners_) return;
        bool anyDead = false;
        for (const Listener<Arg>& l : *listeners_) anyDead = anyDead || !l.Live();
        if (anyDead)
            Edit([](std::vector<Listener<Arg>>& list) {
                std::erase_if(list, [](const Listener<Arg>& l) { return !l.Live(); });
            });
    }

    std::shared_ptr<const std::vector<Listener<Arg>>> listeners_;
};

}  // namespace Halvorn::Events
