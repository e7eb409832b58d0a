#pragma once
// Drives the real scenes headless on a fixed clock, as a player would.
#include "engine/engine.h"
#include "engine/log.h"
#include "scenes/scene_list.h"

#include <memory>
#include <string>

namespace platform {
class Video;
}

namespace testing_support {

class GameApp {
public:
    enum class Picture { None, Software };

    explicit GameApp(Scenes::StartOptions options = {}, Picture picture = Picture::None, int width = 1280,
                     int height = 720);
    ~GameApp();

    // Loads the scene (by name; the start scene when empty) and runs its first frame.
    void Start(const std::string& scene = {});
    void Step(double seconds);  // whole frames of 1/60 s
    void Frames(int count);
    // Press and release over a point of the screen (pixels, origin bottom-left).
    void ClickAt(engine::Vector2 screen);
    // Press and release over the middle of a control.
    void Click(const std::string& objectName);
    engine::Vector2 ScreenCentreOf(const std::string& objectName);

    std::string ActiveScene() const;
    engine::GameObject* Find(const std::string& name) const { return engine_.FindObject(name); }
    const engine::CaptureSink& Log() const { return log_; }
    engine::Engine& Engine() { return engine_; }
    bool SaveScreenshot(const std::string& png, std::string* error);

private:
    engine::CaptureSink log_;
    std::unique_ptr<platform::Video> video_;
    engine::Engine engine_;
};

}  // namespace testing_support
