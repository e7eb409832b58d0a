#pragma once
// The graphics device the renderer draws with. Everything here is in device pixels: origin at
// the top-left of the output, y growing downwards, rows of read-back pixels from the top. The
// renderer does all projection; a device only fills triangles, so a software rasteriser, SDL's
// renderer or a GPU can stand behind it.
#include "engine/math.h"
#include "engine/render/draw_list.h"
#include "engine/render/texture.h"

#include <cstdint>
#include <span>
#include <vector>

namespace engine {

struct DeviceRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const DeviceRect&) const = default;
};

// Byte colour, as devices blend it.
struct DeviceColor {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    bool operator==(const DeviceColor&) const = default;
};

struct DeviceVertex {
    float x = 0, y = 0;  // device pixels
    DeviceColor color;
    float u = 0, v = 0;  // 0..1, v = 0 at the top of the image
};

struct PostProcessSettings {
    float vignette = 0;  // darkening towards the corners, 0..1
    float warmth = 0;    // shift towards warm colours, 0..1
};

class RenderDevice {
public:
    virtual ~RenderDevice() = default;

    // The output's size in pixels.
    virtual int Width() const = 0;
    virtual int Height() const = 0;

    virtual void BeginFrame() = 0;
    virtual void EndFrame() = 0;

    // Makes the device hold `data` under `id`, replacing what it held there before. The renderer
    // calls it once per id and version, before the first draw that uses the texture.
    virtual void UploadTexture(TextureId id, const TextureData& data) = 0;
    // Drawing is limited to `rect` until the next call; an empty rect lifts the limit.
    virtual void SetClip(const DeviceRect& rect) = 0;
    // Replaces the pixels of `rect` with `color` (no blending).
    virtual void Clear(const DeviceRect& rect, Color color) = 0;
    // A triangle list, alpha-blended, textured by `texture` and tinted by the vertex colours.
    virtual void DrawTriangles(TextureId texture, std::span<const DeviceVertex> vertices) = 0;
    // The post-processing pass over what has been drawn inside `rect`.
    virtual void PostProcess(const DeviceRect& rect, const PostProcessSettings& settings) = 0;
    // RGBA8 pixels of `rect`, rows from the top; false (and `rgba` untouched) when it fails.
    virtual bool ReadPixels(const DeviceRect& rect, std::vector<uint8_t>& rgba) = 0;
};

}  // namespace engine
