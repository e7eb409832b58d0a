#pragma once
// The browser host: runs the program inside its hosting page. The browser owns the loop: each
// animation frame runs one frame of the app (platform::DesktopApp's RunFrame), then tells the page
// what it asked to know (the frame's cost, a scene that became active, that the root listens).
// The page's messages arrive through the exported dejiny_send_message and are delivered between
// frames. The larger assets stream in the background (WebAssetStream).
#include "engine/scene.h"
#include "platform/sdl/desktop_app.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform::web {

struct HostOptions {
    // True once the application root exists and answers the page's messages; the page is told
    // (DejinyPage.ready) after the first frame that finds it so.
    std::function<bool(engine::Engine&)> rootListens;
    // The streamed assets' list under the asset root, and the folder they are fetched from,
    // relative to the page.
    std::string streamList = "stream.txt";
    std::string streamUrl = "stream/";
    // The streaming starts once this scene is active (or when something asks for a file first),
    // so the bytes before the first interactive frame are only those it needs.
    std::string streamAfterScene = "1 Home";
    // The first download's second part: one pack, relative to the page, fetched right after the
    // first frame. Every scene but `packFreeScene` waits for it.
    std::string packUrl = "dejiny-home.pack";
    std::string packFreeScene = "0 Start";
    // A pack that has not come after this long no longer holds the scenes: they show, and its
    // pictures fill in as they come (a stalled connection must not leave the screen dark).
    double packPatienceSeconds = 20.0;
};

// Opens the app and hands its frames to the browser. Returns the exit code when it cannot open;
// otherwise returns at once, the app (kept by the host for the page's lifetime) running on.
int RunInBrowser(std::unique_ptr<DesktopApp> app, std::vector<engine::SceneEntry> scenes, HostOptions options);

}  // namespace platform::web
