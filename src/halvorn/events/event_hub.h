#pragma once
// The pattern every result hub follows, written once.
//
// An operation does not take a completion callback: its caller registers a listener on the hub of
// the operation's family for the operation's type, then starts it; when the result is there, the
// operation builds a response record and raises the type. A hub is a component that attaches itself
// on first use to a lasting host object (the application root, or the options menu), so a result
// raised after a scene change still reaches what registered before it. A destroyed host takes its
// hub with it: the next use attaches a fresh hub with no listeners.
//
// A hub class is `class H final : public EventHub<H, Shape> {};`, where Shape names its `Type`,
// `Status` and `Response` types, how its host is found (`static engine::GameObject* FindHost()`)
// and what it says when there is none (`missingHostLog`, `missingHost`).
//
// The listener lists are the engine's event lists, the ones buttons use: the same owner rule
// (a destroyed scene object's listener is skipped) and the same equality everywhere.
#include "engine/event.h"
#include "engine/object.h"

#include <exception>
#include <map>
#include <string>
#include <string_view>
#include <utility>

namespace Halvorn::Events {

// Where a hub's missing-host warning goes: the framework's trace log (seen only while it is
// verbose), or the engine's log at warning or error level (always seen).
enum class MissingHostLog { TraceWarning, PlatformWarning, PlatformError };

namespace detail {
// The application root's scene object; none before the start scene has run or after the root
// has gone.
engine::GameObject* ApplicationRootObject();
void LogMissingHost(MissingHostLog how, std::string_view text);
void LogAttachFailure(const std::exception& error);
// A hub's first use, the same for every hub: `make` adds the hub to the host, and a host that is
// missing or refuses is logged. Null when no hub could be attached. Kept out of the template, so
// each of the many hub types carries only its own `make`.
engine::Component* AttachHub(engine::GameObject* host, engine::Component& (*make)(engine::GameObject& host),
                             MissingHostLog how, std::string_view missingHost);
}  // namespace detail

template <class Hub, class Shape>
class EventHub : public engine::Component {
public:
    using Type = typename Shape::Type;
    using Status = typename Shape::Status;
    using Response = typename Shape::Response;
    // The listeners of one type, in the order they were added.
    using Event = engine::Event<const Response&>;
    // What AddEventListener takes: `{this, &X::OnResult}`, a free function, or a callable.
    using Listener = engine::EventListener<const Response&>;

    // Registers the listener for the type. With no host, nothing is registered.
    static void AddEventListener(Type type, Listener listener) {
        Hub* hub = Instance();
        if (!hub) return;
        auto found = hub->dictionary.find(type);
        if (found == hub->dictionary.end()) found = hub->dictionary.emplace(type, Event{}).first;
        found->second.AddListener(std::move(listener));
    }

    // Takes out every registration equal to the listener; nothing when it was never added.
    static void RemoveEventListener(Type type, const Listener& listener) {
        Hub* hub = Instance();
        if (!hub) return;
        auto found = hub->dictionary.find(type);
        if (found != hub->dictionary.end()) found->second.RemoveListener(listener);
    }

    // Calls the type's listeners with the record, before returning. A result nobody listens for
    // is dropped without a word.
    static void InvokeEvent(Type type, Response response) {
        Hub* hub = Instance();
        if (!hub) return;
        auto found = hub->dictionary.find(type);
        if (found != hub->dictionary.end()) found->second.Invoke(response);
    }

private:
    static Hub* Instance() { return GetInstance(); }

    static Hub* GetInstance() {
        if (Hub* live = instance.Get()) return live;
        auto make = [](engine::GameObject& host) -> engine::Component& {
            Hub& hub = host.AddComponent<Hub>();
            hub.InitDictionary();
            return hub;
        };
        auto* hub =
            static_cast<Hub*>(detail::AttachHub(Shape::FindHost(), make, Shape::missingHostLog, Shape::missingHost));
        instance.Reset(hub);
        return hub;
    }

    void InitDictionary() { dictionary.clear(); }

    // Empty once the hub component has been freed with its host.
    static inline engine::Ref<Hub> instance;
    // Every type that has ever had a listener; an Event stays, empty, after its last listener.
    std::map<Type, Event> dictionary;
};

// Hubs that live on the application root's object.
struct OnApplicationRoot {
    static engine::GameObject* FindHost() { return detail::ApplicationRootObject(); }
};

}  // namespace Halvorn::Events
