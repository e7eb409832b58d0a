#include "platform/sdl/video.h"

#include "engine/log.h"
#include "platform/sdl/sdl_render_device.h"

#include <stb/stb_image_write.h>

#include <cerrno>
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

std::unique_ptr<Video> Video::CreateWindowed(const std::string& title, int width, int height, std::string* error) {
    if (!ValidSize(width, height, error)) return nullptr;
    auto video = std::make_unique<Video>(Token{});
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Fail(error, std::string("no display to open a window on: ") + SDL_GetError());
        return nullptr;
    }
    video->videoSubsystem_ = true;
    video->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                      SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!video->window_) {
        Fail(error, std::string("cannot open a window: ") + SDL_GetError());
        return nullptr;
    }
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

void Video::Present() { device_->Present(); }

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
