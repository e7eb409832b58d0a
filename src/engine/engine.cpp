/*
 * Runs the game frame by frame and owns the scenes, the objects in them and the subsystems that
 * act on them. Step walks through fixed phases; each does the engine's own work and then the named
 * steps registered for it. A new component first waits in a pending list, is woken once its scene
 * is live and no build scope is open, is started in the next Start phase and only then gets
 * updates. Destroyed objects and queued scene loads are likewise only recorded when asked for and
 * carried out in their own phase.
 */
#include "engine/engine.h"

#include "engine/animator.h"
#include "engine/audio.h"
#include "engine/http.h"
#include "engine/physics2d.h"
#include "engine/pointer_dispatch.h"
#include "engine/registry.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/scheduler.h"
#include "engine/tween.h"
#include "engine/ui/ui_system.h"

#include <algorithm>
#include <cassert>
#include <ctime>

namespace engine {
namespace {
// Handing out a reference to the static pointer lets the constructor and destructor assign it
// through the same function that others read it with.
Engine*& CurrentEngine() {
    static Engine* current = nullptr;
    return current;
}
}  // namespace

// ---- Time ------------------------------------------------------------------------------

float Time::DeltaTime() { return Engine::Current().Time().deltaTime; }
float Time::UnscaledDeltaTime() { return Engine::Current().Time().unscaledDeltaTime; }
double Time::TimeSinceStart() { return Engine::Current().Time().time; }
double Time::UnscaledTimeSinceStart() { return Engine::Current().Time().unscaledTime; }
float Time::TimeScale() { return Engine::Current().Time().timeScale; }
// A negative scale becomes 0, which freezes scaled time. Step reads the scale when it computes the
// frame's delta, so a change made during a frame shows in DeltaTime from the next one.
void Time::SetTimeScale(float scale) { Engine::Current().Time().timeScale = std::max(0.0f, scale); }
uint64_t Time::FrameCount() { return Engine::Current().Time().frameCount; }
int Time::TargetFrameRate() { return Engine::Current().Time().targetFrameRate; }
void Time::SetTargetFrameRate(int fps) { Engine::Current().Time().targetFrameRate = fps; }

namespace {
// std::tm counts years from 1900 and months from 0, so tm_year 124 with tm_mon 0 becomes year
// 2024, month 1. A failed conversion gives a default CalendarDate.
CalendarDate LocalDateNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (!localtime_r(&now, &local)) return {};
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}
}  // namespace

// Works without a running engine too, by reading the device clock directly; with one, a date fixed
// through SetDeviceDate wins.
CalendarDate Time::Today() {
    const Engine* engine = Engine::CurrentOrNull();
    return engine ? engine->DeviceDate() : LocalDateNow();
}

CalendarDate Engine::DeviceDate() const { return deviceDate_ ? *deviceDate_ : LocalDateNow(); }

// ---- SceneLoad -------------------------------------------------------------------------

bool SceneLoad::IsDone() const {
    // A load is found by its id in the queue and counts as done once it has left it, whether it
    // was activated or dropped. A handle without an engine is never done.
    if (!engine_) return false;
    return std::none_of(engine_->loads_.begin(), engine_->loads_.end(), [&](const auto& l) { return l.id == id_; });
}

// Takes three values for a queued or finished load: 0 while it waits, 0.9 once its scene is built
// but not active, and 1 when it is no longer queued.
float SceneLoad::Progress() const {
    if (!engine_) return 0;
    for (const auto& l : engine_->loads_)
        if (l.id == id_) return l.built ? 0.9f : 0.0f;
    return 1.0f;
}

bool SceneLoad::AllowSceneActivation() const {
    if (!engine_) return false;
    for (const auto& l : engine_->loads_)
        if (l.id == id_) return l.allowActivation;
    return true;
}

// Only a load still in the queue can be held back; once it has left, the call changes nothing and
// the getter reads true.
void SceneLoad::SetAllowSceneActivation(bool allow) {
    if (!engine_) return;
    for (auto& l : engine_->loads_)
        if (l.id == id_) l.allowActivation = allow;
}

// ---- Engine ----------------------------------------------------------------------------

Engine::Engine()
    : lasting_(std::make_unique<Scene>("DontDestroyOnLoad", -1)),
      renderer_(std::make_unique<Renderer>(*this)),
      ui_(std::make_unique<UiSystem>(*this)),
      physics_(std::make_unique<Physics2D>(*this)),
      animation_(std::make_unique<AnimationSystem>(*this)),
      audio_(std::make_unique<AudioSystem>(*this)),
      tweens_(std::make_unique<TweenSystem>(*this)),
      http_(std::make_unique<HttpClient>()),
      pointer_(std::make_unique<PointerDispatch>(*this)),
      scheduler_(std::make_unique<Scheduler>(time_)) {
    // The subsystems in the initializer list are built before this point, so their constructors
    // must use the reference they are given: Engine::Current() would still assert.
    assert(!CurrentEngine() && "one engine at a time");
    CurrentEngine() = this;
    lasting_->live_ = true;
    // An empty live scene stands in until the first load, so objects created before then have
    // somewhere to go and wake normally.
    active_ = std::make_unique<Scene>("Untitled", -1);
    active_->live_ = true;
    // Before the routine step, so an exchange that completes here resumes its routine this frame.
    AddFrameStep(Phase::Input, "http", [this] { http_->Pump(); });
    // As a frame step this runs after the engine's own work of the phase, so tweens are applied
    // after animators.
    AddFrameStep(Phase::Animation, "tweens", [this] { tweens_->Step(time_.deltaTime); });
}

Engine::~Engine() {
    // Objects go first, while the subsystems they unregister from still exist.
    for (auto& load : loads_)
        if (load.built) UnloadScene(*load.built);
    loads_.clear();
    if (active_) UnloadScene(*active_);
    UnloadScene(*lasting_);
    // Freeing a component calls into the scheduler, so it may only go once every scene has been
    // unloaded.
    scheduler_.reset();
    // After the routines: an awaiting routine's frame lets go of its exchange.
    http_.reset();
    tweens_.reset();
    animation_.reset();
    physics_.reset();
    ui_.reset();
    audio_.reset();
    renderer_.reset();
    // Cleared last, so hooks that run while the scenes unload can still reach the engine through
    // Current().
    CurrentEngine() = nullptr;
}

Engine& Engine::Current() {
    assert(CurrentEngine() && "no engine is running");
    return *CurrentEngine();
}
Engine* Engine::CurrentOrNull() { return CurrentEngine(); }

void Engine::SetScreenSize(int width, int height) {
    // Neither dimension can drop below 1: a size of 0 by -5 is stored as 1 by 1.
    screenWidth_ = std::max(1, width);
    screenHeight_ = std::max(1, height);
}

void Engine::AddFrameStep(Phase phase, std::string name, std::function<void()> run) {
    // Names are unique across all phases, not within one. A replaced step keeps its place in the
    // list even if its phase changes, so it may run before steps of the new phase that were added
    // earlier.
    for (FrameStep& step : frameSteps_) {
        if (step.name == name) {
            step.phase = phase;
            step.run = std::move(run);
            return;
        }
    }
    frameSteps_.push_back({phase, std::move(name), std::move(run)});
}

bool Engine::RemoveFrameStep(std::string_view name) {
    auto it = std::find_if(frameSteps_.begin(), frameSteps_.end(), [&](const auto& s) { return s.name == name; });
    if (it == frameSteps_.end()) return false;
    frameSteps_.erase(it);
    return true;
}

bool Engine::HasFrameStep(std::string_view name) const {
    return std::any_of(frameSteps_.begin(), frameSteps_.end(), [&](const auto& s) { return s.name == name; });
}

std::vector<std::string> Engine::FrameSteps(Phase phase) const {
    std::vector<std::string> names;
    for (const FrameStep& step : frameSteps_)
        if (step.phase == phase) names.push_back(step.name);
    return names;
}

void Engine::RunFrameSteps(Phase phase) {
    if (frameSteps_.empty()) return;
    // A snapshot of this phase's steps: a step may add or remove steps.
    std::vector<std::function<void()>> due;
    // The callables are copied, so a step can remove or replace itself without destroying the
    // function that is running. Each phase takes its own snapshot as it begins: a step removed by
    // an earlier one of the same phase still runs this time.
    for (const FrameStep& step : frameSteps_)
        if (step.phase == phase && step.run) due.push_back(step.run);
    for (auto& run : due) run();
}

void Engine::QueueMessage(std::string objectName, std::string method, std::string argument) {
    messages_.push_back({std::move(objectName), std::move(method), std::move(argument)});
}

// ---- the frame -------------------------------------------------------------------------

void Engine::Step(double frameSeconds) {
    if (frameSeconds < 0) frameSeconds = 0;
    phase_ = Phase::Time;
    time_.frameCount += 1;
    // The first frame has no predecessor to add. With frames of 0.5 s and then 0.25 s, unscaled
    // time grows by nothing in the first frame and by 0.5 at the start of the second.
    if (time_.frameCount > 1) {
        // Time since start is as of the frame's beginning: the previous frames' durations.
        time_.time += double(time_.deltaTime);
        time_.unscaledTime += double(time_.unscaledDeltaTime);
    }
    time_.unscaledDeltaTime = float(frameSeconds);
    // The cap comes before the scale: with a maximum of 0.1 and a scale of 2, a frame of 3 s gives
    // a scaled delta of 0.2, while the unscaled delta stays 3. Scaled time therefore falls behind
    // real time after a long stall.
    time_.deltaTime = std::min(float(frameSeconds), time_.maximumDeltaTime) * time_.timeScale;
    audio_->Advance(time_.unscaledDeltaTime);
    RunFrameSteps(Phase::Time);

    phase_ = Phase::Input;
    if (!messages_.empty()) {
        // The queue is moved out first, so a message queued by a receiver waits for the next frame
        // and cannot disturb this loop.
        auto messages = std::move(messages_);
        messages_.clear();
        for (auto& m : messages) {
            // The lookup sees only active objects, so a message for an inactive one is logged as
            // missing and dropped, not kept.
            GameObject* target = FindObject(m.objectName);
            if (!target) {
                Debug::LogError("Message " + m.method + " for a missing object: " + m.objectName);
                continue;
            }
            if (!target->SendMessage(m.method, m.argument))
                Debug::LogError("Object " + m.objectName + " has no receiver for " + m.method);
        }
    }
    RunFrameSteps(Phase::Input);

    phase_ = Phase::SceneActivation;
    // Comes before the starts so that a newly activated scene wakes here and has its components
    // started in the same frame.
    ActivatePendingScene();
    RunFrameSteps(Phase::SceneActivation);

    phase_ = Phase::Start;
    RunStarts();
    RunFrameSteps(Phase::Start);

    phase_ = Phase::Triggers;
    physics_->Step();
    RunFrameSteps(Phase::Triggers);

    phase_ = Phase::Pointer;
    pointer_->Dispatch();
    RunFrameSteps(Phase::Pointer);

    phase_ = Phase::Update;
    RunUpdates();
    RunFrameSteps(Phase::Update);

    phase_ = Phase::Routines;
    scheduler_->RunRoutines(WaitPhase::Routines);
    scheduler_->RunScheduled();
    RunFrameSteps(Phase::Routines);

    phase_ = Phase::Animation;
    animation_->Step(time_.deltaTime);
    RunFrameSteps(Phase::Animation);

    phase_ = Phase::Render;
    // Layout runs after the phases in which game code moves things and before drawing, so the
    // picture shows this frame's changes.
    ui_->Layout();
    // The last frame's lists are about to be replaced: pictures nothing holds may go now.
    Textures::NewFrame();
    renderer_->Render();
    RunFrameSteps(Phase::Render);

    phase_ = Phase::EndOfFrame;
    scheduler_->RunRoutines(WaitPhase::EndOfFrame);
    RunFrameSteps(Phase::EndOfFrame);

    phase_ = Phase::Destruction;
    // Destruction leaves empty slots in the component lists, so compaction has to follow it.
    RunDeferredDestruction();
    scheduler_->CleanupRoutines();
    CompactComponentLists();
    RunFrameSteps(Phase::Destruction);

    phase_ = Phase::Idle;
    input_.BeginFrame();
}

void Engine::RunStarts() {
    // Working on a moved-out queue means that components enabled by a Start wait for the next
    // frame.
    auto queue = std::move(startQueue_);
    startQueue_.clear();
    for (auto& ref : queue) {
        Component* c = ref.Get();
        if (!c) continue;
        // Lowered before the checks below, since ActivateComponent refuses to queue a component
        // whose flag is up; one skipped here as inactive could otherwise never be queued again.
        c->queuedForStart_ = false;
        if (c->started_) continue;
        if (!c->IsActiveAndEnabled()) continue;  // queued again when it is enabled
        // Set before the call, so a component that disables and enables itself inside Start is not
        // queued a second time.
        c->started_ = true;
        c->Start();
    }
}

void Engine::RunUpdates() {
    // Only the components whose type has an Update of its own, in creation order: most have none,
    // and a row of cards holds tens of thousands of components.
    const size_t count = updaters_.size();
    for (size_t i = 0; i < count; ++i) {
        // Scattered in memory: ask for those ahead (see Prefetch). Updates may add to the list.
        if (i + 2 * kPrefetchAhead < updaters_.size() && updaters_[i + 2 * kPrefetchAhead])
            Prefetch(updaters_[i + 2 * kPrefetchAhead], 2);
        // The object's address is read from the component, so the component is fetched a stage
        // earlier. If kPrefetchAhead were 4, step 10 would ask for component 18 and for the object
        // of component 14.
        if (i + kPrefetchAhead < updaters_.size() && updaters_[i + kPrefetchAhead])
            Prefetch(&updaters_[i + kPrefetchAhead]->GetGameObject(), 2);
        Component* c = updaters_[i];
        if (!c || !c->started_ || !c->IsActiveAndEnabled()) continue;
        c->Update();
    }
}

// ---- objects ---------------------------------------------------------------------------

Scene* Engine::SceneForNewObject() { return building_ ? building_ : active_.get(); }

GameObject& Engine::CreateObject(std::string name, Transform* parent) {
    if (!parent) return CreateObject(*SceneForNewObject(), std::move(name));
    auto object = std::unique_ptr<GameObject>(new GameObject(*this, std::move(name)));
    GameObject& ref = *object;
    GameObject& p = parent->GetGameObject();
    // A child takes its scene and active state from its parent, which also owns it; without a
    // parent the object becomes a root of the scene being built or, failing that, the active one.
    ref.scene_ = p.scene_;
    ref.parent_ = &p;
    ref.activeInHierarchy_ = p.activeInHierarchy_;
    p.children_.push_back(std::move(object));
    return ref;
}

GameObject& Engine::CreateObject(Scene& scene, std::string name) {
    auto object = std::unique_ptr<GameObject>(new GameObject(*this, std::move(name)));
    GameObject& ref = *object;
    ref.scene_ = &scene;
    scene.roots_.push_back(std::move(object));
    return ref;
}

GameObject& Engine::Instantiate(const Template& objectTemplate, Transform* parent) {
    // The scope closes after the template has returned its object, so the caller receives it
    // already awake, unless an outer scope is open or its scene is not live yet.
    BuildScope scope(*this);
    return objectTemplate(parent);
}

void Engine::EndBuild() {
    assert(buildDepth_ > 0);
    // Scopes nest by count: going from 2 to 1 leaves everything pending, and only 1 to 0 wakes it.
    if (--buildDepth_ == 0) FlushPending();
}

void Engine::OnComponentAttached(Component& c) {
    ++structureVersion_;
    // The component remembers its slot in each list so that OnComponentDestroyed can clear it
    // without a search.
    c.componentIndex_ = components_.size();
    components_.push_back(&c);
    if (c.hasUpdate_) {
        c.updaterIndex_ = updaters_.size();
        updaters_.push_back(&c);
    }
    c.pendingIndex_ = pending_.size();
    pending_.push_back(&c);
    // Outside a build scope the component wakes within this very call, or is picked up by a flush
    // that is already running.
    if (buildDepth_ == 0) FlushPending();
}

void Engine::CompactComponentLists() {
    if (freedSinceCompaction_ == 0) return;
    freedSinceCompaction_ = 0;
    // Slides the live entries forward in order and rewrites their stored slots: A, null, B becomes
    // A, B, with B's index going from 2 to 1. This must not happen while a loop walks the lists by
    // index.
    auto compact = [](std::vector<Component*>& list, size_t Component::*index) {
        size_t kept = 0;
        for (Component* c : list) {
            if (!c) continue;
            c->*index = kept;
            list[kept++] = c;
        }
        list.resize(kept);
    };
    compact(components_, &Component::componentIndex_);
    compact(updaters_, &Component::updaterIndex_);
}

void Engine::FlushPending() {
    if (flushing_) return;  // the running flush reaches components added meanwhile
    flushing_ = true;
    // Runs by index and rereads the size, because Awake and OnEnable may append to the list.
    for (size_t i = 0; i < pending_.size(); ++i) {
        Component* c = pending_[i];
        if (!c) continue;
        const Scene* scene = c->gameObject_->scene_;
        if (!scene || !scene->live_) continue;  // kept for when its scene runs
        // The slot and stored index are cleared before any hook runs: OnActiveChanged skips
        // components that still have a pending index, and it must handle this one from now on.
        pending_[i] = nullptr;
        c->pendingIndex_ = Component::kNoIndex;
        if (c->gameObject_->IsDestroyed()) continue;
        // A component on an inactive object leaves the list without waking; OnActiveChanged wakes
        // it when the object is first activated.
        if (c->gameObject_->ActiveInHierarchy()) ActivateComponent(c[0]);
    }
    // What is left waits on: in order, without the woken and the freed.
    size_t kept = 0;
    for (Component* c : pending_) {
        if (!c) continue;
        c->pendingIndex_ = kept;
        pending_[kept++] = c;
    }
    pending_.resize(kept);
    flushing_ = false;
}

// Brings a component as far as its state allows and can be called repeatedly: each flag is raised
// before its hook, so a hook that triggers another activation does not run twice.
void Engine::ActivateComponent(Component& c) {
    if (!c.awoken_) {
        c.awoken_ = true;
        c.Awake();
    }
    // Everything is tested again here because Awake may have disabled the component or deactivated
    // or destroyed its object.
    if (c.enabled_ && !c.enableCalled_ && c.gameObject_->ActiveInHierarchy() && !c.gameObject_->IsDestroyed()) {
        c.enableCalled_ = true;
        c.OnEnable();
    }
    if (!c.started_ && !c.queuedForStart_ && c.enabled_) {
        c.queuedForStart_ = true;
        startQueue_.emplace_back(&c);
    }
}

void Engine::OnComponentDestroyed(Component& c) {
    // By the places the component keeps: unloading a scene frees every component, and searching
    // the lists for each made that quadratic.
    auto clear = [&](std::vector<Component*>& list, size_t index) {
        // Slots are nulled, not erased, since running loops and the indices stored in other
        // components depend on the positions. The identity test ignores an index that does not
        // lead to this component.
        if (index < list.size() && list[index] == &c) list[index] = nullptr;
    };
    ++freedSinceCompaction_;
    ++structureVersion_;
    clear(components_, c.componentIndex_);
    clear(updaters_, c.updaterIndex_);
    clear(pending_, c.pendingIndex_);
    scheduler_->OnOwnerDestroyed(c);
}

void Engine::OnActiveChanged(GameObject& object, bool nowActive) {
    const Scene* scene = object.scene_;
    const bool live = scene && scene->live_;
    // Nothing is lost by ignoring a scene that is not live: its components are still pending, and
    // the flush reads the active state when it wakes them.
    if (!live) return;
    // By index: OnEnable and OnDisable may add components to this very object.
    for (size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        if (c.pendingIndex_ != Component::kNoIndex) continue;  // wakes with its builder
        if (nowActive) {
            ActivateComponent(c);
        } else {
            if (c.enableCalled_) {
                c.enableCalled_ = false;
                c.OnDisable();
            }
            // An inactive object runs no routines.
            StopAllRoutines(c);
        }
    }
}

// Before Awake only the field matters, as ActivateComponent reads it later. Disabling a component
// does not stop its routines here, unlike deactivating its object.
void Engine::OnEnabledChanged(Component& c) {
    if (!c.awoken_ || !c.gameObject_->ActiveInHierarchy()) return;
    if (c.enabled_) {
        ActivateComponent(c);
    } else if (c.enableCalled_) {
        c.enableCalled_ = false;
        c.OnDisable();
    }
}

void Engine::Destroy(GameObject& object) {
    if (object.destroying_) return;
    // The whole subtree is marked at once, so lookups skip it from now on and its routines end,
    // though the objects stay in place until the Destruction phase.
    std::function<void(GameObject&)> mark = [&](GameObject& o) {
        o.destroying_ = true;
        for (auto& c : o.components_) scheduler_->OnOwnerDestroyed(*c);
        for (auto& c : o.children_) mark(*c);
    };
    mark(object);
    destroyObjects_.emplace_back(&object);
}

void Engine::Destroy(Component& component) {
    // Like a destroyed object's, a destroyed component's routines and delayed calls end now, not
    // when it is freed at the end of the frame.
    scheduler_->OnOwnerDestroyed(component);
    destroyComponents_.emplace_back(&component);
}

// Runs hooks only and frees nothing: all OnDisable calls of an object, then its OnDestroy calls,
// then its children. A component that never woke gets no OnDestroy.
void Engine::CallDisableAndDestroy(GameObject& object) {
    object.destroying_ = true;
    // By index: the hooks may add components or children, which go down with this object.
    for (size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        if (c.enableCalled_) {
            c.enableCalled_ = false;
            c.OnDisable();
        }
    }
    for (size_t i = 0; i < object.components_.size(); ++i)
        if (Component& c = *object.components_[i]; c.awoken_) c.OnDestroy();
    for (size_t i = 0; i < object.children_.size(); ++i) CallDisableAndDestroy(*object.children_[i]);
}

void Engine::DestroyNow(GameObject& object) {
    CallDisableAndDestroy(object);
    // Looked up after the hooks, since they may have changed this list.
    auto& list = object.parent_ ? object.parent_->children_ : object.scene_->roots_;
    // From the back: a scene unloads its last root first.
    auto it = std::find_if(list.rbegin(), list.rend(), [&](const auto& p) { return p.get() == &object; });
    if (it == list.rend()) return;
    // Taken out of the list before it is freed, so code that runs during its destruction no longer
    // finds it there.
    std::unique_ptr<GameObject> doomed = std::move(*it);
    // A reverse iterator's base() points one past its element, hence the step on: for the last of
    // three, it.base() is position 3 and next(it).base() is position 2, the element itself.
    list.erase(std::next(it).base());
    doomed.reset();
}

void Engine::DestroyComponentNow(Component& c) {
    if (c.enableCalled_) {
        c.enableCalled_ = false;
        c.OnDisable();
    }
    if (c.awoken_) c.OnDestroy();
    auto& list = c.gameObject_->components_;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; });
    if (it != list.end()) list.erase(it);
}

void Engine::RunDeferredDestruction() {
    // Destruction may queue more destruction (OnDestroy destroying others): loop until calm.
    while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
        // Each batch is moved out so that hooks can queue more without upsetting the loop.
        // Components go before objects, and a reference whose target is already gone is skipped.
        auto comps = std::move(destroyComponents_);
        destroyComponents_.clear();
        for (auto& r : comps)
            if (Component* c = r.Get()) DestroyComponentNow(*c);
        auto objects = std::move(destroyObjects_);
        destroyObjects_.clear();
        for (auto& r : objects)
            if (GameObject* o = r.Get()) DestroyNow(*o);
    }
}

void Engine::UnloadScene(Scene& scene) {
    // Marked not live first, so anything the hooks still create here stays pending and never
    // wakes. The roots are reread on every pass because hooks may add some.
    scene.live_ = false;
    while (!scene.roots_.empty()) DestroyNow(*scene.roots_.back());
}

// Depth first, parents before children, the first active match; it stops there, since game code
// looks objects up by name as every card starts.
GameObject* Engine::FindActiveIn(const std::vector<std::unique_ptr<GameObject>>& objects, std::string_view name) {
    for (const auto& o : objects) {
        // An inactive object hides its whole subtree, as nothing below it can be active.
        if (!o->activeInHierarchy_) continue;
        if (o->name_ == name && !o->destroying_) return o.get();
        if (GameObject* found = FindActiveIn(o->children_, name)) return found;
    }
    return nullptr;
}

GameObject* Engine::FindObject(std::string_view name) const {
    for (const Scene* scene : {active_.get(), lasting_.get()})
        if (scene)
            if (GameObject* found = FindActiveIn(scene->roots_, name)) return found;
    return nullptr;
}

void Engine::DontDestroyOnLoad(GameObject& object) {
    // The whole tree moves, since only roots are owned by a scene: asking for a child makes its
    // topmost ancestor and all its descendants lasting.
    GameObject* root = &object;
    while (root->parent_) root = root->parent_;
    Scene* from = root->scene_;
    if (from == lasting_.get()) return;
    auto it = std::find_if(from->roots_.begin(), from->roots_.end(), [&](const auto& p) { return p.get() == root; });
    if (it == from->roots_.end()) return;
    std::unique_ptr<GameObject> moved = std::move(*it);
    from->roots_.erase(it);
    std::function<void(GameObject&)> setScene = [&](GameObject& o) {
        o.scene_ = lasting_.get();
        for (auto& c : o.children_) setScene(*c);
    };
    setScene(*moved);
    lasting_->roots_.push_back(std::move(moved));
    // A lasting object made inside a scene that is still being built wakes with that scene's build.
    if (buildDepth_ == 0) FlushPending();
}

// ---- scenes ----------------------------------------------------------------------------

void Engine::SetSceneList(std::vector<SceneEntry> scenes) { sceneList_ = std::move(scenes); }

int Engine::SceneIndex(std::string_view name) const {
    // With duplicate names the first entry wins.
    for (size_t i = 0; i < sceneList_.size(); ++i)
        if (sceneList_[i].name == name) return int(i);
    return -1;
}

SceneLoad Engine::QueueLoad(int index, bool async) {
    if (index < 0 || index >= int(sceneList_.size())) {
        Debug::LogError("Scene with build index " + std::to_string(index) + " is not in the scene list");
        return {};
    }
    // A load that is not in the background supersedes what is queued: a background load held
    // back would otherwise keep it waiting for ever. The dropped loads read as done.
    if (!async && !building_) loads_.clear();  // never under a scene being built
    // Ids only count up, so the handle of a dropped load can never match a later one.
    PendingLoad load{nextLoadId_++, index, async, true, nullptr};
    loads_.push_back(std::move(load));
    return SceneLoad(this, loads_.back().id);
}

// True means that the load was queued; the active scene changes in a later scene-activation phase.
bool Engine::LoadScene(int index) { return QueueLoad(index, false).Valid(); }
bool Engine::LoadScene(std::string_view name) {
    const int index = SceneIndex(name);
    if (index < 0) {
        Debug::LogError("Scene '" + std::string(name) + "' is not in the scene list");
        return false;
    }
    return LoadScene(index);
}
SceneLoad Engine::LoadSceneAsync(int index) { return QueueLoad(index, true); }
SceneLoad Engine::LoadSceneAsync(std::string_view name) {
    const int index = SceneIndex(name);
    if (index < 0) {
        Debug::LogError("Scene '" + std::string(name) + "' is not in the scene list");
        return {};
    }
    return LoadSceneAsync(index);
}

void Engine::BuildScene(PendingLoad& load) {
    const SceneEntry& entry = sceneList_[size_t(load.index)];
    load.built = std::make_unique<Scene>(entry.name, load.index);
    // While this is set, objects created without a parent become roots of the new scene, and
    // QueueLoad does not clear the queue that holds this load.
    Scene* previous = building_;
    building_ = load.built.get();
    BeginBuild();
    if (entry.build) entry.build(*load.built);
    // Restored before EndBuild, so objects created by anything that wakes in its flush do not land
    // in the new scene. The new scene's own components stay pending, as it is not live yet.
    building_ = previous;
    EndBuild();
}

void Engine::ActivatePendingScene() {
    if (loads_.empty()) return;
    // Only the front load is handled, so one held by the gate or by its activation flag keeps
    // those behind it waiting. The reference survives loads queued by the builder, because
    // push_back on a deque leaves its elements in place.
    PendingLoad& load = loads_.front();
    if (!load.built) {
        // Asked again each frame until it agrees; once the scene is built the gate is not
        // consulted any more.
        if (sceneGate_ && !sceneGate_(sceneList_[size_t(load.index)].name)) return;
        BuildScene(load);
        // A background load spends a frame prepared before it can take over.
        if (load.async) return;
    }
    if (!load.allowActivation) return;
    // The scene is taken out first, since pop_front destroys the entry that load refers to.
    std::unique_ptr<Scene> next = std::move(load.built);
    loads_.pop_front();
    pointer_->Reset();
    if (active_) UnloadScene(*active_);
    // Finishes what the old scene's hooks queued while it is still the active one, before the new
    // scene wakes.
    RunDeferredDestruction();
    active_ = std::move(next);
    // Must precede the flush, which passes over components whose scene is not live.
    active_->live_ = true;
    FlushPending();
}

// ---- routines and delayed calls --------------------------------------------------------

RoutineHandle Engine::StartRoutine(Component& owner, Routine routine) {
    // The routine is moved to the scheduler; the caller keeps only a handle, which StopRoutine and
    // IsRoutineRunning take.
    return scheduler_->StartRoutine(owner, std::move(routine));
}
void Engine::StopRoutine(RoutineHandle handle) { scheduler_->StopRoutine(handle); }
void Engine::StopAllRoutines(const Component& owner) { scheduler_->StopAllRoutines(owner); }
bool Engine::IsRoutineRunning(RoutineHandle handle) const { return scheduler_->IsRoutineRunning(handle); }
size_t Engine::RunningRoutineCount() const { return scheduler_->RunningRoutineCount(); }
void Engine::Schedule(Component& owner, std::string method, float delaySeconds) {
    scheduler_->Schedule(owner, std::move(method), delaySeconds);
}
void Engine::CancelScheduled(const Component& owner, std::string_view method) {
    scheduler_->CancelScheduled(owner, method);
}
bool Engine::IsScheduled(const Component& owner, std::string_view method) const {
    return scheduler_->IsScheduled(owner, method);
}

}  // namespace engine
