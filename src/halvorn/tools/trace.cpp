#include "halvorn/tools/trace.h"

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/run_state.h"

#include <array>
#include <string>
#include <string_view>

namespace Halvorn::Tools {
namespace {

bool& VerboseFlag() {
    static bool verbose = false;
    return verbose;
}
const bool kRunStateRegistered = engine::RegisterRunState("Trace.Verbose", [] { VerboseFlag() = false; });

bool InEditor() {
    const engine::Engine* e = engine::Engine::CurrentOrNull();
    return e && e->IsEditor();
}

void Write(engine::LogLevel level, const std::string& line) { engine::Debug::Write(level, line); }

// UTF-8 to code points, with U+FFFD for every maximal invalid subpart.
std::u32string DecodeUtf8(const std::string& bytes) {
    std::u32string out;
    out.reserve(bytes.size());
    size_t i = 0;
    const size_t n = bytes.size();
    auto byte = [&](size_t k) { return static_cast<unsigned char>(bytes[k]); };
    while (i < n) {
        const unsigned char b0 = byte(i);
        if (b0 < 0x80) {
            out += char32_t(b0);
            ++i;
            continue;
        }
        int need;
        char32_t cp;
        unsigned char lo = 0x80, hi = 0xBF;
        if (b0 >= 0xC2 && b0 <= 0xDF) {
            need = 1;
            cp = b0 & 0x1F;
        } else if (b0 >= 0xE0 && b0 <= 0xEF) {
            need = 2;
            cp = b0 & 0x0F;
            if (b0 == 0xE0) lo = 0xA0;
            if (b0 == 0xED) hi = 0x9F;
        } else if (b0 >= 0xF0 && b0 <= 0xF4) {
            need = 3;
            cp = b0 & 0x07;
            if (b0 == 0xF0) lo = 0x90;
            if (b0 == 0xF4) hi = 0x8F;
        } else {
            out += U'\uFFFD';
            ++i;
            continue;
        }
        size_t j = i + 1;
        bool ok = true;
        for (int k = 0; k < need; ++k, ++j) {
            const unsigned char lower = k == 0 ? lo : 0x80, upper = k == 0 ? hi : 0xBF;
            if (j >= n || byte(j) < lower || byte(j) > upper) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (byte(j) & 0x3F);
        }
        if (ok) {
            out += cp;
            i = j;
        } else {
            out += U'\uFFFD';
            i = j;  // the valid prefix of a broken sequence is one replacement
        }
    }
    return out;
}

std::string EncodeUtf8(const std::u32string& text) {
    std::string out;
    for (char32_t c : text) {
        if (c < 0x80)
            out += char(c);
        else if (c < 0x800) {
            out += char(0xC0 | (c >> 6));
            out += char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += char(0xE0 | (c >> 12));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        } else {
            out += char(0xF0 | (c >> 18));
            out += char(0x80 | ((c >> 12) & 0x3F));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        }
    }
    return out;
}

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

}  // namespace

bool Trace::Verbose() { return VerboseFlag(); }
void Trace::SetVerbose(bool verbose) { VerboseFlag() = verbose; }

std::string Trace::ColorIt(const std::optional<std::string>& text) {
    const std::string body = text.value_or("");
    if (InEditor())
        return "<color=#4B88CF>\u205E</color><color=#A6AE3A>\u205E</color><color=#FFA300>\u205E</color>"
               "<color=#F46C30>\u205E</color><color=#E34444>\u205E</color> " +
               body;
    return "\u205E\u205E\u205E " + body;
}

void Trace::Log(const std::optional<std::string>& info, bool force) {
    if (Verbose() || force) Write(engine::LogLevel::Info, ColorIt(info));
}
void Trace::LogWarning(const std::optional<std::string>& info, bool force) {
    if (Verbose() || force) Write(engine::LogLevel::Warning, ColorIt(info));
}
void Trace::LogError(const std::optional<std::string>& info, bool force) {
    if (Verbose() || force) Write(engine::LogLevel::Error, ColorIt(info));
}

std::optional<std::string> Coder::EncodeBase64(const std::optional<std::string>& value) {
    if (!value) return std::nullopt;
    const std::string& in = *value;
    std::string out;
    out.reserve((in.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 2 < in.size(); i += 3) {
        const uint32_t v = (uint32_t(uint8_t(in[i])) << 16) | (uint32_t(uint8_t(in[i + 1])) << 8) | uint8_t(in[i + 2]);
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += kAlphabet[v & 63];
    }
    if (i < in.size()) {
        uint32_t v = uint32_t(uint8_t(in[i])) << 16;
        const bool two = i + 1 < in.size();
        if (two) v |= uint32_t(uint8_t(in[i + 1])) << 8;
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += two ? kAlphabet[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

std::optional<std::string> Coder::DecodeBase64(const std::optional<std::string>& value) {
    if (!value) return std::nullopt;
    std::array<int, 256> table;
    table.fill(-1);
    for (int k = 0; k < 64; ++k) table[uint8_t(kAlphabet[k])] = k;
    // White space between groups is tolerated, as senders often wrap long texts.
    std::string clean;
    for (char c : *value)
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') clean += c;
    if (clean.size() % 4 != 0)
        throw FormatError("The input is not a valid Base64 text: its length is not a multiple of 4");
    size_t pad = 0;
    while (pad < clean.size() && pad < 2 && clean[clean.size() - 1 - pad] == '=') ++pad;
    std::string bytes;
    bytes.reserve(clean.size() / 4 * 3);
    for (size_t i = 0; i < clean.size(); i += 4) {
        uint32_t v = 0;
        for (size_t k = 0; k < 4; ++k) {
            const char c = clean[i + k];
            const bool inPadding = i + k >= clean.size() - pad;
            int d;
            if (inPadding) {
                if (c != '=') throw FormatError("The input is not a valid Base64 text");
                d = 0;
            } else {
                d = table[uint8_t(c)];
                if (d < 0)
                    throw FormatError(
                        "The input is not a valid Base64 text: it holds a character outside the alphabet");
            }
            v = (v << 6) | uint32_t(d);
        }
        bytes += char((v >> 16) & 0xFF);
        if (i + 4 < clean.size() || pad < 2) bytes += char((v >> 8) & 0xFF);
        if (i + 4 < clean.size() || pad < 1) bytes += char(v & 0xFF);
    }
    return EncodeUtf8(DecodeUtf8(bytes));
}

bool Validator::IsUuid(const std::optional<std::string>& uuid) {
    if (!uuid) return false;
    // The pattern
    // ^(\{{0,1}([0-9a-fA-F]){8}-([0-9a-fA-F]){4}-([0-9a-fA-F]){4}-([0-9a-fA-F]){4}-([0-9a-fA-F]){12}\}{0,1})$ read by
    // hand: it is fixed-length, and a regex engine (with the wide-character locale it needs) is most of the weight of a
    // web page's download for this one check. The end anchor also matches just before one final line feed; a byte
    // outside ASCII is never a hex digit.
    std::string_view text = *uuid;
    if (!text.empty() && text.back() == '\n') text.remove_suffix(1);
    if (!text.empty() && text.front() == '{') text.remove_prefix(1);
    if (!text.empty() && text.back() == '}') text.remove_suffix(1);
    constexpr std::string_view shape = "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx";
    if (text.size() != shape.size()) return false;
    for (size_t i = 0; i < shape.size(); ++i) {
        const char c = text[i];
        const bool hex = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
        if (shape[i] == '-' ? c != '-' : !hex) return false;
    }
    return true;
}

bool Validator::IsEmail(const std::optional<std::string>& email) {
    if (!email) return false;
    // The pattern, unanchored and case-sensitive (its dots are "any character but a line feed"):
    //   [a-z0-9!#$%&'*+/=?^_`{|}~-]+(?:.[a-z0-9!#$%&'*+/=?^_`{|}~-]+)*@(?:[a-z0-9](?:[a-z0-9-]*[a-z0-9])?.)+
    //   [a-z0-9](?:[a-z0-9-]*[a-z0-9])?
    // A backtracking regex engine takes exponential time on a long run of letters without an at
    // sign and overflows its stack on long texts, so the pattern runs as a hand-built automaton:
    // one pass, every state followed at once, a new attempt starting at every character.
    auto local = [](char32_t c) {
        return (c >= U'a' && c <= U'z') || (c >= U'0' && c <= U'9') ||
               (c < 0x80 && std::char_traits<char>::find("!#$%&'*+/=?^_`{|}~-", 19, char(c)) != nullptr);
    };
    auto alnum = [](char32_t c) { return (c >= U'a' && c <= U'z') || (c >= U'0' && c <= U'9'); };
    enum : unsigned {
        InLocal = 1,        // inside a run of local characters
        AfterLocalDot = 2,  // just after the dot between two runs
        DomainStart = 4,    // just after the at sign: a label must begin
        LabelFirst = 8,     // after a label's first character
        LabelInner = 16,    // inside a label's [a-z0-9-]* part, which must end in [a-z0-9]
        LabelEnd = 32,      // a label whose inner part ended in [a-z0-9]
        AfterLabel = 64,    // after a label and its dot: another label or the last one begins
    };
    unsigned states = 0;
    for (const char32_t c : DecodeUtf8(*email)) {
        const bool any = c != U'\n';
        unsigned next = 0;
        if (local(c)) next |= InLocal;  // a new attempt may start here
        if (states & InLocal) {
            if (local(c)) next |= InLocal;
            if (any) next |= AfterLocalDot;
            if (c == U'@') next |= DomainStart;
        }
        if ((states & AfterLocalDot) && local(c)) next |= InLocal;
        if ((states & DomainStart) && alnum(c)) next |= LabelFirst;
        if (states & (LabelFirst | LabelInner)) {
            if (alnum(c)) next |= LabelInner | LabelEnd;
            if (c == U'-') next |= LabelInner;
        }
        if ((states & (LabelFirst | LabelEnd)) && any) next |= AfterLabel;
        if (states & AfterLabel) {
            if (alnum(c)) return true;  // the last label's first character completes a match
        }
        states = next;
    }
    return false;
}

}  // namespace Halvorn::Tools
