// UTF-8, rich-text tags and layout with the shipped fonts, and the log's tag handling.
#include "engine/text/rich_text.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/text/font.h"
#include "engine/text/text_layout.h"
#include "engine/text/utf8.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool rooted = (engine::Resources::SetRoot(DEJINY_FUZZ_ASSETS), true);
    (void)rooted;
    if (size < 4) return 0;
    // The first bytes choose the box and the settings; the rest is the text.
    engine::TextSettings settings;
    settings.fontSize = 4 + data[0] % 96;
    settings.size = {10.0f + float(data[1]) * 4.0f, 10.0f + float(data[2]) * 2.0f};
    settings.alignment = engine::TextAnchor(data[3] % 9);
    settings.wrap = (data[3] & 16) != 0;
    settings.bestFit = (data[3] & 32) != 0;
    const std::string_view text(reinterpret_cast<const char*>(data + 4), size - 4);
    const engine::Font* regular = engine::Fonts::Get(engine::FontStyle::Regular);
    const engine::Font* bold = engine::Fonts::Get(engine::FontStyle::Bold);
    (void)engine::DecodeUtf8(text);
    const auto runs = engine::ParseRichText(text, (data[3] & 64) == 0);
    if (regular && bold) (void)engine::LayoutText(runs, settings, regular, bold);
    (void)engine::StripRichText(text);
    (void)engine::RichTextToAnsi(text);
    return 0;
}
