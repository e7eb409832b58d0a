#pragma once
namespace engine {
class Engine;
class AnimationSystem {
public:
    explicit AnimationSystem(Engine& engine) : engine_(engine) {}
    void Step(float) {}
private:
    Engine& engine_;
};
}  // namespace engine
