#pragma once
namespace engine {
class Engine;

// The one listener: its volume scales every source (0 = silent, 1 = full).
class AudioListener {
public:
    static void SetVolume(float volume);
    static float Volume();
};

class AudioSystem {
public:
    explicit AudioSystem(Engine& engine) : engine_(engine) {}
    void Advance(float) {}
private:
    Engine& engine_;
};
}  // namespace engine
