// Base64 and the two validators, each against a plain reference written here.
#include "engine/text/utf8.h"
#include "halvorn/tools/trace.h"

#include <regex.h>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include <algorithm>
#include <string>

namespace {
using Halvorn::Tools::Coder;
using Halvorn::Tools::Validator;

bool Hex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// 8-4-4-4-12 hexadecimal digits, each brace optional by itself, and one final line feed allowed.
bool ReferenceUuid(std::string s) {
    if (!s.empty() && s.back() == '\n') s.pop_back();
    if (!s.empty() && s.front() == '{') s.erase(0, 1);
    if (!s.empty() && s.back() == '}') s.pop_back();
    if (s.size() != 36) return false;
    for (size_t i = 0; i < s.size(); ++i) {
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? s[i] != '-' : !Hex(s[i])) return false;
    }
    return true;
}

// A broken property names itself before the fuzzer stops on it.
void Check(bool condition, const char* property) {
    if (condition) return;
    std::fprintf(stderr, "property broken: %s\n", property);
    std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    // Encoding then decoding gives UTF-8 text back unchanged. Other bytes come back as valid
    // UTF-8 with replacement characters, which then survives another round unchanged.
    const auto encoded = Coder::EncodeBase64(text);
    Check(encoded && encoded->size() == (size + 2) / 3 * 4, "the length of an encoding");
    const auto decoded = Coder::DecodeBase64(encoded);
    const bool utf8 = engine::EncodeUtf8(engine::DecodeUtf8(text)) == text;
    if (utf8) {
        Check(decoded == text, "decoding an encoding");
    } else {
        Check(decoded && engine::EncodeUtf8(engine::DecodeUtf8(*decoded)) == *decoded, "decoding gives UTF-8");
        Check(Coder::DecodeBase64(Coder::EncodeBase64(decoded)) == decoded, "a second round changes nothing");
    }
    // Decoding anything either fails with a format error or gives a text.
    try {
        (void)Coder::DecodeBase64(text);
    } catch (const Halvorn::Tools::FormatError&) {
    }
    Check(Validator::IsUuid(text) == ReferenceUuid(text), "the UUID pattern");
    // The e-mail pattern as written, searched by the C library's matcher, which does not
    // backtrack. It works on bytes, so only plain ASCII without NUL compares like for like.
    const bool ascii = std::all_of(text.begin(), text.end(), [](char c) { return c > 0 && c < 0x7F; });
    if (ascii) {
        static regex_t email = [] {
            regex_t compiled;
            Check(
                regcomp(&compiled,
                        "[a-z0-9!#$%&'*+/=?^_`{|}~-]+(.[a-z0-9!#$%&'*+/=?^_`{|}~-]+)*@([a-z0-9]([a-z0-9-]*[a-z0-9])?.)+"
                        "[a-z0-9]([a-z0-9-]*[a-z0-9])?",
                        REG_EXTENDED | REG_NOSUB | REG_NEWLINE) == 0,
                "the reference e-mail pattern compiles");
            return compiled;
        }();
        Check(Validator::IsEmail(text) == (regexec(&email, text.c_str(), 0, nullptr, 0) == 0), "the e-mail pattern");
    } else {
        (void)Validator::IsEmail(text);
    }
    return 0;
}
