#include "platform/sdl/desktop_app.h"

#include "engine/audio.h"
#include "engine/engine.h"
#include "engine/http.h"
#include "engine/log.h"
#include "engine/render/renderer.h"
#include "platform/flavour.h"
#include "platform/sdl/audio_sdl_mixer.h"
#include "platform/sdl/sdl_input.h"
#include "platform/sdl/video.h"

#include <SDL.h>

#include <unistd.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <system_error>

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

double TicksPerSecond() { return double(SDL_GetPerformanceFrequency()); }

// A page has no terminal to take a picture for, nor folders to record into: its host never asks
// for the headless picture, screenshots or recording, and the page's download leaves them out.
#if defined(DEJINY_PLATFORM_WEB)
constexpr bool kSavesPictures = false;
#else
constexpr bool kSavesPictures = true;
#endif
}  // namespace

DesktopApp::DesktopApp(CommandLine options) : options_(std::move(options)) {}

DesktopApp::~DesktopApp() {
    if (open_) Close();
}

int DesktopApp::Run(std::vector<engine::SceneEntry> scenes) {
    TerminalLog log;
    if (std::optional<int> failed = Open(std::move(scenes))) return *failed;
    while (RunFrame()) {
        const double wait = SecondsUntilNextFrame();
        if (wait > 0.001) SDL_Delay(Uint32(wait * 1000.0));
    }
    return Close();
}

std::optional<int> DesktopApp::Open(std::vector<engine::SceneEntry> scenes) {
    if (kSavesPictures && !options_.record.empty()) {
        // Refused before anything opens, like any other option that cannot be followed.
        std::error_code failure;
        std::filesystem::create_directories(options_.record, failure);
        if (failure || !std::filesystem::is_directory(options_.record) || access(options_.record.c_str(), W_OK) != 0) {
            std::fprintf(stderr, "dejiny: --record cannot save pictures into \"%s\"%s%s\n%s\n", options_.record.c_str(),
                         failure ? ": " : "", failure ? failure.message().c_str() : "", CommandLine::Usage());
            return 2;
        }
    }
    engine_ = std::make_unique<engine::Engine>();
    engine_->SetEditor(options_.editor);

    std::string error;
    video_ = kSavesPictures && options_.headless
                 ? Video::CreateHeadless(options_.width, options_.height, &error)
                 : Video::CreateWindowed(kTitle, options_.width, options_.height, &error);
    if (!video_) {
        std::fprintf(stderr, "dejiny: cannot open the %s: %s\n", options_.headless ? "picture" : "window",
                     error.c_str());
        engine_.reset();
        return 1;
    }
    if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "dejiny: cannot read input: %s\n", SDL_GetError());
        video_.reset();
        engine_.reset();
        return 1;
    }
    eventsSubsystem_ = true;
    open_ = true;

    input_ = std::make_unique<SdlInput>();
    ApplyGeometry();
    engine_->Render().SetDevice(&video_->Device());
    // Nobody looks at a headless picture: only the frames that are saved are rasterised.
    if (options_.headless) engine_->Render().SetDeviceDrawing(engine::DeviceDrawing::OnRequest);
    if (options_.seed) engine_->Rng().Seed(*options_.seed);
    // A headless run is for pictures and measurements: it keeps the sound's time but plays nothing.
    if (!options_.headless) engine_->Audio().SetBackend(platform::OpenAudioBackend());
    // The online services' exchanges; a headless run talks to the gateway as a windowed one does.
    // In a web page they go through the browser's fetch, with the same time-outs and limit.
    engine_->Http().SetTransport(MakeHttpTransport(httpSettings_));

    engine_->SetSceneList(std::move(scenes));
    int start = 0;
    if (!options_.scene.empty()) {
        start = engine_->SceneIndex(options_.scene);
        if (start < 0) {
            std::fprintf(stderr, "dejiny: there is no scene named \"%s\"\n", options_.scene.c_str());
            options_.screenshot.clear();  // nothing was drawn
            Close();
            return 2;
        }
    }
    engine_->LoadScene(start);

    // A headless or timed run steps a fixed clock, so its picture is the same on every machine.
    fixedClock_ = options_.headless || options_.seconds.has_value();
    lastTicks_ = SDL_GetPerformanceCounter();
    first_ = true;
    return std::nullopt;
}

void DesktopApp::ApplyGeometry() {
    auto [w, h] = video_->DrawableSize();
    engine_->SetScreenSize(w, h);
    float scale = 1.0f;
    if (SDL_Window* window = video_->Window()) {
        int pointsW = 0, pointsH = 0;
        SDL_GetWindowSize(window, &pointsW, &pointsH);
        if (pointsW > 0) scale = float(w) / float(pointsW);
    }
    input_->SetGeometry(h, scale);
}

bool DesktopApp::RunFrame() {
    if (!open_) return false;
    frameStartTicks_ = SDL_GetPerformanceCounter();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) quit_ = true;
        if (event.type == SDL_WINDOWEVENT &&
            (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || event.window.event == SDL_WINDOWEVENT_RESIZED))
            ApplyGeometry();
        input_->Feed(event, engine_->Input());
    }
    if (quit_) return false;
    // Again just before the frame, so that it is laid out for the size it is drawn at even when
    // the window changed without an event saying so.
    ApplyGeometry();

    const int target = engine_->Time().targetFrameRate;
    double dt = 0;
    if (fixedClock_) {
        dt = first_ ? 0.0 : 1.0 / double(target > 0 ? target : 60);
    } else {
        const Uint64 now = SDL_GetPerformanceCounter();
        dt = first_ ? 0.0 : double(now - lastTicks_) / TicksPerSecond();
        lastTicks_ = now;
    }
    first_ = false;
    if (beforeFrame_) beforeFrame_(*engine_);
    engine_->Step(dt);
    input_->SyncTextInput(engine_->Input());
    video_->Present();

    const double elapsed = engine_->Time().unscaledTime + double(engine_->Time().unscaledDeltaTime);
    if (kSavesPictures && !options_.record.empty() && !RecordFrame(elapsed)) return false;
    if (options_.seconds && elapsed + 1e-9 >= *options_.seconds) return false;
    return !quit_;
}

bool DesktopApp::SaveFrame(const std::string& pngPath) {
    engine_->Render().DrawLastFrame();
    std::string error;
    if (video_->SaveScreenshot(pngPath, &error)) return true;
    std::fprintf(stderr, "dejiny: cannot save the picture: %s\n", error.c_str());
    return false;
}

bool DesktopApp::RecordFrame(double elapsed) {
    // Game time on a fixed clock: the frame that reaches each quarter second is the one kept.
    if (elapsed + 1e-9 < recorded_ * CommandLine::kRecordSeconds) return true;
    char name[32];
    std::snprintf(name, sizeof name, "frame_%06d.png", recorded_);
    ++recorded_;
    if (SaveFrame((std::filesystem::path(options_.record) / name).string())) return true;
    recordFailed_ = true;
    return false;
}

double DesktopApp::SecondsUntilNextFrame() const {
    if (!open_ || fixedClock_) return 0;
    const int target = engine_->Time().targetFrameRate;
    if (target <= 0) return 0;
    // Without vertical sync a requested frame rate is kept by waiting out the frame.
    const double frameSeconds = double(SDL_GetPerformanceCounter() - frameStartTicks_) / TicksPerSecond();
    return std::max(0.0, 1.0 / target - frameSeconds);
}

int DesktopApp::Close() {
    if (!open_) return 0;
    open_ = false;
    int code = recordFailed_ ? 1 : 0;
    if (kSavesPictures && !options_.screenshot.empty() && !SaveFrame(options_.screenshot)) code = 1;
    engine_->Render().SetDevice(nullptr);
    // The engine goes before the picture and the sound device its objects still point at.
    engine_.reset();
    input_.reset();
    video_.reset();
    if (eventsSubsystem_) SDL_QuitSubSystem(SDL_INIT_EVENTS);
    eventsSubsystem_ = false;
    return code;
}

}  // namespace platform
