#pragma once
#include "engine/object.h"
#include "engine/scene.h"
#include "platform/command_line.h"

#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace platform {

// The desktop program's main loop: a window (or a headless software picture), SDL's events as
// engine input, one engine frame per presented frame.
class DesktopApp {
public:
    explicit DesktopApp(CommandLine options) : options_(std::move(options)) {}

    // Runs until the window closes, the program asks to leave, or the requested game time has
    // passed. Returns the process exit code.
    int Run(std::vector<engine::SceneEntry> scenes);
    void RequestQuit() { quit_ = true; }

    static constexpr const char* kTitle = "Dějiny v kartách";

private:
    CommandLine options_;
    bool quit_ = false;
};

}  // namespace platform
