#pragma once
namespace engine {
class Engine;
class Renderer {
public:
    explicit Renderer(Engine& engine) : engine_(engine) {}
    void Render() {}
private:
    Engine& engine_;
};
}  // namespace engine
