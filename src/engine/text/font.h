#pragma once
#include "engine/render/draw_list.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct stbtt_fontinfo;

namespace engine {

enum class FontStyle { Regular, Bold };

// One TrueType face. Metrics are per unit of font size: a font size of s makes an em s units
// tall, so layout works in whatever units the text is laid out in (canvas units, pixels).
class Font {
    struct Key {
        explicit Key() = default;
    };

public:
    // Made only by Load, so no half-initialised face is ever handed out.
    explicit Font(Key);
    // Reads the face from the asset root; null, with an error line in the log, when the file is
    // missing or is not a font.
    static std::unique_ptr<Font> Load(std::string_view assetPath);
    // The same from bytes already read; `name` names the face in error lines.
    static std::unique_ptr<Font> FromBytes(std::string name, std::vector<uint8_t> bytes);
    // Whether `bytes` can be handed to the TrueType reader, which trusts every offset in the
    // file: the tables it reads exist, lie inside the file and are long enough for what it
    // reads from them. False with `why` set otherwise. `kerningUsable` tells whether its kerning
    // table may be read too.
    static bool CheckTrueType(const std::vector<uint8_t>& bytes, std::string* why, bool* kerningUsable = nullptr);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& Name() const { return name_; }
    float Ascent() const { return ascent_; }    // above the baseline
    float Descent() const { return descent_; }  // below the baseline, negative
    float LineGap() const { return lineGap_; }
    float LineHeight() const { return ascent_ - descent_ + lineGap_; }

    int GlyphIndex(char32_t codepoint) const;  // 0 (the face's "missing" glyph) when it has none
    bool HasGlyph(char32_t codepoint) const { return GlyphIndex(codepoint) != 0; }
    float Advance(int glyph) const;
    float Kerning(int leftGlyph, int rightGlyph) const;

    // The glyph's ink box at `pixelSize` pixels per em, in whole pixels, y growing downwards from
    // the baseline; empty for blank glyphs.
    struct PixelBox {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        int Width() const { return x1 - x0; }
        int Height() const { return y1 - y0; }
    };
    PixelBox GlyphBox(int glyph, int pixelSize) const;
    // Coverage (0..255) of the glyph into a `box`-sized area of `out` with row `stride`.
    void Rasterise(int glyph, int pixelSize, uint8_t* out, int width, int height, int stride) const;

private:
    std::string name_;
    std::vector<uint8_t> bytes_;  // stb_truetype reads the face from these bytes for as long as it lives
    std::unique_ptr<stbtt_fontinfo> info_;
    float emScale_ = 0;  // font units to font-size units
    float ascent_ = 0, descent_ = 0, lineGap_ = 0;
    mutable std::unordered_map<char32_t, int> glyphIndex_;
};

// Glyph images of one face at one pixel size, packed into square texture pages, each next page
// larger than the last up to a full size. A full page is never grown or repacked: a new page is
// started, so texture coordinates handed out stay valid for as long as the process runs.
class GlyphAtlas {
public:
    struct Glyph {
        TextureId texture = kWhiteTexture;
        int pixelSize = 0;
        Font::PixelBox box;       // ink box at this pixel size, y down
        Vector2 uvTopLeft{0, 0};  // the padded cell in the page
        Vector2 uvBottomRight{0, 0};
        bool visible = false;  // false for blanks (spaces) and glyphs too big for a page
    };

    GlyphAtlas(const Font& font, int pixelSize);
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    int PixelSize() const { return pixelSize_; }
    // Rasterises the glyph on first use; the page is uploaded by Flush.
    const Glyph& Get(int glyph);
    // Hands changed pages to the texture store.
    void Flush();
    int PageCount() const { return int(pages_.size()); }
    int PageSide() const { return pageSide_; }  // of a full page; the first ones are smaller
    int PageSide(int page) const { return pages_.at(size_t(page)).side; }
    // Padding in pixels around every glyph cell; quads extend by as much so edges stay smooth.
    static constexpr int kPadding = 1;

private:
    // A page's pixels live in the texture store only; glyphs are written there.
    struct Page {
        TextureId texture = kWhiteTexture;
        int side = 0;
        int shelfX = 0, shelfY = 0, shelfHeight = 0;
        bool dirty = false;
    };
    Page& NewPage(int side);
    // The side of the page to start for a glyph cell that does not fit the last one.
    int NextPageSide(int cellW, int cellH) const;
    static constexpr int kSmallestPage = 32;

    const Font& font_;
    int pixelSize_;
    int pageSide_;
    std::vector<Page> pages_;
    std::unordered_map<int, Glyph> glyphs_;
    std::vector<uint8_t> scratch_;
};

// The process's faces and atlases. Faces load once per asset path; a face that failed to load is
// reported once and then reads as missing, so a missing font costs nothing per frame.
class Fonts {
public:
    static constexpr std::string_view kRegularPath = "fonts/Andika-Regular.ttf";
    static constexpr std::string_view kBoldPath = "fonts/Andika-Bold.ttf";

    // Andika regular or bold under the current asset root; null when it cannot be loaded, or while
    // its file is on its way (Resources::IsPending), in which case a later call loads it.
    static const Font* Get(FontStyle style);
    static const Font* Get(std::string_view assetPath);
    static GlyphAtlas& Atlas(const Font& font, int pixelSize);
    // Uploads every atlas page changed since the last call.
    static void FlushAtlases();
    // Forgets every face (loaded or failed) and every atlas, so the next Get reads the file
    // again. Faces and atlases handed out before are freed: nothing that holds one (a laid-out
    // label) may outlive the call. The atlas pages' textures stay in the texture store.
    static void Reset();
    // The pixel size glyphs are rasterised at for text drawn `pixels` tall on the output: exact up
    // to 32, then in steps of about 9% (rounded up, so glyphs are shrunk rather than blown up),
    // at most 192. Zooming text therefore touches a bounded number of atlases.
    static int RasterSize(float pixels);
};

}  // namespace engine
