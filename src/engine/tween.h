#pragma once
namespace engine {
class Engine;
class TweenSystem {
public:
    explicit TweenSystem(Engine& engine) : engine_(engine) {}
    void Step(float) {}

private:
    Engine& engine_;
};
}  // namespace engine
