#pragma once
#include "engine/object.h"
#include "engine/scene.h"
#include "platform/command_line.h"
#include "platform/http_settings.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace platform {

class Video;
class SdlInput;

// The program's frame loop, split so that a host can drive it: Open sets up the engine, the
// picture (a window, or a headless software picture), sound and input; each RunFrame turns SDL's
// events into engine input, runs one engine frame and presents it; Close finishes the run. The
// desktop host (Run) calls RunFrame in a loop and keeps the frame rate; a browser host calls it
// from its animation-frame callback, one frame at a time.
class DesktopApp {
public:
    explicit DesktopApp(CommandLine options);
    ~DesktopApp();
    DesktopApp(const DesktopApp&) = delete;
    DesktopApp& operator=(const DesktopApp&) = delete;

    // Everything in one call: Open, RunFrame until it says stop (pacing the frames), Close.
    // Returns the process exit code.
    int Run(std::vector<engine::SceneEntry> scenes);

    // Sets up and loads the first scene. Returns nothing when ready, else the exit code to end with.
    std::optional<int> Open(std::vector<engine::SceneEntry> scenes);
    // One frame. False once the program should end (the window closed, a quit was asked for, or
    // the requested game time has passed); the frame that says so has still been presented.
    bool RunFrame();
    // Seconds to wait before the next frame to keep the engine's target frame rate on a clock
    // that is not synchronised to the display (0 when there is nothing to wait for).
    double SecondsUntilNextFrame() const;
    // Saves the screenshot if one was asked for, keeps the window's place and size in the
    // preferences, lets go of the picture; the exit code.
    int Close();

    void RequestQuit() { quit_ = true; }
    // Runs before each frame, after the platform's events have become input: where a player
    // that is not a person (the autoplay bot) puts its pointer input, as the platform would.
    void SetBeforeFrame(std::function<void(engine::Engine&)> beforeFrame) { beforeFrame_ = std::move(beforeFrame); }
    engine::Engine* GetEngine() const { return engine_.get(); }
    // The HTTP transport's time-outs and limits, from the services settings; taken by Open.
    void SetHttpSettings(HttpSettings settings) { httpSettings_ = settings; }

    static constexpr const char* kTitle = "Dějiny v kartách";

private:
    void ApplyGeometry();
    // The frame just run as a picture, drawn first when the device draws on request.
    bool SaveFrame(const std::string& pngPath);
    // With --record: the frame's picture when the next one is due. False when it cannot be saved.
    bool RecordFrame(double elapsed);

    CommandLine options_;
    bool quit_ = false;
    bool open_ = false;
    bool first_ = true;
    bool fixedClock_ = false;
    uint64_t lastTicks_ = 0;
    uint64_t frameStartTicks_ = 0;
    int recorded_ = 0;  // pictures saved by --record so far
    bool recordFailed_ = false;
    bool keepsPlacement_ = false;  // the window's place is taken from and kept in the preferences
    bool presented_ = true;        // the last frame went to the window
    bool showAgain_ = false;       // the window must be shown the last picture again
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<Video> video_;
    std::unique_ptr<SdlInput> input_;
    bool eventsSubsystem_ = false;
    std::function<void(engine::Engine&)> beforeFrame_;
    HttpSettings httpSettings_;
};

}  // namespace platform
