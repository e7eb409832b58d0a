#include "platform/sdl/desktop_app.h"

#include "engine/audio.h"
#include "engine/engine.h"
#include "engine/http.h"
#include "engine/log.h"
#include "engine/render/picture_file.h"
#include "engine/render/renderer.h"
#include "engine/resources.h"
#include "engine/stores.h"
#include "platform/flavour.h"
#include "platform/sdl/audio_sdl_mixer.h"
#include "platform/sdl/sdl_input.h"
#include "platform/sdl/video.h"
#include "platform/sdl/window_placement.h"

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
// A desktop window whose picture has not changed is not drawn nor presented again: in software
// (a machine without a graphics card) every full-screen pass costs a good part of a core. A page
// keeps drawing each animation frame as the browser asks.
#if defined(DEJINY_PLATFORM_WEB)
constexpr bool kSkipsUnchangedFrames = false;
#else
constexpr bool kSkipsUnchangedFrames = true;
#endif

// A desktop window opens where and as it was left, takes F11 and Alt+Enter for the full screen
// and wears the logo; a page's canvas is the page's to place, and the browser has its own keys.
#if defined(DEJINY_PLATFORM_WEB)
constexpr bool kDesktopWindow = false;
#else
constexpr bool kDesktopWindow = true;
#endif

constexpr const char* kIconAsset = "art/logo.png";  // the build draws the logo's SVG into it
constexpr int kIconSide = 128;

// The logo at kIconSide pixels on its longer side, centred on a square; empty when it cannot be had.
std::vector<uint8_t> IconPixels() {
    const std::optional<std::vector<uint8_t>> bytes = engine::Resources::ReadBytes(kIconAsset);
    if (!bytes) return {};
    const std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    const std::optional<engine::DecodedPicture> picture =
        engine::PictureFiles::Decode(text, engine::PictureFormat::Png);
    if (!picture || picture->width <= 0 || picture->height <= 0) return {};
    // Averaged down from the drawing's size: each icon pixel the mean of the drawing's pixels it covers.
    std::vector<uint8_t> icon(size_t(kIconSide) * kIconSide * 4, 0);
    const int side = std::max(picture->width, picture->height);
    const int offsetX = (side - picture->width) / 2, offsetY = (side - picture->height) / 2;
    for (int y = 0; y < kIconSide; ++y) {
        for (int x = 0; x < kIconSide; ++x) {
            const int x0 = x * side / kIconSide - offsetX, x1 = (x + 1) * side / kIconSide - offsetX;
            const int y0 = y * side / kIconSide - offsetY, y1 = (y + 1) * side / kIconSide - offsetY;
            double sum[4] = {0, 0, 0, 0};  // colour weighted by coverage, then coverage
            int count = 0;
            for (int sy = std::max(0, y0); sy < std::min(picture->height, y1); ++sy)
                for (int sx = std::max(0, x0); sx < std::min(picture->width, x1); ++sx) {
                    const uint8_t* p = &picture->rgba[(size_t(sy) * picture->width + sx) * 4];
                    for (int c = 0; c < 3; ++c) sum[c] += double(p[c]) * p[3];
                    sum[3] += p[3];
                }
            count = std::max(1, (x1 - x0) * (y1 - y0));
            uint8_t* out = &icon[(size_t(y) * kIconSide + x) * 4];
            if (sum[3] > 0)
                for (int c = 0; c < 3; ++c) out[c] = uint8_t(std::lround(sum[c] / sum[3]));
            out[3] = uint8_t(std::lround(sum[3] / count));
        }
    }
    return icon;
}

bool IsFullscreenKey(const SDL_Event& event) {
    if (event.type != SDL_KEYDOWN && event.type != SDL_KEYUP) return false;
    const SDL_Keycode key = event.key.keysym.sym;
    if (key == SDLK_F11) return true;
    const bool alt = (event.key.keysym.mod & KMOD_ALT) != 0;
    return alt && (key == SDLK_RETURN || key == SDLK_KP_ENTER);
}

// How long the display shows a frame, which vertical sync would otherwise have waited out.
double RefreshSeconds(SDL_Window* window) {
    SDL_DisplayMode mode{};
    const int display = window ? SDL_GetWindowDisplayIndex(window) : -1;
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0)
        return 1.0 / double(mode.refresh_rate);
    return 1.0 / 60.0;
}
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
    // A size asked for on the command line is a look at that size: the kept place is left alone.
    keepsPlacement_ = kDesktopWindow && !options_.headless && !options_.sizeGiven;
    std::optional<WindowPlacement> kept;
    if (keepsPlacement_) {
        try {
            kept = WindowPlacement::Read(engine::Preferences::Current());
        } catch (const engine::StoreError& failure) {
            engine::Debug::LogError(std::string("The window opens in its default place: ") + failure.what());
        }
    }
    video_ = kSavesPictures && options_.headless
                 ? Video::CreateHeadless(options_.width, options_.height, &error)
                 : Video::CreateWindowed(kTitle, options_.width, options_.height, &error, kept ? &*kept : nullptr);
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

    if (kDesktopWindow && video_->Window()) {
        const std::vector<uint8_t> icon = IconPixels();
        if (icon.empty()) {
            engine::Debug::Log(std::string("The window has no icon: ") + kIconAsset + " cannot be drawn");
        } else {
            video_->SetIcon(kIconSide, kIconSide, icon);
        }
    }

    input_ = std::make_unique<SdlInput>();
    ApplyGeometry();
    engine_->Render().SetDevice(&video_->Device());
    // Nobody looks at a headless picture: only the frames that are saved are rasterised.
    if (options_.headless) {
        engine_->Render().SetDeviceDrawing(engine::DeviceDrawing::OnRequest);
    } else if (kSkipsUnchangedFrames && video_->KeepsFrame()) {
        engine_->Render().SetDeviceDrawing(engine::DeviceDrawing::WhenChanged);
        // A frame that changes in a few places is drawn there alone.
        engine_->Render().SetPartialRedraw(video_->ClipsExactly());
    }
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
        // Uncovered: what the window system shows there is no longer the last frame.
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED) showAgain_ = true;
        // The frame texture's picture is gone with the renderer's targets.
        if (event.type == SDL_RENDER_TARGETS_RESET || event.type == SDL_RENDER_DEVICE_RESET)
            engine_->Render().ForgetDrawnFrame();
        if (event.type == SDL_WINDOWEVENT &&
            (event.window.event == SDL_WINDOWEVENT_MOVED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED))
            video_->NoteWindowChanged();
        // The window's own keys are not the game's: Alt+Enter would also press what has the focus.
        if (kDesktopWindow && video_->Window() && IsFullscreenKey(event)) {
            if (event.type == SDL_KEYDOWN && !event.key.repeat) video_->SetFullscreen(!video_->Fullscreen());
            continue;
        }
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
    // A frame that was not drawn shows what the window shows already.
    presented_ = engine_->Render().GetDeviceDrawing() != engine::DeviceDrawing::WhenChanged ||
                 engine_->Render().LastFrameStats().drawn || showAgain_;
    if (presented_) {
        // A frame drawn in parts shows in parts, unless the window needs all of it again.
        const std::vector<engine::DeviceRect>& region = engine_->Render().LastFrameRegion();
        video_->Present(!showAgain_ && !region.empty() ? &region : nullptr);
    }
    showAgain_ = false;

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
    // Without vertical sync a requested frame rate is kept by waiting out the frame; so is the
    // display's pace when the frame was not presented, which is where vertical sync would wait.
    double period = 0;
    if (target > 0) {
        period = 1.0 / target;
    } else if (!presented_) {
        period = RefreshSeconds(video_->Window());
    } else {
        return 0;
    }
    const double frameSeconds = double(SDL_GetPerformanceCounter() - frameStartTicks_) / TicksPerSecond();
    return std::max(0.0, period - frameSeconds);
}

int DesktopApp::Close() {
    if (!open_) return 0;
    open_ = false;
    int code = recordFailed_ ? 1 : 0;
    if (kSavesPictures && !options_.screenshot.empty() && !SaveFrame(options_.screenshot)) code = 1;
    if (keepsPlacement_ && video_->Window()) {
        // Where the window was left, for the next start; merged into what another copy saved.
        try {
            engine::Preferences& preferences = engine::Preferences::Current();
            video_->Placement().Write(preferences);
            preferences.Save();
        } catch (const engine::StoreError& failure) {
            engine::Debug::LogError(std::string("The window's place is not kept: ") + failure.what());
        }
    }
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
