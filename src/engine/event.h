#pragma once
// Event lists: a button's click, an input field's edits, and every list of result listeners the
// framework keeps (each of its result hubs is a map of these). One listener type serves them all.
//
// A listener is registered together with what it belongs to. Scene objects come and go (a scene
// load ends them all), and a list that outlives its listeners' owners must never call into freed
// memory: a scene owner (a component or a game object) is held by a generation-checked Ref, and a
// listener whose owner has been freed, or whose object is being destroyed, is skipped and dropped
// from the list. A listener bound to anything else (a plain object, a free function, a callable
// of its own) is always called.
//
// Two listeners are equal when they are the same member function bound to the same object, the
// same free function, or the same captureless callable type bound to the same owner (or to none);
// a copy of a listener also equals the listener it was copied from. So a freshly made
// `RemoveListener(this, &X::OnY)` finds the one added earlier, and a callable that holds state is
// taken out with the listener that was added. Adding an equal listener twice registers it twice
// (it is called twice); removing it removes every copy.
//
// Listeners are called in the order they were added. A listener may add or remove listeners, or
// invoke the list again, while it runs: the change applies from the next Invoke. A listener that
// throws ends with an error line in the log; the others still run, and nothing is thrown back
// into the code that invoked the list.
#include "engine/log.h"
#include "engine/object.h"

#include <concepts>
#include <cstdint>
#include <cstring>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

namespace detail {

// A function object (a lambda, a std::function). Pointers to functions and to members have
// listeners of their own, so that equal ones compare equal.
template <class C, class... Args>
concept ListenerCallable = std::is_class_v<std::remove_cvref_t<C>> && std::invocable < std::remove_cvref_t<C>
&, Args... > ;

// One address per type: what tells the kinds of listener keys apart.
template <class K>
inline constexpr char kListenerKeyKind = 0;

// Everything of a listener but its call: whose it is and what makes two listeners equal. Kept
// apart from the call's signature, so that one copy of this code serves every event list.
class ListenerIdentity {
public:
    ListenerIdentity();

    // Whether calling it now reaches a living owner (always, for a listener with no scene owner).
    bool Live() const;
    bool IsOwnedBy(const Object* owner) const { return watched_ && owner && owner_.Get() == owner; }
    // Equal as the header tells: the same key bound to the same target, or a copy of the same one.
    bool SameAs(const ListenerIdentity& other) const;

    // What `{owner, method}` is equal to, to find its registrations with.
    template <class Owner, class Method>
    static ListenerIdentity Of(const Owner* owner, Method method) {
        ListenerIdentity identity;
        identity.target_ = TargetOf(owner);
        identity.SetKey(method);
        return identity;
    }

protected:
    // The whole object, whichever base it was named through; an engine object by its Object.
    template <class T>
    static const void* TargetOf(const T* object) {
        if constexpr (std::is_base_of_v<Object, T>)
            return static_cast<const Object*>(object);
        else if constexpr (std::is_polymorphic_v<T>)
            return dynamic_cast<const void*>(object);
        else
            return static_cast<const void*>(object);
    }

    // A scene owner: watched, and the listener's target.
    void Watch(Object& owner);
    void SetTarget(const void* target) { target_ = target; }
    // A member or free function pointer: compared by value.
    template <class K>
    void SetKey(const K& key) {
        static_assert(std::is_trivially_copyable_v<K> && sizeof(K) <= sizeof(key_),
                      "a listener key is a function pointer");
        keyKind_ = &kListenerKeyKind<K>;
        std::memcpy(key_, &key, sizeof(K));
    }
    // A captureless callable does the same whichever copy is called; one that holds state may not,
    // and is equal only to its own copies.
    template <class C>
    void KeyCallable() {
        if constexpr (std::is_empty_v<C>) keyKind_ = &kListenerKeyKind<C>;
    }

    static void RefuseOwner();
    static void RefuseFunction();

private:
    std::uint64_t serial_;
    bool watched_ = false;
    bool hasObject_ = false;
    Ref<Object> owner_;
    // The owner's object, so that a listener stops once Destroy has been called on it (before the
    // end of the frame frees it), as routines and delayed calls do.
    Ref<GameObject> ownerObject_;
    const void* target_ = nullptr;
    const void* keyKind_ = nullptr;
    // Pointers to members are two words in the ABIs this program is built for.
    unsigned char key_[2 * sizeof(void*)] = {};
};

}  // namespace detail

// One listener: a callable taking the event's arguments, with its owner and its equality key.
template <class... Args>
class EventListener : public detail::ListenerIdentity {
public:
    // A member function of a scene object, or of a plain object. A plain object is not watched:
    // it must outlive its registrations (remove them before it goes), or be handed over shared.
    template <class Owner, class Class, class Result, class... Params>
    requires std::derived_from<Owner, Class> && std::invocable<Result (Class::*)(Params...), Owner*, Args...>
    EventListener(Owner* owner, Result (Class::*method)(Params...)) {
        BindMethod(owner, method);
    }
    template <class Owner, class Class, class Result, class... Params>
    requires std::derived_from<Owner, Class> &&
        std::invocable<Result (Class::*)(Params...) const, const Owner*, Args...>
        EventListener(Owner* owner, Result (Class::*method)(Params...) const) {
        BindMethod(owner, method);
    }
    // A member function of a plain object the list keeps alive for as long as it is registered.
    template <class Owner, class Method>
    requires(!std::derived_from<Owner, Object> && std::is_member_function_pointer_v<Method> &&
             std::invocable<Method, Owner*, Args...>) EventListener(std::shared_ptr<Owner> owner, Method method) {
        if (!owner) {
            RefuseOwner();
            return;
        }
        SetTarget(TargetOf(owner.get()));
        SetKey(method);
        call_ = [held = std::move(owner), method](Args... args) { std::invoke(method, held.get(), args...); };
    }
    // A free function or a static member function.
    template <class Result, class... Params>
    requires std::invocable<Result (*)(Params...), Args...> EventListener(Result (*function)(Params...)) {
        if (!function) {
            RefuseFunction();
            return;
        }
        SetKey(function);
        call_ = [function](Args... args) { function(args...); };
    }
    // A callable that belongs to a scene object: called only while the object lives. Use it for
    // lambdas that capture the owner or anything the owner holds.
    template <class Owner, class Callable>
    requires std::derived_from<Owner, Object> && detail::ListenerCallable<Callable, Args...> EventListener(
        Owner* owner, Callable&& callable) {
        if (!owner) {
            RefuseOwner();
            return;
        }
        Watch(*owner);
        KeyCallable<std::remove_cvref_t<Callable>>();
        call_ = std::function<void(Args...)>(std::forward<Callable>(callable));
    }
    // A callable that belongs to no object, always called: only for callables that own everything
    // they reach (tests, counters, the program's own code). Anything that reaches into a scene
    // object registers with that object as its owner.
    template <class Callable>
    requires detail::ListenerCallable<Callable, Args...> &&
        (!std::same_as<std::remove_cvref_t<Callable>, EventListener>)EventListener(Callable&& callable) {
        KeyCallable<std::remove_cvref_t<Callable>>();
        call_ = std::function<void(Args...)>(std::forward<Callable>(callable));
    }

    bool operator==(const EventListener& other) const { return call_ && other.call_ && SameAs(other); }
    // A listener made from nothing (no owner, no function) is refused by the lists.
    bool Valid() const { return static_cast<bool>(call_); }
    void operator()(Args... args) const { call_(std::forward<Args>(args)...); }

private:
    template <class Owner, class Method>
    void BindMethod(Owner* owner, Method method) {
        if (!owner) {
            RefuseOwner();
            return;
        }
        if constexpr (std::derived_from<Owner, Object>)
            Watch(*owner);
        else
            SetTarget(TargetOf(owner));
        SetKey(method);
        // Called only while Live() holds, so the owner is there.
        call_ = [owner, method](Args... args) { std::invoke(method, owner, args...); };
    }

    std::function<void(Args...)> call_;
};

// An ordered list of listeners, each called with the arguments of Invoke.
template <class... Args>
class Event {
public:
    using Listener = EventListener<Args...>;

    // A member function of `owner`, called on it while it lives.
    template <class Owner, class Class, class Result, class... Params>
    requires std::derived_from<Owner, Class> && std::invocable<Result (Class::*)(Params...), Owner*, Args...>
    void AddListener(Owner* owner, Result (Class::*method)(Params...)) { AddOwned(owner, method); }
    template <class Owner, class Class, class Result, class... Params>
    requires std::derived_from<Owner, Class> &&
        std::invocable<Result (Class::*)(Params...) const, const Owner*, Args...>
    void AddListener(Owner* owner, Result (Class::*method)(Params...) const) { AddOwned(owner, method); }

    // A callable that belongs to `owner`: called only while the owner lives.
    template <class Owner, class Callable>
    requires std::derived_from<Owner, Object> && detail::ListenerCallable<Callable, Args...>
    void AddListener(Owner* owner, Callable&& callable) {
        AddListener(Listener(owner, std::forward<Callable>(callable)));
    }

    // A callable that belongs to no object; it stays until RemoveAllListeners, or until a listener
    // equal to it is removed (a captureless one is equal to any listener of its type).
    template <class Callable>
    requires detail::ListenerCallable<Callable, Args...> &&
        (!std::same_as<std::remove_cvref_t<Callable>, Listener>)void AddListener(Callable&& callable) {
        AddListener(Listener(std::forward<Callable>(callable)));
    }

    // Any listener, made by the caller: what a result hub passes on.
    void AddListener(Listener listener) {
        if (!listener.Valid()) return;
        Edit([&](std::vector<Listener>& list) { list.push_back(std::move(listener)); });
    }

    // Removes every listener equal to `method` bound to `owner`; nothing when there is none.
    template <class Owner, class Method>
    requires std::is_member_function_pointer_v<Method>
    void RemoveListener(const Owner* owner, Method method) {
        if (!owner) return;
        const detail::ListenerIdentity identity = detail::ListenerIdentity::Of(owner, method);
        RemoveIf([&](const Listener& l) { return l.Valid() && l.SameAs(identity); });
    }
    // Removes every registration equal to `listener`.
    void RemoveListener(const Listener& listener) {
        if (!listener.Valid()) return;
        RemoveIf([&](const Listener& l) { return l == listener; });
    }
    // Removes every listener `owner` registered, member functions and callables alike.
    void RemoveListeners(const Object* owner) {
        RemoveIf([&](const Listener& l) { return l.IsOwnedBy(owner); });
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
        RemoveIf([](const Listener& l) { return !l.Live(); });
        // The list as it is now: listeners may change it, and even end the event's owner, while
        // they run.
        const std::shared_ptr<const std::vector<Listener>> snapshot = listeners_;
        if (!snapshot) return;
        for (const Listener& l : *snapshot) {
            if (!l.Live()) continue;
            try {
                l(args...);
            } catch (const std::exception& e) {
                Debug::LogError(std::string("An event listener failed: ") + e.what());
            } catch (...) {
                Debug::LogError("An event listener failed with an unknown error");
            }
        }
    }

private:
    template <class Owner, class Method>
    void AddOwned(Owner* owner, Method method) {
        static_assert(std::is_base_of_v<Object, Owner>, "a listener's owner is an engine object");
        AddListener(Listener(owner, method));
    }

    // Copy on write: an Invoke under way keeps walking the list it started with. A list with
    // nothing to remove is left as it is.
    template <class Match>
    void RemoveIf(Match&& match) {
        if (!listeners_) return;
        bool any = false;
        for (const Listener& l : *listeners_) any = any || match(l);
        if (any) Edit([&](std::vector<Listener>& list) { std::erase_if(list, match); });
    }
    template <class F>
    void Edit(F&& change) {
        auto next = listeners_ ? std::make_shared<std::vector<Listener>>(*listeners_)
                               : std::make_shared<std::vector<Listener>>();
        change(*next);
        listeners_ = std::move(next);
    }

    std::shared_ptr<const std::vector<Listener>> listeners_;
};

}  // namespace engine
