#pragma once
#include "engine/math.h"
namespace engine {
class Engine;
class GameObject;
class UiSystem {
public:
    explicit UiSystem(Engine& engine) : engine_(engine) {}
    void Layout() {}
    GameObject* RaycastControl(Vector2) { return nullptr; }
private:
    Engine& engine_;
};
}  // namespace engine
