#pragma once
// The engine's frame, in this order (Engine::Step):
//   1. time advances (scaled and unscaled frame time, time since start, frame count); audio keeps time
//   2. platform events become input (queued by the platform or a test before Step);
//      messages from the hosting page are delivered; the HTTP transport is pumped (frame step "http")
//   3. pending scene activation (at most one scene load completes per frame)
//   4. Start of new components (those set up before this point; objects made later start next frame)
//   5. trigger overlap start/end
//   6. pointer dispatch: controls first, then world objects; a release and drags go to the
//      object that took the press
//   7. Update
//   8. routines that are due, then delayed calls that are due
//   9. animators and tweens
//  10. render
//  11. end-of-frame routines
//  12. deferred destruction
// Game and framework behaviour relies on this order; tests/engine pin it down.
//
// Subsystems that are not the engine's core (tweens, the HTTP pump, a platform's own work) plug
// into the frame with AddFrameStep: a named step runs in the phase it names, after the engine's
// own work of that phase, in the order the steps were added.
#include "engine/input.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/random.h"
#include "engine/routine.h"
#include "engine/scene.h"
#include "engine/time.h"

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Renderer;
class UiSystem;
class Physics2D;
class AnimationSystem;
class AudioSystem;
class TweenSystem;
class HttpClient;
class PointerDispatch;
class Scheduler;

// A template builds one object (with its children and components) under `parent`.
using Template = std::function<GameObject&(Transform* parent)>;

enum class Phase {
    Idle,
    Time,
    Input,
    SceneActivation,
    Start,
    Triggers,
    Pointer,
    Update,
    Routines,
    Animation,
    Render,
    EndOfFrame,
    Destruction
};

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static Engine* CurrentOrNull();

    // ---- the frame
    void Step(double frameSeconds);
    Phase CurrentPhase() const { return phase_; }
    TimeState& Time() { return time_; }
    InputState& Input() { return input_; }
    Random& Rng() { return random_; }

    // ---- frame steps of the subsystems (see the top of this file)
    // Adds `run` to `phase` under `name`; a step of the same name is replaced in place. Steps may
    // add or remove steps while they run; the change applies from the next frame.
    void AddFrameStep(Phase phase, std::string name, std::function<void()> run);
    bool RemoveFrameStep(std::string_view name);
    bool HasFrameStep(std::string_view name) const;
    // The steps of a phase by name, in running order.
    std::vector<std::string> FrameSteps(Phase phase) const;

    // ---- environment
    bool IsEditor() const { return editor_; }
    void SetEditor(bool editor) { editor_ = editor; }
    int ScreenWidth() const { return screenWidth_; }
    int ScreenHeight() const { return screenHeight_; }
    void SetScreenSize(int width, int height);
    // The device's local calendar date; fixed by tests, else read from the device each time.
    CalendarDate DeviceDate() const;
    void SetDeviceDate(std::optional<CalendarDate> date) { deviceDate_ = date; }
    // Hosting-page messages: delivered to the named object between frames.
    void QueueMessage(std::string objectName, std::string method, std::string argument);

    // ---- scenes
    void SetSceneList(std::vector<SceneEntry> scenes);
    int SceneCount() const { return int(sceneList_.size()); }
    int SceneIndex(std::string_view name) const;  // -1 when not in the list
    Scene* ActiveScene() const { return active_.get(); }
    Scene& LastingScene() { return *lasting_; }
    // Loads replace the active scene at the next scene-activation step. LoadScene drops the
    // loads queued before it (their handles read as done); background loads queue in order.
    bool LoadScene(int index);
    bool LoadScene(std::string_view name);
    SceneLoad LoadSceneAsync(int index);
    SceneLoad LoadSceneAsync(std::string_view name);
    void DontDestroyOnLoad(GameObject& object);
    bool HasPendingLoad() const { return !loads_.empty(); }
    // Holds a scene's load, before its builder runs, for as long as `ready` says no for its name:
    // a web page may still be fetching what the scene draws. Without a gate every load goes ahead.
    void SetSceneGate(std::function<bool(std::string_view sceneName)> ready) { sceneGate_ = std::move(ready); }

    // ---- objects
    GameObject& CreateObject(std::string name, Transform* parent = nullptr);
    // At the root of `scene`: the scene a builder was handed, or one already loaded.
    GameObject& CreateObject(Scene& scene, std::string name);
    GameObject& Instantiate(const Template& objectTemplate, Transform* parent = nullptr);
    void Destroy(GameObject& object);
    void Destroy(Component& component);
    // Active objects only, in the loaded scenes (lasting objects included).
    GameObject* FindObject(std::string_view name) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
    // Objects built inside a scope wake (Awake, OnEnable) together when the outermost scope
    // ends, after their builder has set every field.
    void BeginBuild() { ++buildDepth_; }
    void EndBuild();

    // ---- routines and delayed calls (used through Component; kept by the Scheduler)
    RoutineHandle StartRoutine(Component& owner, Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines(const Component& owner);
    bool IsRoutineRunning(RoutineHandle handle) const;
    size_t RunningRoutineCount() const;
    void Schedule(Component& owner, std::string method, float delaySeconds);
    void CancelScheduled(const Component& owner, std::string_view method = {});
    bool IsScheduled(const Component& owner, std::string_view method) const;

    // ---- subsystems
    Renderer& Render() { return *renderer_; }
    const Renderer& Render() const { return *renderer_; }
    UiSystem& Ui() { return *ui_; }
    Physics2D& Physics() { return *physics_; }
    AnimationSystem& Animation() { return *animation_; }
    AudioSystem& Audio() { return *audio_; }
    TweenSystem& Tweens() { return *tweens_; }
    // HTTP exchanges for routines (engine/http.h); its transport is pumped in the frame step "http".
    HttpClient& Http() { return *http_; }
    PointerDispatch& Pointer() { return *pointer_; }
    Scheduler& Scheduling() { return *scheduler_; }

    // Called by the object model.
    void OnComponentAttached(Component& component);
    void OnComponentDestroyed(Component& component);
    void OnActiveChanged(GameObject& object, bool nowActive);
    void OnEnabledChanged(Component& component);
    Scene* SceneForNewObject();

    const std::vector<Component*>& AllComponents() const { return components_; }
    // Changes whenever a component is added or freed or an object changes parent: what caches of
    // the scene's structure (which canvas is nested in which) are checked against.
    uint64_t StructureVersion() const { return structureVersion_; }
    void OnParentChanged() { ++structureVersion_; }

private:
    struct PendingLoad {
        uint64_t id;
        int index;
        bool async;
        bool allowActivation;
        std::unique_ptr<Scene> built;
    };
    struct PageMessage {
        std::string objectName, method, argument;
    };
    struct FrameStep {
        Phase phase;
        std::string name;
        std::function<void()> run;
    };
    friend class SceneLoad;

    void RunFrameSteps(Phase phase);
    void ActivateComponent(Component& c);
    void FlushPending();
    void RunStarts();
    void RunUpdates();
    void CompactComponentLists();
    void ActivatePendingScene();
    void BuildScene(PendingLoad& load);
    void DestroyNow(GameObject& object);
    void DestroyComponentNow(Component& component);
    void CallDisableAndDestroy(GameObject& object);
    void RunDeferredDestruction();
    void UnloadScene(Scene& scene);
    static GameObject* FindActiveIn(const std::vector<std::unique_ptr<GameObject>>& objects, std::string_view name);
    SceneLoad QueueLoad(int index, bool async);
    // `c` as a T when it is one, alive, in a loaded scene and (unless asked) active; else null.
    template <class T>
    T* FoundAs(Component* c, bool includeInactive) const;

    TimeState time_;
    InputState input_;
    Random random_;
    Phase phase_ = Phase::Idle;
    bool editor_ = false;
    int screenWidth_ = 1280;
    int screenHeight_ = 720;
    std::optional<CalendarDate> deviceDate_;
    std::vector<FrameStep> frameSteps_;

    std::vector<SceneEntry> sceneList_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> lasting_;
    Scene* building_ = nullptr;
    std::deque<PendingLoad> loads_;
    std::function<bool(std::string_view)> sceneGate_;
    uint64_t nextLoadId_ = 1;
    uint64_t lastFinishedLoad_ = 0;

    std::vector<Component*> components_;  // every live component, creation order; nulls compacted at frame end
    std::vector<Component*> updaters_;    // those of them with an Update, likewise
    std::vector<Component*> pending_;     // waiting for their scene to run or their builder to finish
    std::vector<Ref<Component>> startQueue_;
    std::vector<Ref<GameObject>> destroyObjects_;
    std::vector<Ref<Component>> destroyComponents_;
    bool flushing_ = false;
    int buildDepth_ = 0;
    size_t freedSinceCompaction_ = 0;
    uint64_t structureVersion_ = 1;

    std::vector<PageMessage> messages_;

    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<UiSystem> ui_;
    std::unique_ptr<Physics2D> physics_;
    std::unique_ptr<AnimationSystem> animation_;
    std::unique_ptr<AudioSystem> audio_;
    std::unique_ptr<TweenSystem> tweens_;
    std::unique_ptr<HttpClient> http_;
    std::unique_ptr<PointerDispatch> pointer_;
    std::unique_ptr<Scheduler> scheduler_;
};

// Static views of the running engine, for the places that read "the screen" or "the input".
class Input {
public:
    static Vector2 MousePosition() { return Engine::Current().Input().MousePosition(); }
    static bool GetMouseButton(int b) { return Engine::Current().Input().GetMouseButton(b); }
    static bool GetMouseButtonDown(int b) { return Engine::Current().Input().GetMouseButtonDown(b); }
    static bool GetMouseButtonUp(int b) { return Engine::Current().Input().GetMouseButtonUp(b); }
    static bool GetKey(engine::Key k) { return Engine::Current().Input().GetKey(k); }
    static bool GetKeyDown(engine::Key k) { return Engine::Current().Input().GetKeyDown(k); }
    static bool GetKeyUp(engine::Key k) { return Engine::Current().Input().GetKeyUp(k); }
    static int TouchCount() { return Engine::Current().Input().TouchCount(); }
    static Touch GetTouch(int i) { return Engine::Current().Input().GetTouch(i); }
};

class Screen {
public:
    static int Width() { return Engine::Current().ScreenWidth(); }
    static int Height() { return Engine::Current().ScreenHeight(); }
};

// Builds objects; wakes them together at the end (see Engine::BeginBuild).
class BuildScope {
public:
    explicit BuildScope(Engine& engine) : engine_(engine) { engine_.BeginBuild(); }
    ~BuildScope() { engine_.EndBuild(); }
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;

private:
    Engine& engine_;
};

template <class T>
T* Engine::FoundAs(Component* c, bool includeInactive) const {
    auto* t = c ? dynamic_cast<T*>(c) : nullptr;
    if (!t) return nullptr;
    const GameObject& o = c->GetGameObject();
    if (o.IsDestroyed() || !o.GetScene() || !o.GetScene()->IsLoaded()) return nullptr;
    if (!includeInactive && !o.ActiveInHierarchy()) return nullptr;
    return t;
}

template <class T>
std::vector<T*> Engine::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    for (Component* c : components_)
        if (T* t = FoundAs<T>(c, includeInactive)) out.push_back(t);
    return out;
}

template <class T>
T* Engine::FindObjectOfType(bool includeInactive) const {
    for (Component* c : components_)
        if (T* t = FoundAs<T>(c, includeInactive)) return t;
    return nullptr;
}

}  // namespace engine
