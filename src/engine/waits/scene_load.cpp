#include "engine/waits/scene_load.h"

#include "engine/engine.h"

namespace engine {

SceneLoadAwaiter LoadSceneInBackground(Engine& engine, std::string_view name) {
    return SceneLoadAwaiter(engine.LoadSceneAsync(name));
}

SceneLoadAwaiter LoadSceneInBackground(std::string_view name) { return LoadSceneInBackground(Engine::Current(), name); }

}  // namespace engine
