// Font files: the checks, then every reading the game does of a face that passed them.
#include "engine/text/font.h"

#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto font = engine::Font::FromBytes("fuzzed", std::vector<uint8_t>(data, data + size));
    if (!font) return 0;
    static uint8_t pixels[64 * 64];
    for (char32_t c : {U'A', U'g', U'č', U'Ř', U'ů', U' ', U'?', char32_t(0x1F600)}) {
        const int glyph = font->GlyphIndex(c);
        (void)font->Advance(glyph);
        (void)font->Kerning(glyph, font->GlyphIndex(U'V'));
        const engine::Font::PixelBox box = font->GlyphBox(glyph, 24);
        if (box.Width() > 0 && box.Height() > 0 && box.Width() <= 64 && box.Height() <= 64)
            font->Rasterise(glyph, 24, pixels, box.Width(), box.Height(), 64);
    }
    return 0;
}
