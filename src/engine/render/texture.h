#pragma once
#include "engine/math.h"
#include "engine/render/draw_list.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// Pixels in RGBA8, rows from the top. The version rises on every change so the device re-uploads.
struct TextureData {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
    uint64_t version = 1;  // unique for the run: an id made again after Reset never reads as uploaded
};

// Shared ownership of a picture the texture store may let go (see Textures::LoadShared). Copies
// of a sprite share it; the last one to go hands the picture back to the store.
class TextureHold;

// The process's texture store. Id 0 is always a 1x1 white texture.
class Textures {
public:
    static TextureId Create(int width, int height, std::vector<uint8_t> rgba);
    static void Update(TextureId id, int width, int height, std::vector<uint8_t> rgba);
    static const TextureData* Get(TextureId id);  // null for an id that was never made, or was freed
    // The pixels of a texture to change in place, for a texture filled bit by bit (a glyph page),
    // which would otherwise be held twice; null for the white texture or an unknown id. The
    // pointer lasts until the texture is replaced or the store reset. Changed() then tells the
    // device to take them again.
    static uint8_t* PixelsToChange(TextureId id);
    static void Changed(TextureId id);
    static size_t Count();  // ids run from 0 to Count() - 1
    // A PNG under the asset root by name ("art/card_back" finds art/card_back.png); loaded once
    // per file (the same name under another root is another file) and kept for the run. A
    // failed load is not kept. A file still on its way (Resources::IsPending) gives a clear 1x1
    // texture at once, whose pixels become the picture's, in place, when the file arrives: every
    // sprite and image holding the id draws it from then on without asking again.
    static std::optional<TextureId> Load(std::string_view assetName);
    // The texture is a picture Load gave while its file was on its way, not filled yet.
    static bool Arriving(TextureId id);

    // A PNG asset that need not stay for the run (one of the deck's many pictures): it lives while
    // the hold, or a sprite that shares it, lives. The same name gives the same hold while one
    // lives. Once the last goes the picture is idle: kept, so that loading it again costs no
    // decoding, while the idle pictures fit in the idle budget; past it the ones idle longest are
    // freed as the next frame is built (NewFrame). A picture also loaded with Load is kept for the
    // run, and a hold on it never frees it. Null, with an error line, when it cannot be read.
    static std::shared_ptr<const TextureHold> LoadShared(std::string_view assetName);
    // The same for a picture file by its own full path (a PNG, or an SVG where the platform can
    // draw one; see PictureFiles), outside the asset root: a teacher's picture beside a deck.
    static std::shared_ptr<const TextureHold> LoadSharedFile(const std::string& path);
    // The picture's file is still on its way (Resources::IsPending): a load that found nothing
    // said nothing, and is worth trying again once it has arrived.
    static bool Pending(std::string_view assetName);
    static void SetIdleBudget(size_t bytes);
    static size_t IdleBudget();
    static constexpr size_t kDefaultIdleBudget = size_t(4) << 20;  // sixteen of the deck's pictures
    // A picture past these is refused, with an error line, before it is decoded: a file of a few
    // hundred kilobytes can unpack into gigabytes. Four times the largest picture we ship (the
    // 1920x1080 table); the side is what every graphics device takes as a texture.
    static constexpr int kMaxPictureSide = 4096;
    static constexpr size_t kMaxPicturePixels = size_t(4096) * 2048;
    // Called as a frame's draw lists are about to be built, when no list can still name a picture
    // nothing holds: frees the idle pictures past the budget and lets their ids serve new
    // textures. Without frames the idle pictures are only kept.
    static void NewFrame();
    struct SharedStats {
        size_t held = 0;       // shared pictures something holds
        size_t idle = 0;       // shared pictures kept though nothing holds them
        size_t idleBytes = 0;  // their pixels
        size_t decoded = 0;    // shared pictures read from their files since the store was reset
        size_t freed = 0;      // and freed again
    };
    static SharedStats Shared();

    // Forgets every texture but the white one, and every loaded file. Ids and the data pointers
    // handed out before become invalid, so nothing that holds one may outlive the call; a hold
    // kept past it frees nothing when it goes.
    static void Reset();

private:
    friend class TextureHold;
    static void LetGo(TextureId id);  // the last hold of a shared picture has gone
    // A shared picture by its full path, made by `decode` the first time it is asked for.
    static std::shared_ptr<const TextureHold> SharedByPath(const std::string& path,
                                                           const std::function<std::optional<TextureId>()>& decode);
};

class TextureHold {
    struct Key {
        explicit Key() = default;
    };

public:
    // `store` is the store's token while the picture may be freed; empty for one kept for the run.
    TextureHold(Key, TextureId id, std::weak_ptr<const void> store) : id_(id), store_(std::move(store)) {}
    ~TextureHold();
    TextureHold(const TextureHold&) = delete;
    TextureHold& operator=(const TextureHold&) = delete;
    TextureId Id() const { return id_; }

private:
    friend class Textures;
    TextureId id_;
    // Expires when the store is reset or destroyed: a hold that outlives either has nothing to
    // hand back.
    std::weak_ptr<const void> store_;
};

// A picture: a rectangle of a texture, its pivot and its size in world units.
struct Sprite {
    TextureId texture = kWhiteTexture;
    Rect pixelRect{0, 0, 1, 1};  // in the texture's pixels, origin top-left
    Vector2 pivot{0.5f, 0.5f};   // 0..1 of the rectangle, origin bottom-left
    float pixelsPerUnit = 100.0f;
    // Keeps a shared picture (LoadShared) alive for as long as this sprite or a copy draws it;
    // empty for textures kept for the run.
    std::shared_ptr<const TextureHold> hold;
    // The rectangle is the whole texture, whatever size it has when drawn: a picture loaded while
    // its file was on its way has no size yet, and gets its own when it arrives.
    bool whole = false;

    Sprite() = default;
    Sprite(TextureId textureId, Rect rect, Vector2 pivotPoint = {0.5f, 0.5f}, float perUnit = 100.0f)
        : texture(textureId), pixelRect(rect), pivot(pivotPoint), pixelsPerUnit(perUnit) {}

    // pixelRect, or the texture's whole size for a whole sprite.
    Rect PixelRect() const;
    Vector2 WorldSize() const {
        const Rect r = PixelRect();
        return {r.width / pixelsPerUnit, r.height / pixelsPerUnit};
    }
    // The whole of a PNG asset; no value (and an error line in the log) when it cannot be read.
    static std::optional<Sprite> Load(std::string_view assetName, float pixelsPerUnit = 100.0f);
    // The same, holding a shared picture (Textures::LoadShared).
    static std::optional<Sprite> LoadShared(std::string_view assetName, float pixelsPerUnit = 100.0f);
    // A picture file by its full path, shared the same way (Textures::LoadSharedFile).
    static std::optional<Sprite> LoadFile(const std::string& path, float pixelsPerUnit = 100.0f);
};

}  // namespace engine
