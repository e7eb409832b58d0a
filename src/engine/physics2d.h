#pragma once
#include "engine/math.h"
namespace engine {
class Engine;
class GameObject;
class Physics2D {
public:
    explicit Physics2D(Engine& engine) : engine_(engine) {}
    void Step() {}
    GameObject* RaycastPointer(Vector2) { return nullptr; }
private:
    Engine& engine_;
};
}  // namespace engine
