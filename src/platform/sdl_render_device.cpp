#include "platform/sdl_render_device.h"

#include "engine/log.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

namespace platform {
namespace {

// SDL reads vertex colours as SDL_Color through a stride; the engine's byte colour has its layout.
static_assert(sizeof(engine::DeviceColor) == sizeof(SDL_Color));
static_assert(offsetof(engine::DeviceColor, r) == offsetof(SDL_Color, r));
static_assert(offsetof(engine::DeviceColor, a) == offsetof(SDL_Color, a));

constexpr int kVignetteSize = 128;

SDL_Rect ToSdl(const engine::DeviceRect& r) { return {r.x, r.y, r.width, r.height}; }

uint8_t ToByte(float channel) { return uint8_t(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f)); }

void LogSdlError(const std::string& what) { engine::Debug::LogError(what + ": " + SDL_GetError()); }

}  // namespace

SdlRenderDevice::SdlRenderDevice(SDL_Renderer* renderer, FrameTarget target) : renderer_(renderer), target_(target) {
    SDL_RendererInfo info{};
    software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    if (target_ == FrameTarget::OffscreenTexture && !SDL_RenderTargetSupported(renderer_)) {
        engine::Debug::LogWarning("This renderer cannot draw into textures; frames go straight to the window");
        target_ = FrameTarget::Output;
    }
    EnsureFrameTexture();
}

SdlRenderDevice::~SdlRenderDevice() {
    if (frame_) SDL_SetRenderTarget(renderer_, nullptr);
    for (DeviceTexture& t : textures_)
        if (t.texture) SDL_DestroyTexture(t.texture);
    if (vignette_) SDL_DestroyTexture(vignette_);
    if (frame_) SDL_DestroyTexture(frame_);
}

int SdlRenderDevice::Width() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return w;
}

int SdlRenderDevice::Height() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return h;
}

void SdlRenderDevice::EnsureFrameTexture() {
    if (target_ != FrameTarget::OffscreenTexture) return;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    w = std::max(1, w);
    h = std::max(1, h);
    if (frame_ && w == frameWidth_ && h == frameHeight_) {
        SDL_SetRenderTarget(renderer_, frame_);
        return;
    }
    SDL_SetRenderTarget(renderer_, nullptr);
    if (frame_) SDL_DestroyTexture(frame_);
    frame_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!frame_) {
        LogSdlError("Cannot make the frame texture; frames go straight to the window");
        target_ = FrameTarget::Output;
        return;
    }
    frameWidth_ = w;
    frameHeight_ = h;
    // Presenting copies the frame as it is; its alpha must not blend with the window.
    SDL_SetTextureBlendMode(frame_, SDL_BLENDMODE_NONE);
    SDL_SetRenderTarget(renderer_, frame_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
}

void SdlRenderDevice::BeginFrame() {
    EnsureFrameTexture();
    SetClip({});
}

void SdlRenderDevice::EndFrame() { SetClip({}); }

void SdlRenderDevice::Present() {
    if (frame_ && target_ == FrameTarget::OffscreenTexture) {
        SDL_SetRenderTarget(renderer_, nullptr);
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_RenderCopy(renderer_, frame_, nullptr, nullptr);
        SDL_RenderPresent(renderer_);
        SDL_SetRenderTarget(renderer_, frame_);
        clip_ = {};
    } else {
        SDL_RenderPresent(renderer_);
    }
}

void SdlRenderDevice::UploadTexture(engine::TextureId id, const engine::TextureData& data) {
    if (data.width <= 0 || data.height <= 0 || data.rgba.size() != size_t(data.width) * size_t(data.height) * 4) {
        engine::Debug::LogError("Texture " + std::to_string(id) + " has no valid pixels to upload");
        return;
    }
    // SDL's software triangle filler samples a texture two texels across as if it had one (a
    // 2x2 picture comes out in its first colour). Such textures go up repeated: the same picture.
    const int repeat = software_ && (data.width == 2 || data.height == 2) ? 2 : 1;
    const int width = data.width * repeat, height = data.height * repeat;
    const std::vector<uint8_t>* pixels = &data.rgba;
    std::vector<uint8_t> repeated;
    if (repeat > 1) {
        repeated.resize(size_t(width) * size_t(height) * 4);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                std::memcpy(&repeated[(size_t(y) * width + x) * 4],
                            &data.rgba[(size_t(y / repeat) * data.width + x / repeat) * 4], 4);
        pixels = &repeated;
    }

    if (textures_.size() <= id) textures_.resize(size_t(id) + 1);
    DeviceTexture& t = textures_[id];
    if (t.texture && (t.width != width || t.height != height)) {
        SDL_DestroyTexture(t.texture);
        t = {};
    }
    if (!t.texture) {
        t.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height);
        if (!t.texture) {
            LogSdlError("Cannot make texture " + std::to_string(id) + " (" + std::to_string(data.width) + "x" +
                        std::to_string(data.height) + ")");
            return;
        }
        t.width = width;
        t.height = height;
        SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t.texture, SDL_ScaleModeLinear);
    }
    if (SDL_UpdateTexture(t.texture, nullptr, pixels->data(), width * 4) != 0)
        LogSdlError("Cannot fill texture " + std::to_string(id));
}

void SdlRenderDevice::SetClip(const engine::DeviceRect& rect) {
    clip_ = rect;
    if (rect.width <= 0 || rect.height <= 0) {
        SDL_RenderSetClipRect(renderer_, nullptr);
    } else {
        const SDL_Rect r = ToSdl(rect);
        SDL_RenderSetClipRect(renderer_, &r);
    }
}

void SdlRenderDevice::Clear(const engine::DeviceRect& rect, engine::Color color) {
    if (rect.width <= 0 || rect.height <= 0) return;
    // RenderClear ignores the clip; a filled rectangle without blending replaces just this rect.
    const SDL_Rect r = ToSdl(rect);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a));
    SDL_RenderFillRect(renderer_, &r);
}

void SdlRenderDevice::DrawTriangles(engine::TextureId texture, std::span<const engine::DeviceVertex> vertices) {
    const int count = int(vertices.size() - vertices.size() % 3);
    if (count == 0) return;
    SDL_Texture* sdlTexture = nullptr;  // the white texture: SDL fills untextured triangles itself
    if (texture != engine::kWhiteTexture) {
        if (texture >= textures_.size() || !textures_[texture].texture) return;  // its upload failed
        sdlTexture = textures_[texture].texture;
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    const engine::DeviceVertex& first = vertices.front();
    constexpr int stride = int(sizeof(engine::DeviceVertex));
    if (SDL_RenderGeometryRaw(renderer_, sdlTexture, &first.x, stride, reinterpret_cast<const SDL_Color*>(&first.color),
                              stride, &first.u, stride, count, nullptr, 0, 0) != 0)
        LogSdlError("Cannot draw triangles");
}

void SdlRenderDevice::DrawQuad(SDL_Texture* texture, const engine::DeviceRect& rect, engine::DeviceColor color) {
    const float x0 = float(rect.x), y0 = float(rect.y);
    const float x1 = float(rect.x + rect.width), y1 = float(rect.y + rect.height);
    const engine::DeviceVertex v[6] = {{x0, y0, color, 0, 0}, {x1, y0, color, 1, 0}, {x1, y1, color, 1, 1},
                                       {x0, y0, color, 0, 0}, {x1, y1, color, 1, 1}, {x0, y1, color, 0, 1}};
    constexpr int stride = int(sizeof(engine::DeviceVertex));
    SDL_RenderGeometryRaw(renderer_, texture, &v[0].x, stride, reinterpret_cast<const SDL_Color*>(&v[0].color), stride,
                          &v[0].u, stride, 6, nullptr, 0, 0);
}

SDL_Texture* SdlRenderDevice::VignetteTexture() {
    if (vignette_) return vignette_;
    // Black, with coverage rising from the middle towards the corners; the pass scales it by the
    // strength through the vertex alpha.
    std::vector<uint8_t> rgba(size_t(kVignetteSize) * kVignetteSize * 4, 0);
    for (int y = 0; y < kVignetteSize; ++y) {
        for (int x = 0; x < kVignetteSize; ++x) {
            const float dx = (float(x) + 0.5f) / kVignetteSize * 2.0f - 1.0f;
            const float dy = (float(y) + 0.5f) / kVignetteSize * 2.0f - 1.0f;
            const float r = std::sqrt(dx * dx + dy * dy) / std::sqrt(2.0f);  // 1 at the corners
            const float t = std::clamp((r - 0.4f) / 0.6f, 0.0f, 1.0f);
            rgba[(size_t(y) * kVignetteSize + x) * 4 + 3] = ToByte(t * t * (3.0f - 2.0f * t));
        }
    }
    vignette_ =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, kVignetteSize, kVignetteSize);
    if (!vignette_) {
        LogSdlError("Cannot make the vignette texture");
        return nullptr;
    }
    SDL_UpdateTexture(vignette_, nullptr, rgba.data(), kVignetteSize * 4);
    SDL_SetTextureBlendMode(vignette_, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(vignette_, SDL_ScaleModeLinear);
    return vignette_;
}

void SdlRenderDevice::PostProcess(const engine::DeviceRect& rect, const engine::PostProcessSettings& settings) {
    if (rect.width <= 0 || rect.height <= 0) return;
    const engine::DeviceRect previousClip = clip_;
    SetClip(rect);
    const SDL_Rect r = ToSdl(rect);

    // Warmth as a colour grade done by blending, so it runs on any SDL renderer without reading
    // the picture back: blue and a little green are scaled down, then red and a little green lifted.
    const float warmth = std::clamp(settings.warmth, 0.0f, 1.0f);
    if (warmth > 0) {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_MOD);
        SDL_SetRenderDrawColor(renderer_, 255, ToByte(1.0f - 0.10f * warmth), ToByte(1.0f - 0.35f * warmth), 255);
        SDL_RenderFillRect(renderer_, &r);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_ADD);
        SDL_SetRenderDrawColor(renderer_, ToByte(0.20f * warmth), ToByte(0.08f * warmth), 0, 255);
        SDL_RenderFillRect(renderer_, &r);
    }
    const float vignette = std::clamp(settings.vignette, 0.0f, 1.0f);
    if (vignette > 0) {
        if (SDL_Texture* texture = VignetteTexture()) DrawQuad(texture, rect, {255, 255, 255, ToByte(vignette)});
    }
    SetClip(previousClip);
}

bool SdlRenderDevice::ReadPixels(const engine::DeviceRect& rect, std::vector<uint8_t>& rgba) {
    const int w = Width(), h = Height();
    if (rect.width <= 0 || rect.height <= 0 || rect.x < 0 || rect.y < 0 || rect.x + rect.width > w ||
        rect.y + rect.height > h) {
        engine::Debug::LogError("Cannot read pixels outside the " + std::to_string(w) + "x" + std::to_string(h) +
                                " picture");
        return false;
    }
    std::vector<uint8_t> pixels(size_t(rect.width) * size_t(rect.height) * 4);
    const SDL_Rect r = ToSdl(rect);
    if (SDL_RenderReadPixels(renderer_, &r, SDL_PIXELFORMAT_RGBA32, pixels.data(), rect.width * 4) != 0) {
        LogSdlError("Cannot read the picture back");
        return false;
    }
    rgba = std::move(pixels);
    return true;
}

}  // namespace platform
