#pragma once
#include "engine/math.h"
#include "engine/routine.h"

#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

class Engine;
class Scene;
class GameObject;
class Component;
class Collider2D;

// Base of everything that weak references can point at. Each object gets a slot and a
// generation; freeing the object bumps the generation, so references to it read as empty.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    uint32_t Slot() const { return slot_; }
    uint32_t Generation() const { return generation_; }
    static bool IsAlive(uint32_t slot, uint32_t generation);

private:
    uint32_t slot_;
    uint32_t generation_;
};

// Non-owning, generation-checked reference: empty once its target has been freed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Reset(target); }
    Ref(T& target) { Reset(&target); }

    void Reset(T* target = nullptr) {
        ptr_ = target;
        if (target) {
            slot_ = static_cast<const Object*>(target)->Slot();
            generation_ = static_cast<const Object*>(target)->Generation();
        }
    }
    T* Get() const { return ptr_ && Object::IsAlive(slot_, generation_) ? ptr_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }

private:
    T* ptr_ = nullptr;
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& GetGameObject() const { return *owner_; }

    Vector3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 p);
    Quaternion LocalRotation() const { return localRotation_; }
    void SetLocalRotation(Quaternion q);
    Vector3 LocalScale() const { return localScale_; }
    void SetLocalScale(Vector3 s);
    Vector3 LocalEulerAngles() const { return EulerAngles(localRotation_); }
    void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(Euler(degrees)); }

    Vector3 Position() const;
    void SetPosition(Vector3 p);
    Quaternion Rotation() const;
    void SetRotation(Quaternion q);
    Vector3 EulerAnglesWorld() const { return EulerAngles(Rotation()); }
    void SetEulerAnglesWorld(Vector3 degrees) { SetRotation(Euler(degrees)); }
    Vector3 LossyScale() const;
    Vector3 Up() const { return Rotation() * Vector3(0, 1, 0); }
    Vector3 Right() const { return Rotation() * Vector3(1, 0, 0); }
    Vector3 Forward() const { return Rotation() * Vector3(0, 0, 1); }

    const Matrix4& LocalToWorld() const;
    Matrix4 WorldToLocal() const;
    Vector3 TransformPoint(Vector3 p) const;
    Vector3 InverseTransformPoint(Vector3 p) const;

    Transform* Parent() const;
    // keepWorldPosition: the object stays where it is in the world (its local values change).
    void SetParent(Transform* parent, bool keepWorldPosition = true);
    int ChildCount() const;
    Transform* GetChild(int index) const;  // nullptr when out of range
    Transform* Find(std::string_view childName) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    bool IsChildOf(const Transform& ancestor) const;

    // Bumped whenever this transform or an ancestor moves; lets caches tell they are stale.
    uint64_t Version() const { return version_; }

private:
    void MarkDirty();
    void SetWorld(Vector3 position, Quaternion rotation, Vector3 lossyScale);

    GameObject* owner_;
    Vector3 localPosition_{0, 0, 0};
    Quaternion localRotation_{1, 0, 0, 0};
    Vector3 localScale_{1, 1, 1};
    mutable Matrix4 world_{1.0f};
    mutable bool dirty_ = true;
    mutable uint64_t version_ = 1;
};

// Where a builder puts a new object: at the root of a scene, or under a parent (an object, its
// transform, or the object of one of its components). Builders take one so that what they build
// into is written at the call, never read from a hidden "current scene".
class Into {
public:
    Into(Scene& scene) : scene_(&scene) {}
    Into(GameObject& parent);
    Into(Transform& parent) : parent_(&parent) {}
    Into(const Component& onObjectOf);

    Scene* GetScene() const { return scene_; }
    Transform* Parent() const { return parent_; }

private:
    Scene* scene_ = nullptr;
    Transform* parent_ = nullptr;
};

struct PointerEventData {
    Vector2 position{0, 0};  // screen pixels, origin bottom-left
    Vector2 delta{0, 0};
    int pointerId = 0;  // -1 for the mouse's first button, finger id for touches
};

class GameObject final : public Object {
public:
    // Makes an object in the scene being built, or the active scene; under `parent` when given.
    static GameObject& Create(std::string name, Transform* parent = nullptr);
    // Makes an object at the root of a scene or under a parent, as `where` says.
    static GameObject& Create(Into where, std::string name);
    ~GameObject() override;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    Transform& GetTransform() { return transform_; }
    const Transform& GetTransform() const { return transform_; }
    Scene* GetScene() const { return scene_; }
    Engine& GetEngine() const { return *engine_; }

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    bool IsDestroyed() const { return destroying_; }  // Destroy was called; freed at end of frame

    template <class T, class... Args>
    T& AddComponent(Args&&... args);
    // Adds a component and sets it up in one expression. `configure(component)` runs before the
    // component's Awake, inside a build scope when there is none: whatever it sets is in place by
    // the time the component wakes, and anything it adds wakes together with it.
    //   row.Add<OrderChecker>([&](OrderChecker& c) { c.distanceBetweenPlacedCards = 0.0252f; });
    template <class T, class Configure>
    requires std::invocable<Configure&, T&> T& Add(Configure&& configure);
    template <class T>
    T& Add() {
        return AddComponent<T>();
    }
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    // Calls the handler of `method` on every component that answers it; false when none does.
    bool SendMessage(std::string_view method, const std::string& argument = {});

private:
    friend class Engine;
    friend class Transform;
    friend class Scene;
    GameObject(Engine& engine, std::string name);
    void AttachComponent(std::unique_ptr<Component> component);
    void BeginBuild();
    void EndBuild();
    void UpdateActiveInHierarchy(bool parentActive);
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;

    Engine* engine_;
    Scene* scene_ = nullptr;
    std::string name_;
    std::string tag_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroying_ = false;
    Transform transform_;
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

class Component : public Object {
public:
    ~Component() override;

    GameObject& GetGameObject() const { return *gameObject_; }
    Transform& GetTransform() const { return gameObject_->GetTransform(); }
    Engine& GetEngine() const { return gameObject_->GetEngine(); }
    template <class T>
    T* GetComponent() const {
        return gameObject_->GetComponent<T>();
    }

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, on an active object, and set up (its object's scene is running).
    bool IsActiveAndEnabled() const {
        return enabled_ && awoken_ && gameObject_->ActiveInHierarchy() && !gameObject_->IsDestroyed();
    }
    bool HasStarted() const { return started_; }

    bool AnswersMessage(std::string_view method) const;
    bool ReceiveMessage(std::string_view method, const std::string& argument);

    // Routines owned by this component: they stop when it is destroyed or its object is deactivated.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    // Delayed calls of this component's own message handlers, in scaled seconds.
    void Schedule(std::string method, float delaySeconds);
    void CancelScheduled();
    void CancelScheduled(std::string_view method);
    bool IsScheduled(std::string_view method) const;

    // Lifecycle hooks; the engine calls them, never a subclass on its base.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
    virtual void OnPointerDown(const PointerEventData& /*event*/) {}
    virtual void OnPointerUp(const PointerEventData& /*event*/) {}
    virtual void OnDrag(const PointerEventData& /*event*/) {}
    // Called for components on a camera's object just before that camera renders.
    virtual void OnPreRender() {}
    // Whether this component's type overrides a pointer hook. Worked out from the type when the
    // component is added, so writing OnPointerDown is all a world object needs to take presses,
    // and objects whose components have no pointer hooks let the pointer through to what is behind.
    bool HandlesPointer() const { return handlesPointer_; }
    // Whether this component's type overrides Update, worked out the same way: the frame calls
    // Update only on those.
    bool HasUpdate() const { return hasUpdate_; }
    // A number for the component's own type, the same for every component of it (0 for one not
    // made by AddComponent): lets a look-up by type tell most components apart without a cast.
    uint32_t TypeNumber() const { return typeNumber_; }

protected:
    Component();
    void RegisterMessage(std::string method, std::function<void(const std::string&)> handler);

private:
    friend class Engine;
    friend class GameObject;
    GameObject* gameObject_;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableCalled_ = false;  // OnEnable ran without a matching OnDisable
    bool queuedForStart_ = false;
    bool handlesPointer_ = false;
    bool hasUpdate_ = true;
    uint32_t typeNumber_ = 0;
    // Where the engine keeps this component in its lists (npos when not in one), so that taking
    // it out when it is freed needs no search.
    static constexpr size_t kNoIndex = size_t(-1);
    size_t componentIndex_ = kNoIndex;
    size_t updaterIndex_ = kNoIndex;
    size_t pendingIndex_ = kNoIndex;
    std::vector<std::pair<std::string, std::function<void(const std::string&)>>> messages_;
};

// ---- templates -------------------------------------------------------------------------

namespace detail {
// The object a component under construction belongs to, so the base constructor can bind it.
GameObject*& ConstructingOwner();

// Whether T (or a class between it and Component) declares its own pointer hooks. A hook T cannot
// name from here was redeclared out of reach, which only an override does.
template <class Hook>
constexpr bool IsOwnHook(Hook /*hook*/) {
    return !std::is_same_v<Hook, void (Component::*)(const PointerEventData&)>;
}
// Component types are numbered from 1 as they are first made.
uint32_t NextComponentTypeNumber();
template <class T>
uint32_t ComponentTypeNumber() {
    static const uint32_t number = NextComponentTypeNumber();
    return number;
}
// For each component type number, whether a component of that type is a T: 0 not asked yet,
// 1 it is, 2 it is not. The answer is the type's, so a cast works it out once.
template <class T>
std::vector<uint8_t>& IsATable() {
    static std::vector<uint8_t> table;
    return table;
}
}  // namespace detail

// The component as a T, or null when it is not one: what dynamic_cast answers, asked once per
// pair of types. Looking components up by type casts every component of an object in turn, and
// a failed cast walks the whole class hierarchy; a row of thousands of cards does this each frame.
template <class T>
T* ComponentAs(Component* component) {
    if constexpr (std::is_base_of_v<Component, T> && requires(Component * c) { static_cast<T*>(c); }) {
        const uint32_t number = component ? component->TypeNumber() : 0;
        if (number != 0) {
            std::vector<uint8_t>& table = detail::IsATable<T>();
            if (number >= table.size()) table.resize(number + 1, 0);
            uint8_t& isA = table[number];
            if (isA == 0) isA = dynamic_cast<T*>(component) ? 1 : 2;
            return isA == 1 ? static_cast<T*>(component) : nullptr;
        }
    }
    return dynamic_cast<T*>(component);
}

namespace detail {
template <class T>
constexpr bool HasOwnUpdate() {
    if constexpr (requires { &T::Update; })
        return !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
    else
        return true;
}
template <class T>
constexpr bool HandlesPointer() {
    bool down = true, up = true, drag = true;
    if constexpr (requires { &T::OnPointerDown; }) down = IsOwnHook(&T::OnPointerDown);
    if constexpr (requires { &T::OnPointerUp; }) up = IsOwnHook(&T::OnPointerUp);
    if constexpr (requires { &T::OnDrag; }) drag = IsOwnHook(&T::OnDrag);
    return down || up || drag;
}
}  // namespace detail

template <class T, class... Args>
T& GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    GameObject* previous = detail::ConstructingOwner();
    detail::ConstructingOwner() = this;
    std::unique_ptr<T> component;
    try {
        component = std::make_unique<T>(std::forward<Args>(args)...);
    } catch (...) {
        detail::ConstructingOwner() = previous;
        throw;
    }
    detail::ConstructingOwner() = previous;
    T& ref = *component;
    static_cast<Component&>(ref).handlesPointer_ = detail::HandlesPointer<T>();
    static_cast<Component&>(ref).hasUpdate_ = detail::HasOwnUpdate<T>();
    static_cast<Component&>(ref).typeNumber_ = detail::ComponentTypeNumber<T>();
    AttachComponent(std::move(component));
    return ref;
}

template <class T, class Configure>
requires std::invocable<Configure&, T&> T& GameObject::Add(Configure&& configure) {
    // Ends the build scope on the way out, even when configure throws.
    struct Scope {
        GameObject& object;
        explicit Scope(GameObject& o) : object(o) { object.BeginBuild(); }
        ~Scope() { object.EndBuild(); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
    } scope(*this);
    T& component = AddComponent<T>();
    configure(component);
    return component;
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : components_)
        if (auto* t = ComponentAs<T>(c.get())) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
        if (auto* t = ComponentAs<T>(c.get())) out.push_back(t);
    return out;
}

template <class T>
void GameObject::CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& c : components_) {
        if (auto* t = ComponentAs<T>(c.get())) {
            out.push_back(t);
            if (firstOnly) return;
        }
    }
    for (const auto& child : children_) {
        child->CollectInChildren(out, includeInactive, firstOnly);
        if (firstOnly && !out.empty()) return;
    }
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive, true);
    return out.empty() ? nullptr : out.front();
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive, false);
    return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
}

}  // namespace engine
