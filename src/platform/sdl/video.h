#pragma once
#include "engine/render/render_device.h"
#include "platform/sdl/window_placement.h"

#include <SDL.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace platform {

class SdlRenderDevice;

// The picture the game is drawn into: a window, or (headless) a software-rendered surface that
// needs no display at all. Owns the SDL video subsystem while it uses it.
class Video {
    struct Token {};

public:
    // A resizable, high-density-aware window of `width` x `height` points, synchronised to the
    // display; an accelerated renderer, or SDL's software one when there is none. With `kept`,
    // the window opens where and as it was left (FitToDisplays) instead, filling the screen if it did.
    static std::unique_ptr<Video> CreateWindowed(const std::string& title, int width, int height, std::string* error,
                                                 const WindowPlacement* kept = nullptr);
    // A `width` x `height` pixel picture drawn in software, with no window and no display.
    static std::unique_ptr<Video> CreateHeadless(int width, int height, std::string* error);

    explicit Video(Token);
    ~Video();
    Video(const Video&) = delete;
    Video& operator=(const Video&) = delete;

    engine::RenderDevice& Device();
    // Shows the frame drawn since the last one (a headless picture just keeps it); `changed`: the
    // only parts of it that differ from the frame presented before, when known.
    void Present(const std::vector<engine::DeviceRect>* changed = nullptr);
    // The last frame's picture stays readable after presenting, and can be shown again.
    bool KeepsFrame() const;
    // Drawing limited to a clip gives, inside it, the pixels drawing the whole frame gives.
    bool ClipsExactly() const;
    // The last frame drawn, as an opaque RGBA PNG.
    bool SaveScreenshot(const std::string& pngPath, std::string* error);
    // The picture's size in pixels (on a high-density screen larger than the window's points).
    std::pair<int, int> DrawableSize() const;
    SDL_Window* Window() const { return window_; }  // null when headless

    // The window fills the screen it stands on (the desktop's resolution, no mode change), or
    // stands as a window again where it stood. No-op when headless.
    void SetFullscreen(bool fullscreen);
    bool Fullscreen() const;
    // Where the window stands and whether it fills the screen; the place and size are those it
    // had as a plain window (not filling the screen, not maximised) the last time it was seen so.
    WindowPlacement Placement() const;
    // The window system moved or resized the window: its place as a plain window is noted.
    void NoteWindowChanged();
    // The window system's icon for the window: RGBA rows from the top.
    void SetIcon(int width, int height, const std::vector<uint8_t>& rgba);

private:
    bool videoSubsystem_ = false;
    SDL_Window* window_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlRenderDevice> device_;
    ScreenRect plain_;  // the window's place and size when last seen as a plain window
};

}  // namespace platform
