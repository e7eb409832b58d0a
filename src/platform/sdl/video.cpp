#include "platform/sdl/video.h"

#include "engine/log.h"
#include "platform/sdl/sdl_render_device.h"

#include <stb/stb_image_write.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace platform {
namespace {

// Larger pictures than this are a mistake in the request, not something to allocate.
constexpr int kMaxSide = 16384;

bool Fail(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return false;
}

bool ValidSize(int width, int height, std::string* error) {
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide)
        return Fail(error, "a picture of " + std::to_string(width) + "x" + std::to_string(height) +
                               " pixels is not possible (each side 1 to " + std::to_string(kMaxSide) + ")");
    return true;
}

}  // namespace

Video::Video(Token) {}

Video::~Video() {
    device_.reset();  // its textures belong to the renderer
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    if (window_) SDL_DestroyWindow(window_);
    if (videoSubsystem_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

std::unique_ptr<Video> Video::CreateWindowed(const std::string& title, int width, int height, std::string* error,
                                             const WindowPlacement* kept) {
    if (!ValidSize(width, height, error)) return nullptr;
    auto video = std::make_unique<Video>(Token{});
    // Mesa's software rasteriser (llvmpipe, where there is no graphics card) starts a thread per
    // core, and for the few small parts of the screen a frame changes, handing the work round
    // and waiting for it costs more than the drawing: four threads draw a round with half the CPU
    // and still keep a full-screen fade at the display's pace. Set before the driver loads; a
    // value the user gave is kept, and other drivers ignore it.
    setenv("LP_NUM_THREADS", "4", 0);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Fail(error, std::string("no display to open a window on: ") + SDL_GetError());
        return nullptr;
    }
    video->videoSubsystem_ = true;
    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
    bool fullscreen = false;
    if (kept) {
        std::vector<ScreenRect> displays;
        for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
            SDL_Rect r{};
            if (SDL_GetDisplayUsableBounds(i, &r) == 0 || SDL_GetDisplayBounds(i, &r) == 0)
                displays.push_back({r.x, r.y, r.w, r.h});
        }
        const OpeningPlacement opening = FitToDisplays(*kept, displays);
        if (opening.place) x = opening.place->x, y = opening.place->y;
        width = opening.width;
        height = opening.height;
        fullscreen = opening.fullscreen;
    }
    video->window_ =
        SDL_CreateWindow(title.c_str(), x, y, width, height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!video->window_) {
        Fail(error, std::string("cannot open a window: ") + SDL_GetError());
        return nullptr;
    }
    video->NoteWindowChanged();
    if (fullscreen) video->SetFullscreen(true);
    video->renderer_ = SDL_CreateRenderer(
        video->window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
    if (!video->renderer_) {
        engine::Debug::LogWarning(std::string("No accelerated renderer (") + SDL_GetError() + "); drawing in software");
        video->renderer_ = SDL_CreateRenderer(video->window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!video->renderer_) {
        Fail(error, std::string("cannot draw into the window: ") + SDL_GetError());
        return nullptr;
    }
    video->device_ =
        std::make_unique<SdlRenderDevice>(video->renderer_, SdlRenderDevice::FrameTarget::OffscreenTexture);
    return video;
}

std::unique_ptr<Video> Video::CreateHeadless(int width, int height, std::string* error) {
    if (!ValidSize(width, height, error)) return nullptr;
    auto video = std::make_unique<Video>(Token{});
    // A surface and its software renderer need no video subsystem, hence no display.
    video->surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!video->surface_) {
        Fail(error, std::string("cannot make the picture: ") + SDL_GetError());
        return nullptr;
    }
    video->renderer_ = SDL_CreateSoftwareRenderer(video->surface_);
    if (!video->renderer_) {
        Fail(error, std::string("cannot draw into the picture: ") + SDL_GetError());
        return nullptr;
    }
    video->device_ = std::make_unique<SdlRenderDevice>(video->renderer_, SdlRenderDevice::FrameTarget::Output);
    return video;
}

engine::RenderDevice& Video::Device() { return *device_; }

void Video::SetFullscreen(bool fullscreen) {
    if (!window_ || fullscreen == Fullscreen()) return;
    if (!fullscreen) {
        if (SDL_SetWindowFullscreen(window_, 0) != 0) {
            engine::Debug::LogWarning(std::string("The window cannot leave the full screen: ") + SDL_GetError());
            return;
        }
        // Back where it stood: a window that opened filling the screen may have had its plain
        // size taken over by the full screen's before it was first shown.
        if (plain_.width > 0 && plain_.height > 0) {
            SDL_SetWindowSize(window_, plain_.width, plain_.height);
            SDL_SetWindowPosition(window_, plain_.x, plain_.y);
        }
        return;
    }
    NoteWindowChanged();  // the place to come back to
    if (SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
        engine::Debug::LogWarning(std::string("The window cannot fill the screen: ") + SDL_GetError());
}

bool Video::Fullscreen() const { return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0; }

void Video::NoteWindowChanged() {
    if (!window_) return;
    const Uint32 flags = SDL_GetWindowFlags(window_);
    if (flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED)) return;
    SDL_GetWindowPosition(window_, &plain_.x, &plain_.y);
    SDL_GetWindowSize(window_, &plain_.width, &plain_.height);
}

WindowPlacement Video::Placement() const {
    WindowPlacement placement;
    placement.window = plain_;
    placement.fullscreen = Fullscreen();
    return placement;
}

void Video::SetIcon(int width, int height, const std::vector<uint8_t>& rgba) {
    if (!window_ || width <= 0 || height <= 0 || rgba.size() != size_t(width) * size_t(height) * 4) return;
    // SDL copies the pixels for the window system; the surface only lends them.
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba.data()), width, height, 32,
                                                           width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!icon) {
        engine::Debug::LogWarning(std::string("The window gets no icon: ") + SDL_GetError());
        return;
    }
    SDL_SetWindowIcon(window_, icon);
    SDL_FreeSurface(icon);
}

void Video::Present(const std::vector<engine::DeviceRect>* changed) { device_->Present(changed); }

bool Video::KeepsFrame() const { return device_->KeepsFrame(); }

bool Video::ClipsExactly() const { return device_->ClipsExactly(); }

std::pair<int, int> Video::DrawableSize() const { return {device_->Width(), device_->Height()}; }

bool Video::SaveScreenshot(const std::string& pngPath, std::string* error) {
    // The frame as it was drawn, also when the window has been resized since.
    const engine::DeviceRect frame = device_->FrameRect();
    const int w = frame.width, h = frame.height;
    std::vector<uint8_t> rgba;
    if (!device_->ReadPixels(frame, rgba))
        return Fail(error, std::string("cannot read the picture: ") + SDL_GetError());
    // What no camera covered may be transparent in the frame; a screenshot is what the screen shows.
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    errno = 0;
    if (!stbi_write_png(pngPath.c_str(), w, h, 4, rgba.data(), w * 4))
        return Fail(error,
                    "cannot write \"" + pngPath + "\"" + (errno ? std::string(": ") + std::strerror(errno) : ""));
    return true;
}

}  // namespace platform
