#include "engine/text/rich_text.h"

#include "engine/text/utf8.h"

#include <cstdint>

namespace engine {
namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

struct Style {
    int boldDepth = 0;
    std::vector<Color> colors;
};

void Append(std::vector<TextRun>& runs, const Style& style, std::string_view utf8) {
    if (utf8.empty()) return;
    const bool bold = style.boldDepth > 0;
    const std::optional<Color> color = style.colors.empty() ? std::nullopt : std::optional<Color>(style.colors.back());
    if (runs.empty() || runs.back().bold != bold || runs.back().color != color) runs.push_back({{}, bold, color});
    AppendUtf8(utf8, runs.back().text);
}

// Applies the tag between '<' and '>' to the style; false when it is not a tag this text knows
// (or closes nothing), so the caller keeps it as text.
bool ApplyTag(std::string_view tag, Style& style) {
    if (tag == "b") {
        ++style.boldDepth;
        return true;
    }
    if (tag == "/b") {
        if (style.boldDepth == 0) return false;
        --style.boldDepth;
        return true;
    }
    if (tag == "/color") {
        if (style.colors.empty()) return false;
        style.colors.pop_back();
        return true;
    }
    constexpr std::string_view kColor = "color=";
    if (tag.substr(0, kColor.size()) == kColor) {
        std::string_view value = tag.substr(kColor.size());
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
            value = value.substr(1, value.size() - 2);
        if (std::optional<Color> c = ParseHexColor(value)) {
            style.colors.push_back(*c);
            return true;
        }
    }
    return false;
}

}  // namespace

std::optional<Color> ParseHexColor(std::string_view text) {
    if (text.size() != 7 && text.size() != 9) return std::nullopt;
    if (text.front() != '#') return std::nullopt;
    uint8_t channels[4] = {0, 0, 0, 255};
    for (size_t i = 0; i + 1 < text.size(); i += 2) {
        const int hi = HexDigit(text[i + 1]);
        const int lo = i + 2 < text.size() ? HexDigit(text[i + 2]) : -1;
        if (hi < 0 || lo < 0) return std::nullopt;
        channels[i / 2] = uint8_t(hi * 16 + lo);
    }
    return Color(channels[0] / 255.0f, channels[1] / 255.0f, channels[2] / 255.0f, channels[3] / 255.0f);
}

std::vector<TextRun> ParseRichText(std::string_view utf8, bool richText) {
    std::vector<TextRun> runs;
    Style style;
    if (!richText) {
        Append(runs, style, utf8);
        return runs;
    }
    size_t plainStart = 0;
    size_t i = 0;
    // The next '>' after the current position, found again only once the scan has passed it, so
    // that a long run of '<' costs one pass and not one pass for each of them.
    size_t close = 0;
    while (i < utf8.size()) {
        if (utf8[i] != '<') {
            ++i;
            continue;
        }
        if (close <= i) close = utf8.find('>', i + 1);
        if (close == std::string_view::npos) break;  // no tag can follow: the rest is text
        const size_t nextOpen = utf8.find('<', i + 1);
        if (nextOpen < close) {  // "<" then another "<" before any ">": the first one is text
            i = nextOpen;
            continue;
        }
        Style next = style;
        if (ApplyTag(utf8.substr(i + 1, close - i - 1), next)) {
            Append(runs, style, utf8.substr(plainStart, i - plainStart));
            style = std::move(next);
            plainStart = close + 1;
        }
        i = close + 1;
    }
    Append(runs, style, utf8.substr(plainStart));
    return runs;
}

}  // namespace engine
