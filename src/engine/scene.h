#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Engine;
class GameObject;
class Scene;

// A scene of the scene list: its name and the function that builds its objects.
struct SceneEntry {
    std::string name;
    std::function<void(Scene&)> build;
};

class Scene {
public:
    Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    const std::string& Name() const { return name_; }
    int BuildIndex() const { return buildIndex_; }  // -1 for the scene of lasting objects
    bool IsLoaded() const { return live_; }
    std::vector<GameObject*> RootObjects() const;

private:
    friend class Engine;
    friend class GameObject;
    friend class Transform;
    std::string name_;
    int buildIndex_;
    bool live_ = false;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

// A scene load in progress, as a small value that can be kept and polled. Once the load has
// finished (or was dropped), IsDone() stays true. A routine waits for it with `co_await load`
// (engine/waits/scene_load.h).
class SceneLoad {
public:
    SceneLoad() = default;
    SceneLoad(Engine* engine, uint64_t id) : engine_(engine), id_(id) {}
    bool Valid() const { return engine_ != nullptr; }
    bool IsDone() const;
    float Progress() const;  // 0.9 while activation is held back, 1 when done
    bool AllowSceneActivation() const;
    void SetAllowSceneActivation(bool allow);

private:
    Engine* engine_ = nullptr;
    uint64_t id_ = 0;
};

}  // namespace engine
