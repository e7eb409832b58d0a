#pragma once
#include "engine/render/render_device.h"

#include <SDL.h>

#include <vector>

namespace platform {

// The engine's render device on an SDL renderer (a window's, accelerated or software, or a
// software renderer on a surface). Triangles go through SDL_RenderGeometry.
class SdlRenderDevice final : public engine::RenderDevice {
public:
    // Where frames are drawn. A window's back buffer is undefined once presented, so a windowed
    // device draws into an off-screen frame texture that stays readable and is copied to the
    // window on presenting. A surface's software renderer draws straight into the surface.
    enum class FrameTarget { Output, OffscreenTexture };

    // `renderer` stays owned by the caller and must outlive the device.
    SdlRenderDevice(SDL_Renderer* renderer, FrameTarget target);
    ~SdlRenderDevice() override;
    SdlRenderDevice(const SdlRenderDevice&) = delete;
    SdlRenderDevice& operator=(const SdlRenderDevice&) = delete;

    // The size of the picture the next frame is drawn at: the window's drawable size (or the
    // surface's), followed as soon as the window is resized.
    int Width() const override;
    int Height() const override;
    void BeginFrame() override;
    void EndFrame() override;
    void UploadTexture(engine::TextureId id, const engine::TextureData& data) override;
    void SetClip(const engine::DeviceRect& rect) override;
    void Clear(const engine::DeviceRect& rect, engine::Color color) override;
    void DrawTriangles(engine::TextureId texture, std::span<const engine::DeviceVertex> vertices) override;
    void PostProcess(const engine::DeviceRect& rect, const engine::PostProcessSettings& settings) override;
    bool ReadPixels(const engine::DeviceRect& rect, std::vector<uint8_t>& rgba) override;

    // Shows the last frame on the renderer's window (no-op for a surface). With `changed` (the
    // only rectangles that differ from the frame presented before) and a window whose back buffer
    // keeps the last picture presented, only those are copied to it.
    void Present(const std::vector<engine::DeviceRect>* changed = nullptr);
    // Whether the last frame's picture stays in the device after presenting (an off-screen frame),
    // so that a frame that would draw the same picture need not be drawn.
    bool KeepsFrame() const { return frame_ && target_ == FrameTarget::OffscreenTexture; }
    // Whether what is drawn with a clip comes out inside it as drawn without one. A graphics
    // card's (and Mesa's) rasteriser only drops the pixels outside; SDL's software renderer
    // moves the source of a clipped, scaled picture by its rounding.
    bool ClipsExactly() const { return !software_; }
    // The size of the last frame drawn, which is what ReadPixels reads from; it differs from
    // Width() x Height() when the window was resized after that frame.
    engine::DeviceRect FrameRect() const;

private:
    struct DeviceTexture {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
    };
    void EnsureFrameTexture();
    void OutputSize(int* w, int* h) const;
    void DrawQuad(SDL_Texture* texture, const engine::DeviceRect& rect, engine::DeviceColor color);
    SDL_Texture* VignetteTexture();

    SDL_Renderer* renderer_;
    FrameTarget target_;
    bool software_ = false;
    SDL_Texture* frame_ = nullptr;
    int frameWidth_ = 0;
    int frameHeight_ = 0;
    SDL_Texture* vignette_ = nullptr;
    // Mesa's software rasteriser copies its back buffer to the window on presenting and keeps
    // it: a frame that changed in parts need only copy those parts to it.
    bool backBufferKept_ = false;
    int presentedWidth_ = 0;  // the frame last presented whole; 0 for none
    int presentedHeight_ = 0;
    engine::DeviceRect clip_;
    std::vector<DeviceTexture> textures_;
};

}  // namespace platform
