#include "engine/ui/text.h"

#include "engine/resources.h"
#include "engine/text/font.h"

#include <algorithm>

namespace engine {

Text::Text() {
    // Labels on buttons and panels must not steal presses from the control under them.
    raycastTarget = false;
    color = Color::Black();
}

Text::Key Text::CurrentKey() const {
    const Rect r = GetRect();
    Key k;
    k.text = text;
    k.size = {r.width, r.height};
    k.fontSize = fontSize;
    k.minFontSize = minFontSize;
    k.maxFontSize = maxFontSize;
    k.bold = bold;
    k.wrapping = wrapping;
    k.richText = richText;
    k.bestFit = bestFit;
    k.alignment = alignment;
    k.lineSpacing = lineSpacing;
    return k;
}

const TextLayout& Text::CurrentLayout() {
    const Rect r = GetRect();
    // Compared field by field so that a steady label does not copy its text every frame.
    const bool fontMayHaveCome = laidOutWithoutFont_ && Resources::Arrivals() != arrivalsAtLayout_;
    const bool same = !fontMayHaveCome && haveLayout_ && key_.text == text && key_.size == Vector2(r.width, r.height) &&
                      key_.fontSize == fontSize && key_.minFontSize == minFontSize && key_.maxFontSize == maxFontSize &&
                      key_.bold == bold && key_.wrapping == wrapping && key_.richText == richText &&
                      key_.bestFit == bestFit && key_.alignment == alignment && key_.lineSpacing == lineSpacing;
    if (!same) {
        key_ = CurrentKey();
        const Font* regular = Fonts::Get(FontStyle::Regular);
        const Font* boldFace = Fonts::Get(FontStyle::Bold);
        std::vector<TextRun> runs = ParseRichText(text, richText);
        if (bold)
            for (TextRun& run : runs) run.bold = true;
        TextSettings settings;
        settings.size = key_.size;
        settings.fontSize = fontSize;
        settings.alignment = alignment;
        settings.wrap = wrapping;
        settings.lineSpacing = lineSpacing;
        settings.bestFit = bestFit;
        settings.minFontSize = minFontSize;
        settings.maxFontSize = maxFontSize;
        layout_ = LayoutText(runs, settings, regular, boldFace);
        haveLayout_ = true;
        laidOutWithoutFont_ = !regular || !boldFace;
        arrivalsAtLayout_ = Resources::Arrivals();
        ++layoutSerial_;
    }
    return layout_;
}

Vector2 Text::PreferredSize() {
    const Font* regular = Fonts::Get(FontStyle::Regular);
    std::vector<TextRun> runs = ParseRichText(text, richText);
    if (bold)
        for (TextRun& run : runs) run.bold = true;
    TextSettings settings;
    settings.size = {1e9f, 1e9f};
    settings.fontSize = fontSize;
    settings.wrap = false;
    settings.lineSpacing = lineSpacing;
    const TextLayout layout = LayoutText(runs, settings, regular, Fonts::Get(FontStyle::Bold));
    return {layout.bounds.width, layout.bounds.height};
}

void Text::BuildQuads(int rasterSize) {
    quads_.clear();
    quadsSerial_ = layoutSerial_;
    quadsRasterSize_ = rasterSize;
    layoutOrigin_ = {GetRect().x, GetRect().y};
    // Local units per atlas pixel.
    const float k = float(layout_.fontSize) / float(rasterSize);
    const float pad = float(GlyphAtlas::kPadding);
    const Font* lastFont = nullptr;
    GlyphAtlas* atlas = nullptr;
    for (const PlacedGlyph& g : layout_.glyphs) {
        if (!g.font) continue;
        if (g.font != lastFont) {
            atlas = &Fonts::Atlas(*g.font, rasterSize);
            lastFont = g.font;
        }
        const GlyphAtlas::Glyph& a = atlas->Get(g.glyph);
        if (!a.visible) continue;
        const Vector2 pen = layoutOrigin_ + g.pen;
        Quad q;
        q.texture = a.texture;
        q.min = {pen.x + (float(a.box.x0) - pad) * k, pen.y - (float(a.box.y1) + pad) * k};
        q.max = {pen.x + (float(a.box.x1) + pad) * k, pen.y - (float(a.box.y0) - pad) * k};
        q.uvTopLeft = a.uvTopLeft;
        q.uvBottomRight = a.uvBottomRight;
        q.color = g.color;
        quads_.push_back(q);
    }
    // Glyphs of a label never overlap, so grouping them by texture changes nothing on screen
    // and keeps a label with bold words to few draw items.
    std::stable_sort(quads_.begin(), quads_.end(), [](const Quad& a, const Quad& b) { return a.texture < b.texture; });
}

void Text::Draw(UiDrawContext& context) {
    const TextLayout& layout = CurrentLayout();
    if (layout.glyphs.empty() || layout.fontSize <= 0) return;
    const Color base = DrawColor();
    if (base.a <= 0) return;
    const int raster = Fonts::RasterSize(float(layout.fontSize) * context.PixelsPerUnit());
    const Rect r = GetRect();
    if (quadsSerial_ != layoutSerial_ || quadsRasterSize_ != raster || layoutOrigin_ != Vector2(r.x, r.y))
        BuildQuads(raster);
    const Color tint = Tint();
    for (const Quad& q : quads_) {
        Color c = base;
        if (q.color) {
            // A colour tag sets the colour; the label's own alpha still applies, so fading a label
            // fades its coloured words too.
            c = *q.color * tint;
            c.a *= color.a;
        }
        context.Quad(q.texture, q.min, q.max, q.uvTopLeft, q.uvBottomRight, c);
    }
}

}  // namespace engine
