#pragma once
#include "engine/math.h"
#include "engine/render/draw_list.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {

// Pixels in RGBA8, rows from the top. The version rises on every change so the device re-uploads.
struct TextureData {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
    uint64_t version = 1;  // unique for the run: an id made again after Reset never reads as uploaded
};

// The process's texture store. Id 0 is always a 1x1 white texture.
class Textures {
public:
    static TextureId Create(int width, int height, std::vector<uint8_t> rgba);
    static void Update(TextureId id, int width, int height, std::vector<uint8_t> rgba);
    static const TextureData* Get(TextureId id);  // null for an id that was never made
    // The pixels of a texture to change in place, for a texture filled bit by bit (a glyph page),
    // which would otherwise be held twice; null for the white texture or an unknown id. The
    // pointer lasts until the texture is replaced or the store reset. Changed() then tells the
    // device to take them again.
    static uint8_t* PixelsToChange(TextureId id);
    static void Changed(TextureId id);
    static size_t Count();  // ids run from 0 to Count() - 1
    // A PNG under the asset root by name ("art/card_back" finds art/card_back.png); loaded once
    // per file (the same name under another root is another file). A failed load is not kept.
    static std::optional<TextureId> Load(std::string_view assetName);
    // Forgets every texture but the white one, and every loaded file. Ids and the data pointers
    // handed out before become invalid, so nothing that holds one may outlive the call.
    static void Reset();
};

// A picture: a rectangle of a texture, its pivot and its size in world units.
struct Sprite {
    TextureId texture = kWhiteTexture;
    Rect pixelRect{0, 0, 1, 1};  // in the texture's pixels, origin top-left
    Vector2 pivot{0.5f, 0.5f};   // 0..1 of the rectangle, origin bottom-left
    float pixelsPerUnit = 100.0f;
    Vector2 WorldSize() const { return {pixelRect.width / pixelsPerUnit, pixelRect.height / pixelsPerUnit}; }
    // The whole of a PNG asset; no value (and an error line in the log) when it cannot be read.
    static std::optional<Sprite> Load(std::string_view assetName, float pixelsPerUnit = 100.0f);
};

}  // namespace engine
