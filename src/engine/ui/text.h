#pragma once
#include "engine/text/text_layout.h"
#include "engine/ui/graphic.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Font;

// A rich-text label (see ParseRichText for the tags) in the Andika faces. The layout is kept
// until the text, a setting or the rect's size changes, and the glyph quads until the layout or
// the output size of the glyphs changes, so a steady label costs only its vertices per frame.
// Without its font the label draws nothing (the missing font is reported once in the log).
class Text : public Graphic {
public:
    Text();

    std::string text;
    int fontSize = 14;
    bool bold = false;  // the whole label in the bold face; <b> marks parts of it
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrapping = true;  // false: lines run past the rect's width
    bool richText = true;
    float lineSpacing = 1.0f;
    // Shrink-to-fit: the largest size from minFontSize to maxFontSize that fits the rect.
    bool bestFit = false;
    int minFontSize = 10;
    int maxFontSize = 40;

    // The layout of the current text in the current rect (laid out now if anything changed).
    const TextLayout& CurrentLayout();
    // The size the text needs without wrapping, at fontSize.
    Vector2 PreferredSize();
    void Draw(UiDrawContext& context) override;

private:
    struct Quad {
        TextureId texture;
        Vector2 min, max;
        Vector2 uvTopLeft, uvBottomRight;
        std::optional<Color> color;
    };
    struct Key {
        std::string text;
        Vector2 size{-1, -1};
        int fontSize = 0, minFontSize = 0, maxFontSize = 0;
        bool bold = false, wrapping = false, richText = false, bestFit = false;
        TextAnchor alignment = TextAnchor::UpperLeft;
        float lineSpacing = 0;
        bool operator==(const Key&) const = default;
    };
    Key CurrentKey() const;
    void BuildQuads(int rasterSize);

    Key key_;
    bool haveLayout_ = false;
    // Laid out while a face was missing, and the files arrived by then: a face that was on its
    // way may have come since, and the label is laid out again when anything has arrived.
    bool laidOutWithoutFont_ = false;
    uint64_t arrivalsAtLayout_ = 0;
    TextLayout layout_;
    Vector2 layoutOrigin_{0, 0};  // the rect's lower-left corner the layout was made for
    uint64_t layoutSerial_ = 0;
    std::vector<Quad> quads_;
    uint64_t quadsSerial_ = 0;
    int quadsRasterSize_ = 0;
};

}  // namespace engine
