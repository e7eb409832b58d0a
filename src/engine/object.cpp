#include "engine/object.h"

#include "engine/engine.h"
#include "engine/log.h"

#include <algorithm>
#include <cassert>

namespace engine {

// ---- object registry ------------------------------------------------------------------

namespace {
struct Registry {
    std::vector<uint32_t> generations{0};  // slot 0 is never used
    std::vector<uint32_t> freeSlots;
};
Registry& TheRegistry() {
    static Registry r;
    return r;
}
}  // namespace

Object::Object() {
    Registry& r = TheRegistry();
    if (!r.freeSlots.empty()) {
        slot_ = r.freeSlots.back();
        r.freeSlots.pop_back();
    } else {
        slot_ = uint32_t(r.generations.size());
        r.generations.push_back(1);
    }
    generation_ = r.generations[slot_];
}

Object::~Object() {
    Registry& r = TheRegistry();
    ++r.generations[slot_];
    r.freeSlots.push_back(slot_);
}

bool Object::IsAlive(uint32_t slot, uint32_t generation) {
    const Registry& r = TheRegistry();
    return slot < r.generations.size() && r.generations[slot] == generation && slot != 0;
}

uint32_t detail::NextComponentTypeNumber() {
    static uint32_t last = 0;
    return ++last;
}

GameObject*& detail::ConstructingOwner() {
    static GameObject* owner = nullptr;
    return owner;
}

// ---- Transform --------------------------------------------------------------------------

namespace {
uint64_t NextVersion() {
    static uint64_t v = 1;
    return ++v;
}
}  // namespace

void Transform::MarkDirty() {
    dirty_ = true;
    version_ = NextVersion();
    for (const auto& child : owner_->children_) child->transform_.MarkDirty();
}

void Transform::SetLocalPosition(Vector3 p) {
    localPosition_ = p;
    MarkDirty();
}
void Transform::SetLocalRotation(Quaternion q) {
    localRotation_ = q;
    MarkDirty();
}
void Transform::SetLocalScale(Vector3 s) {
    localScale_ = s;
    MarkDirty();
}

const Matrix4& Transform::LocalToWorld() const {
    if (dirty_) {
        Matrix4 local = glm::translate(Matrix4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                        glm::scale(Matrix4(1.0f), localScale_);
        const GameObject* parent = owner_->parent_;
        world_ = parent ? parent->transform_.LocalToWorld() * local : local;
        dirty_ = false;
    }
    return world_;
}

Matrix4 Transform::WorldToLocal() const { return glm::inverse(LocalToWorld()); }

Vector3 Transform::TransformPoint(Vector3 p) const { return Vector3(LocalToWorld() * glm::vec4(p, 1.0f)); }
Vector3 Transform::InverseTransformPoint(Vector3 p) const { return Vector3(WorldToLocal() * glm::vec4(p, 1.0f)); }

Vector3 Transform::Position() const { return Vector3(LocalToWorld()[3]); }

void Transform::SetPosition(Vector3 p) {
    const GameObject* parent = owner_->parent_;
    SetLocalPosition(parent ? parent->transform_.InverseTransformPoint(p) : p);
}

Quaternion Transform::Rotation() const {
    const GameObject* parent = owner_->parent_;
    return parent ? parent->transform_.Rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(Quaternion q) {
    const GameObject* parent = owner_->parent_;
    SetLocalRotation(parent ? glm::normalize(glm::inverse(parent->transform_.Rotation()) * q) : q);
}

Vector3 Transform::LossyScale() const {
    const GameObject* parent = owner_->parent_;
    return parent ? parent->transform_.LossyScale() * localScale_ : localScale_;
}

void Transform::SetWorld(Vector3 position, Quaternion rotation, Vector3 lossyScale) {
    const GameObject* parent = owner_->parent_;
    if (parent) {
        const Vector3 ps = parent->transform_.LossyScale();
        auto safeDiv = [](float a, float b) { return b == 0.0f ? a : a / b; };
        localScale_ = {safeDiv(lossyScale.x, ps.x), safeDiv(lossyScale.y, ps.y), safeDiv(lossyScale.z, ps.z)};
        localRotation_ = glm::normalize(glm::inverse(parent->transform_.Rotation()) * rotation);
        localPosition_ = parent->transform_.InverseTransformPoint(position);
    } else {
        localScale_ = lossyScale;
        localRotation_ = rotation;
        localPosition_ = position;
    }
    MarkDirty();
}

Transform* Transform::Parent() const { return owner_->parent_ ? &owner_->parent_->transform_ : nullptr; }

int Transform::ChildCount() const { return int(owner_->children_.size()); }

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= ChildCount()) return nullptr;
    return &owner_->children_[size_t(index)]->transform_;
}

Transform* Transform::Find(std::string_view childName) const {
    for (const auto& c : owner_->children_)
        if (c->name_ == childName) return &c->transform_;
    return nullptr;
}

int Transform::GetSiblingIndex() const {
    const GameObject* parent = owner_->parent_;
    const auto& list = parent ? parent->children_ : owner_->scene_->roots_;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == owner_) return int(i);
    return -1;
}

void Transform::SetSiblingIndex(int index) {
    GameObject* parent = owner_->parent_;
    auto& list = parent ? parent->children_ : owner_->scene_->roots_;
    const int current = GetSiblingIndex();
    if (current < 0) return;
    std::unique_ptr<GameObject> self = std::move(list[size_t(current)]);
    list.erase(list.begin() + current);
    index = std::clamp(index, 0, int(list.size()));
    list.insert(list.begin() + index, std::move(self));
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->Parent())
        if (t == &ancestor) return true;
    return false;
}

void Transform::SetParent(Transform* newParent, bool keepWorldPosition) {
    GameObject* oldParent = owner_->parent_;
    GameObject* target = newParent ? newParent->owner_ : nullptr;
    if (target == oldParent) return;
    if (newParent && newParent->IsChildOf(*this)) return;  // would make a cycle
    const Vector3 worldPos = Position();
    const Quaternion worldRot = Rotation();
    const Vector3 worldScale = LossyScale();

    auto& from = oldParent ? oldParent->children_ : owner_->scene_->roots_;
    auto it = std::find_if(from.begin(), from.end(), [&](const auto& p) { return p.get() == owner_; });
    if (it == from.end()) return;
    std::unique_ptr<GameObject> self = std::move(*it);
    from.erase(it);

    owner_->parent_ = target;
    owner_->engine_->OnParentChanged();
    if (target) {
        target->children_.push_back(std::move(self));
        // Children always belong to the scene of their root.
        std::function<void(GameObject&)> setScene = [&](GameObject& o) {
            o.scene_ = target->scene_;
            for (auto& c : o.children_) setScene(*c);
        };
        setScene(*owner_);
    } else {
        owner_->scene_->roots_.push_back(std::move(self));
    }
    if (keepWorldPosition)
        SetWorld(worldPos, worldRot, worldScale);
    else
        MarkDirty();
    const bool parentActive = target ? target->activeInHierarchy_ : true;
    owner_->UpdateActiveInHierarchy(parentActive);
}

// ---- Into ------------------------------------------------------------------------------

Into::Into(GameObject& parent) : parent_(&parent.GetTransform()) {}
Into::Into(const Component& onObjectOf) : parent_(&onObjectOf.GetTransform()) {}

// ---- GameObject -------------------------------------------------------------------------

GameObject::GameObject(Engine& engine, std::string name)
    : engine_(&engine), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() {
    // Components go before children (members would do it the other way round for children).
    components_.clear();
    children_.clear();
}

GameObject& GameObject::Create(std::string name, Transform* parent) {
    return Engine::Current().CreateObject(std::move(name), parent);
}

GameObject& GameObject::Create(Into where, std::string name) {
    if (Transform* parent = where.Parent())
        return parent->GetGameObject().GetEngine().CreateObject(std::move(name), parent);
    return Engine::Current().CreateObject(*where.GetScene(), std::move(name));
}

void GameObject::BeginBuild() { engine_->BeginBuild(); }
void GameObject::EndBuild() { engine_->EndBuild(); }

void GameObject::AttachComponent(std::unique_ptr<Component> component) {
    Component& c = *component;
    components_.push_back(std::move(component));
    engine_->OnComponentAttached(c);
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    UpdateActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
}

void GameObject::UpdateActiveInHierarchy(bool parentActive) {
    const bool now = parentActive && activeSelf_;
    const bool changed = now != activeInHierarchy_;
    activeInHierarchy_ = now;
    if (changed && now) engine_->OnActiveChanged(*this, true);
    // By index: an OnEnable above may have added children (they already carry the new state).
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->UpdateActiveInHierarchy(now);
    if (changed && !now) engine_->OnActiveChanged(*this, false);
}

bool GameObject::SendMessage(std::string_view method, const std::string& argument) {
    bool any = false;
    // Snapshot: a handler may add components.
    std::vector<Ref<Component>> targets;
    for (auto& c : components_)
        if (c->AnswersMessage(method)) targets.emplace_back(c.get());
    for (auto& t : targets)
        if (Component* c = t.Get()) any = c->ReceiveMessage(method, argument) || any;
    return any;
}

// ---- Component --------------------------------------------------------------------------

Component::Component() : gameObject_(detail::ConstructingOwner()) {
    assert(gameObject_ && "components are made with GameObject::AddComponent");
}

Component::~Component() { gameObject_->GetEngine().OnComponentDestroyed(*this); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    gameObject_->GetEngine().OnEnabledChanged(*this);
}

void Component::RegisterMessage(std::string method, std::function<void(const std::string&)> handler) {
    for (auto& m : messages_)
        if (m.first == method) {
            m.second = std::move(handler);
            return;
        }
    messages_.emplace_back(std::move(method), std::move(handler));
}

bool Component::AnswersMessage(std::string_view method) const {
    return std::any_of(messages_.begin(), messages_.end(), [&](const auto& m) { return m.first == method; });
}

bool Component::ReceiveMessage(std::string_view method, const std::string& argument) {
    for (auto& m : messages_)
        if (m.first == method) {
            auto handler = m.second;  // the handler may re-register
            try {
                handler(argument);
            } catch (const std::exception& e) {
                // A message that fails ends with an error line; the program goes on.
                Debug::LogError(std::string(method) + " failed on " + gameObject_->Name() + ": " + e.what());
            }
            return true;
        }
    return false;
}

RoutineHandle Component::StartRoutine(Routine routine) { return GetEngine().StartRoutine(*this, std::move(routine)); }
void Component::StopRoutine(RoutineHandle handle) { GetEngine().StopRoutine(handle); }
void Component::StopAllRoutines() { GetEngine().StopAllRoutines(*this); }

void Component::Schedule(std::string method, float delaySeconds) {
    GetEngine().Schedule(*this, std::move(method), delaySeconds);
}
void Component::CancelScheduled() { GetEngine().CancelScheduled(*this); }
void Component::CancelScheduled(std::string_view method) {
    if (!method.empty()) GetEngine().CancelScheduled(*this, method);
}
bool Component::IsScheduled(std::string_view method) const { return GetEngine().IsScheduled(*this, method); }

// ---- Scene ------------------------------------------------------------------------------

Scene::~Scene() = default;

std::vector<GameObject*> Scene::RootObjects() const {
    std::vector<GameObject*> out;
    out.reserve(roots_.size());
    for (const auto& r : roots_) out.push_back(r.get());
    return out;
}

}  // namespace engine
