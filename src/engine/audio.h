#pragma once
namespace engine {
class Engine;
class AudioSystem {
public:
    explicit AudioSystem(Engine& engine) : engine_(engine) {}
    void Advance(float) {}
private:
    Engine& engine_;
};
}  // namespace engine
