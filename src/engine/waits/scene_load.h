#pragma once
#include "engine/scene.h"
#include "engine/wait.h"

#include <string_view>

namespace engine {

// Resumes in the routine step of the frame whose scene-activation step finished the load (the new
// scene has woken by then). A load that was never queued, because its scene is not in the list,
// has nothing to wait for: the routine goes on at once (the failed request was logged).
class SceneLoadAwaiter final : public Wait {
public:
    explicit SceneLoadAwaiter(SceneLoad load) : load_(load) {}
    bool await_ready() const { return !load_.Valid() || load_.IsDone(); }
    bool IsReady(const TimeState& /*time*/) override { return load_.IsDone(); }
    const SceneLoad& Load() const { return load_; }

private:
    SceneLoad load_;
};

// `co_await load` for a SceneLoad kept by the routine.
inline SceneLoadAwaiter operator co_await(SceneLoad load) { return SceneLoadAwaiter(load); }

// Starts loading the scene in the background and waits until it has replaced the active one.
SceneLoadAwaiter LoadSceneInBackground(Engine& engine, std::string_view name);
SceneLoadAwaiter LoadSceneInBackground(std::string_view name);  // in the running engine

}  // namespace engine
