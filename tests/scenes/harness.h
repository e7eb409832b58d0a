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

    // The mouse, one frame each: it moves to the point, then presses, stays held, or releases
    // its first button there.
    void PointerDown(engine::Vector2 screen);
    void PointerMove(engine::Vector2 screen);
    void PointerUp(engine::Vector2 screen);
    // A finger, one frame each: the touch with this id begins, moves, ends or is cancelled. The
    // first finger on the screen also drives the pointer, as on a phone.
    void TouchDown(int fingerId, engine::Vector2 screen);
    void TouchMove(int fingerId, engine::Vector2 screen);
    void TouchUp(int fingerId, engine::Vector2 screen);
    void TouchCancel(int fingerId);

    // Where a world point shows on the screen, through the main camera.
    engine::Vector2 ScreenPointOf(engine::Vector3 world);
    engine::Vector2 ScreenPointOf(const engine::GameObject& object);  // its world position

    // What a drag is made with: the mouse, or a finger with this id.
    struct Via {
        enum class Kind { Mouse, Touch } kind = Kind::Mouse;
        int fingerId = 0;
        static Via Mouse() { return {}; }
        static Via Finger(int id) { return {Kind::Touch, id}; }
    };
    // Presses at a world point, moves in a straight line to another over `frames` frames (one
    // step a frame, the last one on the target) and releases there: frames + 2 frames in all.
    void Drag(engine::Vector3 from, engine::Vector3 to, int frames = 10, Via via = Via::Mouse());
    // The same from the object's world position.
    void DragTo(const engine::GameObject& object, engine::Vector3 to, int frames = 10, Via via = Via::Mouse());

    // Fixes what a round depends on besides the player: the random source (the deal) and the
    // device's date (how many years ago a card's event was).
    void Seed(uint32_t seed) { engine_.Rng().Seed(seed); }
    void SetDeviceDate(engine::CalendarDate date) { engine_.SetDeviceDate(date); }
    // Forgets every run-wide state (the deck, loaded pictures, fonts and sounds, the trace log's
    // verbosity), as a fresh run of the program starts. The test main calls it around every test.
    static void ResetRunState();

    std::string ActiveScene() const;
    engine::GameObject* Find(const std::string& name) const { return engine_.FindObject(name); }
    const engine::CaptureSink& Log() const { return log_; }
    engine::Engine& Engine() { return engine_; }
    // The last frame run, drawn now (the software picture draws no frame until one is asked for).
    bool SaveScreenshot(const std::string& png, std::string* error);

private:
    engine::CaptureSink log_;
    std::unique_ptr<platform::Video> video_;
    engine::Engine engine_;
};

}  // namespace testing_support
