#include "engine/log.h"

#include <unistd.h>
#include <algorithm>
#include <cstdio>
#include <optional>

namespace engine {
namespace {

std::vector<LogSink*>& Sinks() {
    static std::vector<LogSink*> sinks;
    return sinks;
}

struct Tag {
    enum class Kind { ColorOpen, ColorClose, BoldOpen, BoldClose } kind;
    size_t length;
    unsigned rgb = 0;
};

std::optional<unsigned> ParseHex(std::string_view s) {
    if (s.size() != 6 && s.size() != 8) return std::nullopt;
    unsigned v = 0;
    for (char c : s.substr(0, 6)) {
        v <<= 4;
        if (c >= '0' && c <= '9')
            v |= unsigned(c - '0');
        else if (c >= 'a' && c <= 'f')
            v |= unsigned(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F')
            v |= unsigned(c - 'A' + 10);
        else
            return std::nullopt;
    }
    return v;
}

// `close` is the position of the first '>' at or after `i` (npos when there is none); the caller
// keeps it from one '<' to the next, so a long run of '<' is scanned once.
std::optional<Tag> TagAt(std::string_view text, size_t i, size_t close) {
    if (text[i] != '<') return std::nullopt;
    if (close == std::string_view::npos) return std::nullopt;
    const std::string_view body = text.substr(i + 1, close - i - 1);
    const size_t len = close - i + 1;
    if (body == "b") return Tag{Tag::Kind::BoldOpen, len};
    if (body == "/b") return Tag{Tag::Kind::BoldClose, len};
    if (body == "/color") return Tag{Tag::Kind::ColorClose, len};
    if (body.rfind("color=#", 0) == 0) {
        if (auto rgb = ParseHex(body.substr(7))) return Tag{Tag::Kind::ColorOpen, len, *rgb};
    }
    return std::nullopt;
}

std::string Convert(std::string_view text, bool ansi) {
    std::string out;
    out.reserve(text.size());
    std::vector<unsigned> colours;
    int bold = 0;
    auto reapply = [&] {
        out += "\x1b[0m";
        if (bold > 0) out += "\x1b[1m";
        if (!colours.empty()) {
            const unsigned c = colours.back();
            out += "\x1b[38;2;" + std::to_string((c >> 16) & 0xFF) + ";" + std::to_string((c >> 8) & 0xFF) + ";" +
                   std::to_string(c & 0xFF) + "m";
        }
    };
    size_t close = 0;
    bool closeKnown = false;
    for (size_t i = 0; i < text.size();) {
        if (text[i] == '<' && (!closeKnown || (close != std::string_view::npos && close < i))) {
            close = text.find('>', i);
            closeKnown = true;
        }
        if (auto tag = TagAt(text, i, close)) {
            switch (tag->kind) {
                case Tag::Kind::ColorOpen:
                    colours.push_back(tag->rgb);
                    break;
                case Tag::Kind::ColorClose:
                    if (!colours.empty()) colours.pop_back();
                    break;
                case Tag::Kind::BoldOpen:
                    ++bold;
                    break;
                case Tag::Kind::BoldClose:
                    bold = std::max(0, bold - 1);
                    break;
            }
            if (ansi) reapply();
            i += tag->length;
        } else {
            out += text[i++];
        }
    }
    if (ansi && (bold > 0 || !colours.empty() || out.find('\x1b') != std::string::npos)) out += "\x1b[0m";
    return out;
}

}  // namespace

void Debug::Write(LogLevel level, std::string_view text) {
    // Copy: a sink may remove itself while writing.
    const auto sinks = Sinks();
    for (LogSink* s : sinks) s->Write(level, text);
}
void Debug::Log(std::string_view text) { Write(LogLevel::Info, text); }
void Debug::LogWarning(std::string_view text) { Write(LogLevel::Warning, text); }
void Debug::LogError(std::string_view text) { Write(LogLevel::Error, text); }

void Debug::AddSink(LogSink* sink) {
    auto& s = Sinks();
    if (std::find(s.begin(), s.end(), sink) == s.end()) s.push_back(sink);
}
void Debug::RemoveSink(LogSink* sink) {
    auto& s = Sinks();
    s.erase(std::remove(s.begin(), s.end(), sink), s.end());
}

std::string StripRichText(std::string_view text) { return Convert(text, false); }
std::string RichTextToAnsi(std::string_view text) { return Convert(text, true); }

TerminalSink::TerminalSink(Colours colours)
    : useColours_(colours == Colours::Always || (colours == Colours::Auto && isatty(fileno(stderr)))) {}

void TerminalSink::Write(LogLevel level, std::string_view text) {
    const char* prefix = level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
    const std::string body = useColours_ ? RichTextToAnsi(text) : StripRichText(text);
    std::fprintf(stderr, "%s%s\n", prefix, body.c_str());
}

CaptureSink::CaptureSink() { Debug::AddSink(this); }
CaptureSink::~CaptureSink() { Debug::RemoveSink(this); }
void CaptureSink::Write(LogLevel level, std::string_view text) { entries_.push_back({level, std::string(text)}); }
bool CaptureSink::Contains(std::string_view text) const { return Count(text) > 0; }
bool CaptureSink::ContainsPart(std::string_view part) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const LogEntry& e) { return e.text.find(part) != std::string::npos; });
}
size_t CaptureSink::Count(std::string_view text) const {
    return size_t(std::count_if(entries_.begin(), entries_.end(), [&](const LogEntry& e) { return e.text == text; }));
}

}  // namespace engine
