#pragma once
#include "engine/render/render_device.h"

#include <SDL.h>

#include <memory>
#include <string>
#include <utility>

namespace platform {

class SdlRenderDevice;

// The picture the game is drawn into: a window, or (headless) a software-rendered surface that
// needs no display at all. Owns the SDL video subsystem while it uses it.
class Video {
    struct Token {};

public:
    // A resizable, high-density-aware window of `width` x `height` points, synchronised to the
    // display; an accelerated renderer, or SDL's software one when there is none.
    static std::unique_ptr<Video> CreateWindowed(const std::string& title, int width, int height, std::string* error);
    // A `width` x `height` pixel picture drawn in software, with no window and no display.
    static std::unique_ptr<Video> CreateHeadless(int width, int height, std::string* error);

    explicit Video(Token);
    ~Video();
    Video(const Video&) = delete;
    Video& operator=(const Video&) = delete;

    engine::RenderDevice& Device();
    // Shows the frame drawn since the last one (a headless picture just keeps it).
    void Present();
    // The last frame drawn, as an opaque RGBA PNG.
    bool SaveScreenshot(const std::string& pngPath, std::string* error);
    // The picture's size in pixels (on a high-density screen larger than the window's points).
    std::pair<int, int> DrawableSize() const;
    SDL_Window* Window() const { return window_; }  // null when headless

private:
    bool videoSubsystem_ = false;
    SDL_Window* window_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlRenderDevice> device_;
};

}  // namespace platform
