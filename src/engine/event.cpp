#include "engine/event.h"

#include <atomic>

namespace engine::detail {

namespace {
// Every listener made gets the next number; its copies keep it.
std::atomic<std::uint64_t> nextListenerSerial{1};
}  // namespace

ListenerIdentity::ListenerIdentity() : serial_(nextListenerSerial.fetch_add(1, std::memory_order_relaxed)) {}

bool ListenerIdentity::Live() const {
    if (!watched_) return true;
    if (!owner_) return false;
    if (!hasObject_) return true;
    const GameObject* object = ownerObject_.Get();
    return object && !object->IsDestroyed();
}

bool ListenerIdentity::SameAs(const ListenerIdentity& other) const {
    if (serial_ == other.serial_) return true;
    return keyKind_ && keyKind_ == other.keyKind_ && target_ == other.target_ &&
           std::memcmp(key_, other.key_, sizeof(key_)) == 0;
}

void ListenerIdentity::Watch(Object& owner) {
    watched_ = true;
    owner_.Reset(&owner);
    target_ = &owner;
    if (auto* object = dynamic_cast<GameObject*>(&owner)) {
        hasObject_ = true;
        ownerObject_.Reset(object);
    } else if (auto* component = dynamic_cast<Component*>(&owner)) {
        hasObject_ = true;
        ownerObject_.Reset(&component->GetGameObject());
    }
}

void ListenerIdentity::RefuseOwner() {
    Debug::LogError("An event listener needs a living owner; none was given, so it is not added");
}

void ListenerIdentity::RefuseFunction() {
    Debug::LogError("An event listener needs a function; none was given, so it is not added");
}

}  // namespace engine::detail
