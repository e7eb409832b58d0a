#include "engine/text/font.h"

#include "engine/log.h"
#include "engine/render/texture.h"
#include "engine/resources.h"

#include <stb/stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>

namespace engine {

// ---- Font ------------------------------------------------------------------------------

std::unique_ptr<Font> Font::Load(std::string_view assetPath) {
    std::optional<std::vector<uint8_t>> bytes = Resources::ReadBytes(assetPath);
    // An empty file counts as unreadable, so FromBytes is not reached with no bytes.
    if (!bytes || bytes->empty()) {
        Debug::LogError("Font " + std::string(assetPath) + " cannot be read (looked in " +
                        Resources::PathOf(assetPath) + "); text in it is not drawn");
        return nullptr;
    }
    return FromBytes(std::string(assetPath), std::move(*bytes));
}

std::unique_ptr<Font> Font::FromBytes(std::string name, std::vector<uint8_t> bytes) {
    const std::string assetPath = name;
    auto font = std::make_unique<Font>(Key{});
    font->name_ = std::move(name);
    font->bytes_ = std::move(bytes);
    font->info_ = std::make_unique<stbtt_fontinfo>();
    // Taken after the move into the font: stb_truetype keeps this pointer, so bytes_ must not
    // change or reallocate afterwards.
    const unsigned char* data = font->bytes_.data();
    std::string why;
    bool kerningUsable = false;
    const bool sound = CheckTrueType(font->bytes_, &why, &kerningUsable);
    // When the check fails, offset is -1 and the test below short-circuits, so stb_truetype never
    // touches the bytes. If it is stb_truetype that refuses them, `why` is empty and the log line
    // leaves out the brackets.
    const int offset = sound ? stbtt_GetFontOffsetForIndex(data, 0) : -1;
    if (offset < 0 || !stbtt_InitFont(font->info_.get(), data, offset)) {
        Debug::LogError("Font " + std::string(assetPath) + " is not a TrueType font" +
                        (why.empty() ? "" : " (" + why + ")") + "; text in it is not drawn");
        return nullptr;
    }
    if (!kerningUsable && (font->info_->gpos || font->info_->kern)) {
        Debug::LogWarning("Font " + std::string(assetPath) +
                          " has a damaged kerning table; text in it is drawn without kerning");
        // stb_truetype takes a zero offset as "no such table", so Kerning then gives 0 for every
        // pair.
        font->info_->gpos = 0;
        font->info_->kern = 0;
    }
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(font->info_.get(), &ascent, &descent, &lineGap);
    // One over the units per em: with 2048 units, an ascent of 1536 becomes 0.75, or 15 at font
    // size 20.
    font->emScale_ = stbtt_ScaleForMappingEmToPixels(font->info_.get(), 1.0f);
    font->ascent_ = float(ascent) * font->emScale_;
    font->descent_ = float(descent) * font->emScale_;
    font->lineGap_ = float(lineGap) * font->emScale_;
    return font;
}

Font::Font(Key) {}
// Defaulted here, where stbtt_fontinfo is complete.
Font::~Font() = default;

int Font::GlyphIndex(char32_t codepoint) const {
    auto it = glyphIndex_.find(codepoint);
    if (it != glyphIndex_.end()) return it->second;
    int glyph = stbtt_FindGlyphIndex(info_.get(), int(codepoint));
    // A character map may name glyphs the font does not have; their metrics lie past its tables.
    if (glyph < 0 || glyph >= info_->numGlyphs) glyph = 0;
    // Glyph 0 is cached as well, so a missing character is searched for once.
    glyphIndex_.emplace(codepoint, glyph);
    return glyph;
}

float Font::Advance(int glyph) const {
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(info_.get(), glyph, &advance, &bearing);
    return float(advance) * emScale_;
}

float Font::Kerning(int leftGlyph, int rightGlyph) const {
    return float(stbtt_GetGlyphKernAdvance(info_.get(), leftGlyph, rightGlyph)) * emScale_;
}

namespace {
// A glyph's outline as the rasteriser gets it, freed with the object.
class GlyphShape {
public:
    GlyphShape(const stbtt_fontinfo* info, int glyph) : info_(info), count_(stbtt_GetGlyphShape(info, glyph, &v_)) {}
    ~GlyphShape() { stbtt_FreeShape(info_, v_); }
    GlyphShape(const GlyphShape&) = delete;
    GlyphShape& operator=(const GlyphShape&) = delete;
    stbtt_vertex* Vertices() const { return v_; }
    int Count() const { return v_ ? count_ : 0; }

private:
    const stbtt_fontinfo* info_;
    stbtt_vertex* v_ = nullptr;
    int count_;
};

// The pixel window the glyph is rasterised into. The rasteriser takes it from the box the glyph
// declares, and stops the program when an edge lies wholly above the window's first row, which a
// damaged font whose points leave that box brings. So the window spans every point of the outline
// too (control points included: a curve stays inside them), each scaled with the same float
// product the rasteriser uses, so no edge can start above it. For a sound glyph the points lie
// inside the declared box and the window is that box.
Font::PixelBox WindowOf(const stbtt_fontinfo* info, int glyph, float scale, const GlyphShape& shape) {
    Font::PixelBox box;
    stbtt_GetGlyphBitmapBox(info, glyph, scale, scale, &box.x0, &box.y0, &box.x1, &box.y1);
    if (box.x1 < box.x0) box.x1 = box.x0;
    if (box.y1 < box.y0) box.y1 = box.y0;
    if (shape.Count() == 0) return box;
    float left = float(box.x0), right = float(box.x1), top = float(box.y0), bottom = float(box.y1);
    auto take = [&](short x, short y) {
        const float px = float(x) * scale, py = float(y) * -scale;
        left = std::min(left, px);
        right = std::max(right, px);
        top = std::min(top, py);
        bottom = std::max(bottom, py);
    };
    for (int i = 0; i < shape.Count(); ++i) {
        const stbtt_vertex& v = shape.Vertices()[i];
        take(v.x, v.y);
        if (v.type == STBTT_vcurve || v.type == STBTT_vcubic) take(v.cx, v.cy);
        if (v.type == STBTT_vcubic) take(v.cx1, v.cy1);
    }
    // Points are 16-bit and an em at least 16 units (the check): far inside int at any text size.
    box.x0 = int(std::floor(left));
    box.y0 = int(std::floor(top));
    box.x1 = int(std::ceil(right));
    box.y1 = int(std::ceil(bottom));
    return box;
}
}  // namespace

Font::PixelBox Font::GlyphBox(int glyph, int pixelSize) const {
    const float scale = emScale_ * float(pixelSize);
    return WindowOf(info_.get(), glyph, scale, GlyphShape(info_.get(), glyph));
}

void Font::Rasterise(int glyph, int pixelSize, uint8_t* out, int width, int height, int stride) const {
    const float scale = emScale_ * float(pixelSize);
    const GlyphShape shape(info_.get(), glyph);
    if (shape.Count() == 0 || width <= 0 || height <= 0) return;
    const PixelBox box = WindowOf(info_.get(), glyph, scale, shape);
    stbtt__bitmap bitmap{width, height, stride, out};
    stbtt_Rasterize(&bitmap, 0.35f, shape.Vertices(), shape.Count(), scale, scale, 0.0f, 0.0f, box.x0, box.y0, 1,
                    info_->userdata);
}

// ---- GlyphAtlas ------------------------------------------------------------------------

namespace {
// Size 14 needs 126 and gets 128, size 20 needs 180 and gets 256, and sizes from 57 up get 1024.
int PageSideFor(int pixelSize) {
    // Room for about a hundred glyphs, what one size of a text uses (Latin with Czech letters,
    // digits, punctuation, both cases); more pages come when that fills. Shrunk-to-fit texts
    // bring many sizes, each with its own pages, and pages far larger than their glyphs were
    // most of the memory the game held.
    int side = 128;
    while (side < pixelSize * 9 && side < 1024) side *= 2;
    return side;
}
}  // namespace

// pixelSize_ is declared before pageSide_, so the page side is worked out from the clamped size.
GlyphAtlas::GlyphAtlas(const Font& font, int pixelSize)
    : font_(font), pixelSize_(std::max(1, pixelSize)), pageSide_(PageSideFor(pixelSize_)) {}

GlyphAtlas::Page& GlyphAtlas::NewPage(int side) {
    Page page;
    page.side = side;
    // White everywhere, coverage in alpha: the vertex colour tints it straight.
    std::vector<uint8_t> rgba(size_t(side) * size_t(side) * 4, 0);
    for (size_t i = 0; i < rgba.size(); i += 4) rgba[i] = rgba[i + 1] = rgba[i + 2] = 255;
    page.texture = Textures::Create(side, side, std::move(rgba));
    // May move the whole vector, so a Page pointer or reference taken before this call is no
    // longer valid.
    pages_.push_back(page);
    return pages_.back();
}

// With full pages of 256 and small cells the sides run 64, 128, 256, 256. A cell 70 wide makes the
// first page 128 at once.
int GlyphAtlas::NextPageSide(int cellW, int cellH) const {
    // Many sizes draw a handful of glyphs (a year's digits, a score): the first page is a
    // sixteenth of a full one, and each next one doubles until pages are full-sized, so an
    // atlas holds at most about a third more than its glyphs need, never a mostly empty page.
    int side = pages_.empty() ? std::max(kSmallestPage, pageSide_ / 4) : std::min(pageSide_, pages_.back().side * 2);
    while (side < pageSide_ && (side < cellW || side < cellH)) side *= 2;
    return std::min(side, pageSide_);
}

const GlyphAtlas::Glyph& GlyphAtlas::Get(int glyph) {
    auto found = glyphs_.find(glyph);
    if (found != glyphs_.end()) return found->second;

    Glyph g;
    g.pixelSize = pixelSize_;
    g.box = font_.GlyphBox(glyph, pixelSize_);
    const int w = g.box.Width(), h = g.box.Height();
    const int cellW = w + 2 * kPadding, cellH = h + 2 * kPadding;
    // Blank and oversized glyphs skip the packing but are still cached, with their box and visible
    // false.
    if (w > 0 && h > 0 && cellW <= pageSide_ && cellH <= pageSide_) {
        Page* page = pages_.empty() ? &NewPage(NextPageSide(cellW, cellH)) : &pages_.back();
        // Cells fill a shelf from left to right, and the tallest cell sets its height. On a page
        // of side 64, three cells 20 wide reach x 60; a fourth would end at 80, so it starts the
        // next shelf.
        if (page->shelfX + cellW > page->side) {  // next shelf
            page->shelfY += page->shelfHeight;
            page->shelfX = 0;
            page->shelfHeight = 0;
        }
        // Tested after the shelf change, since that moves shelfY. The width test catches a page
        // narrower than the cell, where even an empty shelf is no use. Only the last page is ever
        // filled, so room left on earlier ones stays unused.
        if (page->shelfY + cellH > page->side || cellW > page->side) page = &NewPage(NextPageSide(cellW, cellH));
        const int side = page->side;
        const int cx = page->shelfX, cy = page->shelfY;
        scratch_.assign(size_t(w) * size_t(h), 0);
        font_.Rasterise(glyph, pixelSize_, scratch_.data(), w, h, w);
        if (uint8_t* pixels = Textures::PixelsToChange(page->texture)) {
            for (int y = 0; y < h; ++y) {
                // Starts one padding pixel inside the cell, so a transparent border keeps
                // neighbours out of filtered edges. For a cell at (20, 0) on a side of 64 the
                // first ink pixel is (21, 1), byte 340, and its alpha is byte 343.
                uint8_t* row = pixels + (size_t(cy + kPadding + y) * size_t(side) + size_t(cx + kPadding)) * 4;
                for (int x = 0; x < w; ++x) row[size_t(x) * 4 + 3] = scratch_[size_t(y) * size_t(w) + size_t(x)];
            }
        }
        page->shelfX += cellW;
        page->shelfHeight = std::max(page->shelfHeight, cellH);
        page->dirty = true;
        g.texture = page->texture;
        // Covers the padding too: x 20 and width 12 on a side of 64 give 0.3125 to 0.5.
        g.uvTopLeft = {float(cx) / float(side), float(cy) / float(side)};
        g.uvBottomRight = {float(cx + cellW) / float(side), float(cy + cellH) / float(side)};
        g.visible = true;
    }
    // References into an unordered_map survive later inserts, so the returned glyph stays valid
    // while the atlas lives.
    return glyphs_.emplace(glyph, g).first->second;
}

void GlyphAtlas::Flush() {
    for (Page& page : pages_) {
        if (!page.dirty) continue;
        // However many glyphs a page gained, it is reported once per flush.
        page.dirty = false;
        Textures::Changed(page.texture);
    }
}

// ---- Fonts -----------------------------------------------------------------------------

namespace {
// Members are destroyed in reverse order, so atlases go before the faces they refer to.
struct FontStore {
    std::map<std::string, std::unique_ptr<Font>, std::less<>> faces;  // by full path; null: failed
    std::map<std::pair<const Font*, int>, std::unique_ptr<GlyphAtlas>> atlases;
};

FontStore& Store() {
    static FontStore store;
    return store;
}
}  // namespace

const Font* Fonts::Get(FontStyle style) { return Get(style == FontStyle::Bold ? kBoldPath : kRegularPath); }

const Font* Fonts::Get(std::string_view assetPath) {
    FontStore& store = Store();
    const std::string fullPath = Resources::PathOf(assetPath);
    auto it = store.faces.find(fullPath);
    if (it == store.faces.end()) {
        // A face on its way (a web page brings the fonts with the home scene's pack) is neither
        // loaded nor given up on: text laid out meanwhile asks again once files have arrived.
        if (Resources::IsPending(assetPath)) return nullptr;
        it = store.faces.emplace(fullPath, Font::Load(assetPath)).first;
    }
    return it->second.get();
}

GlyphAtlas& Fonts::Atlas(const Font& font, int pixelSize) {
    FontStore& store = Store();
    // Keyed by the face's address: an atlas left behind by a freed face could be handed to a new
    // one at the same address.
    auto& slot = store.atlases[{&font, pixelSize}];
    if (!slot) slot = std::make_unique<GlyphAtlas>(font, pixelSize);
    return *slot;
}

void Fonts::FlushAtlases() {
    for (auto& [key, atlas] : Store().atlases) atlas->Flush();
}

void Fonts::Reset() {
    FontStore& store = Store();
    store.atlases.clear();  // before the faces they read
    store.faces.clear();
}

int Fonts::RasterSize(float pixels) {
    if (!(pixels > 0)) return 1;  // NaN included
    constexpr int kLargest = 192;
    if (pixels >= float(kLargest)) return kLargest;
    // The small tolerance absorbs rounding noise: 20.005 stays 20, while 20.02 becomes 21.
    if (pixels <= 32.0f) return std::max(1, int(std::ceil(pixels - 0.01f)));
    // Eight steps to each doubling. For 40 pixels the logarithm gives 2.58, rounded up to step 3,
    // which is 41.5 and so size 42. For 190 the step gives 198, cut to 192.
    const float steps = std::ceil(8.0f * std::log2(pixels / 32.0f) - 0.001f);
    return std::min(kLargest, int(std::ceil(32.0f * std::exp2(steps / 8.0f) - 1e-3f)));
}

}  // namespace engine
