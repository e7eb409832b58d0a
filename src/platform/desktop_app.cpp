#include "platform/desktop_app.h"

#include "engine/audio.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/render/renderer.h"
#include "platform/audio_sdl_mixer.h"
#include "platform/sdl_input.h"
#include "platform/video.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace platform {

namespace {
// The log goes to the terminal for as long as the program runs.
class TerminalLog {
public:
    TerminalLog() { engine::Debug::AddSink(&sink_); }
    ~TerminalLog() { engine::Debug::RemoveSink(&sink_); }
    TerminalLog(const TerminalLog&) = delete;
    TerminalLog& operator=(const TerminalLog&) = delete;

private:
    engine::TerminalSink sink_;
};
}  // namespace

int DesktopApp::Run(std::vector<engine::SceneEntry> scenes) {
    TerminalLog log;
    engine::Engine engine;
    engine.SetEditor(options_.editor);

    std::string error;
    auto video = options_.headless ? Video::CreateHeadless(options_.width, options_.height, &error)
                                   : Video::CreateWindowed(kTitle, options_.width, options_.height, &error);
    if (!video) {
        std::fprintf(stderr, "dejiny: cannot open the %s: %s\n", options_.headless ? "picture" : "window",
                     error.c_str());
        return 1;
    }
    if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "dejiny: cannot read input: %s\n", SDL_GetError());
        return 1;
    }

    SdlInput input;
    auto applyGeometry = [&] {
        auto [w, h] = video->DrawableSize();
        engine.SetScreenSize(w, h);
        float scale = 1.0f;
        if (SDL_Window* window = video->Window()) {
            int pointsW = 0, pointsH = 0;
            SDL_GetWindowSize(window, &pointsW, &pointsH);
            if (pointsW > 0) scale = float(w) / float(pointsW);
        }
        input.SetGeometry(h, scale);
    };
    applyGeometry();
    engine.Render().SetDevice(&video->Device());
    // A headless run is for pictures and measurements: it keeps the sound's time but plays nothing.
    if (!options_.headless) engine.Audio().SetBackend(platform::OpenAudioBackend());

    engine.SetSceneList(std::move(scenes));
    int start = 0;
    if (!options_.scene.empty()) {
        start = engine.SceneIndex(options_.scene);
        if (start < 0) {
            std::fprintf(stderr, "dejiny: there is no scene named \"%s\"\n", options_.scene.c_str());
            return 2;
        }
    }
    engine.LoadScene(start);

    // A headless or timed run steps a fixed clock, so its picture is the same on every machine.
    const bool fixedClock = options_.headless || options_.seconds.has_value();
    Uint64 last = SDL_GetPerformanceCounter();
    const double ticksPerSecond = double(SDL_GetPerformanceFrequency());
    double elapsed = 0;
    bool first = true;

    while (!quit_) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            if (event.type == SDL_QUIT) quit_ = true;
            if (event.type == SDL_WINDOWEVENT &&
                (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || event.window.event == SDL_WINDOWEVENT_RESIZED))
                applyGeometry();
            input.Feed(event, engine.Input());
        }
        if (quit_) break;

        const int target = engine.Time().targetFrameRate;
        double dt = 0;
        if (fixedClock) {
            dt = first ? 0.0 : 1.0 / double(target > 0 ? target : 60);
        } else {
            const Uint64 now = SDL_GetPerformanceCounter();
            dt = first ? 0.0 : double(now - last) / ticksPerSecond;
            last = now;
        }
        first = false;
        engine.Step(dt);
        video->Present();
        elapsed = engine.Time().unscaledTime + double(engine.Time().unscaledDeltaTime);

        if (options_.seconds && elapsed + 1e-9 >= *options_.seconds) break;

        if (!fixedClock && target > 0) {
            // Without vertical sync a requested frame rate is kept by waiting out the frame.
            const double frameSeconds = double(SDL_GetPerformanceCounter() - last) / ticksPerSecond;
            const double wait = 1.0 / target - frameSeconds;
            if (wait > 0.001) SDL_Delay(Uint32(wait * 1000.0));
        }
    }

    int code = 0;
    if (!options_.screenshot.empty()) {
        if (!video->SaveScreenshot(options_.screenshot, &error)) {
            std::fprintf(stderr, "dejiny: cannot save the screenshot: %s\n", error.c_str());
            code = 1;
        }
    }
    engine.Render().SetDevice(nullptr);
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
    return code;
}

}  // namespace platform
