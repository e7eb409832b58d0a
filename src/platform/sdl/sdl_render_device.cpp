#include "platform/sdl/sdl_render_device.h"

#include "engine/log.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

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

// Whether the window's renderer draws with Mesa's llvmpipe (or softpipe) through OpenGL, whose
// buffer swap on X copies the back buffer to the window and leaves it as it was.
bool SoftwareRasteriserKeepsBackBuffer(SDL_Renderer* renderer, const SDL_RendererInfo& info) {
    if (!info.name || (std::strcmp(info.name, "opengl") != 0 && std::strcmp(info.name, "opengles2") != 0)) return false;
    SDL_Window* window = SDL_RenderGetWindow(renderer);
    if (!window || !SDL_GL_GetCurrentContext()) return false;
    if (std::strcmp(SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "", "x11") != 0) return false;
    using GetString = const unsigned char* (*)(unsigned int);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (!getString) return false;
    constexpr unsigned int kGlRenderer = 0x1F01;  // GL_RENDERER
    const unsigned char* name = getString(kGlRenderer);
    if (!name) return false;
    const std::string rasteriser(reinterpret_cast<const char*>(name));
    return rasteriser.find("llvmpipe") != std::string::npos || rasteriser.find("softpipe") != std::string::npos;
}

}  // namespace

SdlRenderDevice::SdlRenderDevice(SDL_Renderer* renderer, FrameTarget target) : renderer_(renderer), target_(target) {
    SDL_RendererInfo info{};
    software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    if (target_ == FrameTarget::OffscreenTexture && !SDL_RenderTargetSupported(renderer_)) {
        engine::Debug::LogWarning("This renderer cannot draw into textures; frames go straight to the window");
        target_ = FrameTarget::Output;
    }
    EnsureFrameTexture();
    backBufferKept_ = KeepsFrame() && SoftwareRasteriserKeepsBackBuffer(renderer_, info);
}

SdlRenderDevice::~SdlRenderDevice() {
    if (frame_) SDL_SetRenderTarget(renderer_, nullptr);
    for (DeviceTexture& t : textures_)
        if (t.texture) SDL_DestroyTexture(t.texture);
    if (vignette_) SDL_DestroyTexture(vignette_);
    if (frame_) SDL_DestroyTexture(frame_);
}

void SdlRenderDevice::OutputSize(int* w, int* h) const {
    *w = *h = 0;
    // While a texture is the render target, SDL tells that texture's size as the output size. The
    // frame texture stays the target between frames, so asking SDL would keep telling the size
    // the window had when the texture was made, and a resized window would get an old-sized
    // picture stretched over it; the window's own size in pixels is the picture's size then.
    if (SDL_GetRenderTarget(renderer_)) {
        if (SDL_Window* window = SDL_RenderGetWindow(renderer_)) {
            SDL_GetWindowSizeInPixels(window, w, h);
            return;
        }
    }
    SDL_GetRendererOutputSize(renderer_, w, h);
}

int SdlRenderDevice::Width() const {
    int w = 0, h = 0;
    OutputSize(&w, &h);
    return w;
}

int SdlRenderDevice::Height() const {
    int w = 0, h = 0;
    OutputSize(&w, &h);
    return h;
}

engine::DeviceRect SdlRenderDevice::FrameRect() const {
    if (frame_ && target_ == FrameTarget::OffscreenTexture) return {0, 0, frameWidth_, frameHeight_};
    return {0, 0, Width(), Height()};
}

void SdlRenderDevice::EnsureFrameTexture() {
    if (target_ != FrameTarget::OffscreenTexture) return;
    int w = 0, h = 0;
    OutputSize(&w, &h);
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

void SdlRenderDevice::Present(const std::vector<engine::DeviceRect>* changed) {
    if (frame_ && target_ == FrameTarget::OffscreenTexture) {
        SDL_SetRenderTarget(renderer_, nullptr);
        SDL_RenderSetClipRect(renderer_, nullptr);
        int outputW = 0, outputH = 0;
        SDL_GetRendererOutputSize(renderer_, &outputW, &outputH);
        const bool sameSize = outputW == frameWidth_ && outputH == frameHeight_;
        if (backBufferKept_ && changed && sameSize && presentedWidth_ == frameWidth_ &&
            presentedHeight_ == frameHeight_) {
            for (const engine::DeviceRect& r : *changed) {
                const SDL_Rect part = ToSdl(r);
                SDL_RenderCopy(renderer_, frame_, &part, &part);
            }
        } else {
            SDL_RenderCopy(renderer_, frame_, nullptr, nullptr);
            presentedWidth_ = sameSize ? frameWidth_ : 0;
            presentedHeight_ = sameSize ? frameHeight_ : 0;
        }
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

namespace {
// Six vertices that make an axis-aligned rectangle of one colour, with a texture window that is
// axis-aligned too (each corner's u follows its x and v its y): the shape of nearly every sprite,
// image and glyph. No value for anything else (turned, skewed, shaded).
struct ScreenRectangle {
    SDL_FRect destination;
    float u0, v0, u1, v1;  // texture window at the destination's left/top and right/bottom edges
    engine::DeviceColor color;
};

bool SameCorner(const engine::DeviceVertex& a, const engine::DeviceVertex& b) {
    return a.x == b.x && a.y == b.y && a.u == b.u && a.v == b.v;
}

std::optional<ScreenRectangle> AsRectangle(const engine::DeviceVertex* v) {
    // Two triangles sharing a diagonal: (a b c) (a c d), as the renderers emit quads.
    if (!SameCorner(v[3], v[0]) || !SameCorner(v[4], v[2])) return std::nullopt;
    const engine::DeviceVertex* corners[4] = {&v[0], &v[1], &v[2], &v[5]};
    const engine::DeviceColor c = v[0].color;
    for (int i = 1; i < 6; ++i)
        if (std::memcmp(&v[i].color, &c, sizeof c) != 0) return std::nullopt;
    float minX = corners[0]->x, maxX = minX, minY = corners[0]->y, maxY = minY;
    for (const auto* k : corners) {
        minX = std::min(minX, k->x), maxX = std::max(maxX, k->x);
        minY = std::min(minY, k->y), maxY = std::max(maxY, k->y);
    }
    if (!(maxX > minX) || !(maxY > minY)) return std::nullopt;
    ScreenRectangle r{{minX, minY, maxX - minX, maxY - minY}, 0, 0, 0, 0, c};
    bool haveLeft = false, haveRight = false, haveTop = false, haveBottom = false;
    for (const auto* k : corners) {
        const bool left = k->x == minX, right = k->x == maxX, top = k->y == minY, bottom = k->y == maxY;
        if (left == right || top == bottom) return std::nullopt;  // not on a corner
        float& u = left ? r.u0 : r.u1;
        bool& haveU = left ? haveLeft : haveRight;
        if (haveU && u != k->u) return std::nullopt;
        u = k->u, haveU = true;
        float& vv = top ? r.v0 : r.v1;
        bool& haveV = top ? haveTop : haveBottom;
        if (haveV && vv != k->v) return std::nullopt;
        vv = k->v, haveV = true;
    }
    return r;
}

// A quad whose corners lie on an axis-aligned rectangle while its picture is turned a quarter
// (or three quarters) round: a stick image pointing left or right. SDL's software renderer
// takes any two triangles on such a rectangle for a plain copy and draws the picture untransposed,
// so these are split into four triangles about the centre, which it fills as triangles.
bool IsTurnedRectangle(const engine::DeviceVertex* v) {
    if (!SameCorner(v[3], v[0]) || !SameCorner(v[4], v[2])) return false;
    for (int i = 1; i < 6; ++i)
        if (std::memcmp(&v[i].color, &v[0].color, sizeof v[0].color) != 0) return false;
    const engine::DeviceVertex* corners[4] = {&v[0], &v[1], &v[2], &v[5]};
    float minX = corners[0]->x, maxX = minX, minY = corners[0]->y, maxY = minY;
    for (const auto* k : corners) {
        minX = std::min(minX, k->x), maxX = std::max(maxX, k->x);
        minY = std::min(minY, k->y), maxY = std::max(maxY, k->y);
    }
    for (const auto* k : corners)
        if ((k->x != minX && k->x != maxX) || (k->y != minY && k->y != maxY)) return false;
    return true;
}

void AppendFan(const engine::DeviceVertex* v, std::vector<engine::DeviceVertex>& out) {
    const engine::DeviceVertex* corners[4] = {&v[0], &v[1], &v[2], &v[5]};
    engine::DeviceVertex centre = v[0];
    centre.x = centre.y = centre.u = centre.v = 0;
    for (const auto* k : corners) {
        centre.x += k->x / 4, centre.y += k->y / 4;
        centre.u += k->u / 4, centre.v += k->v / 4;
    }
    for (int i = 0; i < 4; ++i) out.insert(out.end(), {*corners[i], *corners[(i + 1) % 4], centre});
}
}  // namespace

void SdlRenderDevice::DrawTriangles(engine::TextureId texture, std::span<const engine::DeviceVertex> vertices) {
    const size_t count = vertices.size() - vertices.size() % 3;
    if (count == 0) return;
    SDL_Texture* sdlTexture = nullptr;  // the white texture: SDL fills untextured triangles itself
    int textureW = 1, textureH = 1;
    if (texture != engine::kWhiteTexture) {
        if (texture >= textures_.size() || !textures_[texture].texture) return;  // its upload failed
        sdlTexture = textures_[texture].texture;
        SDL_QueryTexture(sdlTexture, nullptr, nullptr, &textureW, &textureH);
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    constexpr int stride = int(sizeof(engine::DeviceVertex));
    auto drawGeometry = [&](size_t from, size_t to) {
        if (to <= from) return;
        const engine::DeviceVertex& first = vertices[from];
        if (SDL_RenderGeometryRaw(renderer_, sdlTexture, &first.x, stride,
                                  reinterpret_cast<const SDL_Color*>(&first.color), stride, &first.u, stride,
                                  int(to - from), nullptr, 0, 0) != 0)
            LogSdlError("Cannot draw triangles");
    };
    // SDL's software triangle filler loses precision on large textured triangles (a full-screen
    // picture comes out sheared along its diagonal), so rectangles go through the exact, and
    // faster, copy path; everything else stays triangles, in the same order.
    size_t pending = 0;
    for (size_t i = 0; i + 6 <= count; i += 6) {
        const auto rect = AsRectangle(&vertices[i]);
        if (!rect) {
            if (!IsTurnedRectangle(&vertices[i])) continue;
            drawGeometry(pending, i);
            pending = i + 6;
            std::vector<engine::DeviceVertex> fan;
            AppendFan(&vertices[i], fan);
            if (SDL_RenderGeometryRaw(renderer_, sdlTexture, &fan[0].x, stride,
                                      reinterpret_cast<const SDL_Color*>(&fan[0].color), stride, &fan[0].u, stride,
                                      int(fan.size()), nullptr, 0, 0) != 0)
                LogSdlError("Cannot draw triangles");
            continue;
        }
        drawGeometry(pending, i);
        pending = i + 6;
        if (!sdlTexture) {
            SDL_SetRenderDrawColor(renderer_, rect->color.r, rect->color.g, rect->color.b, rect->color.a);
            SDL_RenderFillRectF(renderer_, &rect->destination);
            continue;
        }
        const float su0 = std::min(rect->u0, rect->u1), su1 = std::max(rect->u0, rect->u1);
        const float sv0 = std::min(rect->v0, rect->v1), sv1 = std::max(rect->v0, rect->v1);
        const SDL_Rect source{int(std::lround(su0 * float(textureW))), int(std::lround(sv0 * float(textureH))),
                              std::max(1, int(std::lround((su1 - su0) * float(textureW)))),
                              std::max(1, int(std::lround((sv1 - sv0) * float(textureH))))};
        int flip = SDL_FLIP_NONE;
        if (rect->u0 > rect->u1) flip |= SDL_FLIP_HORIZONTAL;
        if (rect->v0 > rect->v1) flip |= SDL_FLIP_VERTICAL;
        SDL_SetTextureColorMod(sdlTexture, rect->color.r, rect->color.g, rect->color.b);
        SDL_SetTextureAlphaMod(sdlTexture, rect->color.a);
        if (SDL_RenderCopyExF(renderer_, sdlTexture, &source, &rect->destination, 0.0, nullptr,
                              SDL_RendererFlip(flip)) != 0)
            LogSdlError("Cannot draw a picture");
    }
    drawGeometry(pending, count);
    if (sdlTexture) {
        SDL_SetTextureColorMod(sdlTexture, 255, 255, 255);
        SDL_SetTextureAlphaMod(sdlTexture, 255);
    }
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
    // Within the clip there is, which the pass may be drawn in a part of.
    engine::DeviceRect limit = rect;
    if (clip_.width > 0 && clip_.height > 0) {
        const int x0 = std::max(rect.x, clip_.x), y0 = std::max(rect.y, clip_.y);
        const int x1 = std::min(rect.x + rect.width, clip_.x + clip_.width);
        const int y1 = std::min(rect.y + rect.height, clip_.y + clip_.height);
        if (x1 <= x0 || y1 <= y0) return;
        limit = {x0, y0, x1 - x0, y1 - y0};
    }
    SetClip(limit);
    const SDL_Rect r = ToSdl(limit);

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
    const engine::DeviceRect frame = FrameRect();
    const int w = frame.width, h = frame.height;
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
