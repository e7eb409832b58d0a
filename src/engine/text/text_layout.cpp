#include "engine/text/text_layout.h"

#include "engine/text/font.h"

#include <algorithm>
#include <utility>

namespace engine {
namespace {

constexpr float kFitSlack = 1e-3f;

struct Item {
    char32_t codepoint;
    const Font* font;
    int glyph;
    std::optional<Color> color;
};

bool IsBreakingSpace(char32_t c) { return c == U' ' || c == U'\t' || c == U'\u2009' || c == U'\u3000'; }

class LineBreaker {
public:
    LineBreaker(const TextSettings& settings, float fontSize, TextLayout& out)
        : settings_(settings), fontSize_(fontSize), out_(out) {}

    void Add(const Item& item) {
        if (item.codepoint == U'\n') {
            CloseLine(out_.glyphs.size());
            return;
        }
        if (item.codepoint == U'\r') return;
        const bool space = IsBreakingSpace(item.codepoint);
        float x = pen_;
        if (prevFont_ == item.font && prevGlyph_ >= 0) x += item.font->Kerning(prevGlyph_, item.glyph) * fontSize_;
        const float advance = item.font->Advance(item.glyph) * fontSize_;
        if (settings_.wrap && !space && hasInk_ && x + advance > settings_.size.x + kFitSlack) {
            if (breakAt_ > lineStart_ && breakAt_ < out_.glyphs.size()) {
                // The word in progress moves to a new line; the spaces before it stay behind.
                const float shift = out_.glyphs[breakAt_].pen.x;
                const size_t moved = breakAt_;
                CloseLine(moved);
                for (size_t i = moved; i < out_.glyphs.size(); ++i) {
                    out_.glyphs[i].pen.x -= shift;
                    if (!IsBreakingSpace(out_.glyphs[i].codepoint)) hasInk_ = true;
                }
                x -= shift;
            } else {
                // One word wider than the line: it breaks where it overflows.
                CloseLine(out_.glyphs.size());
                x = 0;
            }
        }
        out_.glyphs.push_back({item.font, item.glyph, item.codepoint, {x, 0}, item.color});
        advances_.push_back(advance);
        pen_ = x + advance;
        prevFont_ = item.font;
        prevGlyph_ = item.glyph;
        if (space) {
            breakAt_ = out_.glyphs.size();
        } else {
            hasInk_ = true;
        }
    }

    void Finish() { CloseLine(out_.glyphs.size()); }

private:
    // Ends the current line before glyph `end`; glyphs from `end` on begin the next line.
    void CloseLine(size_t end) {
        TextLine line;
        line.firstGlyph = lineStart_;
        line.glyphCount = end - lineStart_;
        for (size_t i = end; i > lineStart_; --i) {
            if (!IsBreakingSpace(out_.glyphs[i - 1].codepoint)) {
                line.width = out_.glyphs[i - 1].pen.x + advances_[i - 1];
                break;
            }
        }
        out_.lines.push_back(line);
        lineStart_ = end;
        breakAt_ = end;
        hasInk_ = false;
        pen_ = 0;
        prevFont_ = nullptr;
        prevGlyph_ = -1;
        for (size_t i = end; i < out_.glyphs.size(); ++i) pen_ = out_.glyphs[i].pen.x + advances_[i];
        if (end < out_.glyphs.size()) {
            prevFont_ = out_.glyphs.back().font;
            prevGlyph_ = out_.glyphs.back().glyph;
        }
    }

    const TextSettings& settings_;
    float fontSize_;
    TextLayout& out_;
    std::vector<float> advances_;
    size_t lineStart_ = 0;
    size_t breakAt_ = 0;
    bool hasInk_ = false;
    float pen_ = 0;
    const Font* prevFont_ = nullptr;
    int prevGlyph_ = -1;
};

TextLayout LayoutAtSize(const std::vector<Item>& items, const TextSettings& settings, int fontSize,
                        const Font& regular) {
    TextLayout out;
    out.fontSize = fontSize;
    const float size = float(fontSize);
    if (!items.empty()) {
        out.glyphs.reserve(items.size());
        LineBreaker breaker(settings, size, out);
        for (const Item& item : items) breaker.Add(item);
        breaker.Finish();
    }

    const float ascent = regular.Ascent() * size;
    const float descent = -regular.Descent() * size;
    const float lineHeight = regular.LineHeight() * size * settings.lineSpacing;
    const size_t n = out.lines.size();
    const float blockHeight = n == 0 ? 0.0f : ascent + descent + float(n - 1) * lineHeight;
    const float boxW = settings.size.x, boxH = settings.size.y;
    const float top = boxH - (boxH - blockHeight) * VerticalFactor(settings.alignment);
    const float hFactor = HorizontalFactor(settings.alignment);

    float left = boxW * hFactor, right = left, widest = 0;
    for (size_t i = 0; i < n; ++i) {
        TextLine& line = out.lines[i];
        line.baseline = top - ascent - float(i) * lineHeight;
        const float offset = (boxW - line.width) * hFactor;
        for (size_t g = line.firstGlyph; g < line.firstGlyph + line.glyphCount; ++g) {
            out.glyphs[g].pen.x += offset;
            out.glyphs[g].pen.y = line.baseline;
        }
        left = i == 0 ? offset : std::min(left, offset);
        right = i == 0 ? offset + line.width : std::max(right, offset + line.width);
        widest = std::max(widest, line.width);
    }
    out.bounds = {left, top - blockHeight, right - left, blockHeight};
    out.fits = blockHeight <= boxH + kFitSlack && widest <= boxW + kFitSlack;
    return out;
}

}  // namespace

float HorizontalFactor(TextAnchor a) {
    switch (a) {
        case TextAnchor::UpperCenter:
        case TextAnchor::MiddleCenter:
        case TextAnchor::LowerCenter:
            return 0.5f;
        case TextAnchor::UpperRight:
        case TextAnchor::MiddleRight:
        case TextAnchor::LowerRight:
            return 1.0f;
        default:
            return 0.0f;
    }
}

float VerticalFactor(TextAnchor a) {
    switch (a) {
        case TextAnchor::MiddleLeft:
        case TextAnchor::MiddleCenter:
        case TextAnchor::MiddleRight:
            return 0.5f;
        case TextAnchor::LowerLeft:
        case TextAnchor::LowerCenter:
        case TextAnchor::LowerRight:
            return 1.0f;
        default:
            return 0.0f;
    }
}

TextLayout LayoutText(const std::vector<TextRun>& runs, const TextSettings& settings, const Font* regular,
                      const Font* bold) {
    if (!regular) return {};
    std::vector<Item> items;
    for (const TextRun& run : runs) {
        const Font* font = run.bold && bold ? bold : regular;
        for (char32_t c : run.text) {
            int glyph = font->GlyphIndex(c);
            // A letter the bold face lacks is still better shown in the regular face than as a box.
            if (glyph == 0 && font != regular && regular->HasGlyph(c)) {
                items.push_back({c, regular, regular->GlyphIndex(c), run.color});
                continue;
            }
            items.push_back({c, font, glyph, run.color});
        }
    }
    if (!settings.bestFit) return LayoutAtSize(items, settings, std::max(0, settings.fontSize), *regular);

    int lo = std::max(1, std::min(settings.minFontSize, settings.maxFontSize));
    int hi = std::max(lo, std::max(settings.minFontSize, settings.maxFontSize));
    TextLayout best = LayoutAtSize(items, settings, lo, *regular);
    if (!best.fits) return best;
    // The largest size that fits: fitting only gets harder as the size grows.
    while (lo < hi) {
        const int mid = lo + (hi - lo + 1) / 2;
        TextLayout trial = LayoutAtSize(items, settings, mid, *regular);
        if (trial.fits) {
            lo = mid;
            best = std::move(trial);
        } else {
            hi = mid - 1;
        }
    }
    return best;
}

}  // namespace engine
