#include "gateway/secrets.h"

#include <sodium.h>

#include <atomic>
#include <cctype>
#include <stdexcept>

namespace Gateway {

void InitSecrets() {
    if (sodium_init() < 0) throw std::runtime_error("libsodium cannot start");
}

std::string RandomToken() {
    std::array<unsigned char, 32> bytes{};
    randombytes_buf(bytes.data(), bytes.size());
    std::string hex(bytes.size() * 2 + 1, '\0');
    sodium_bin2hex(hex.data(), hex.size(), bytes.data(), bytes.size());
    hex.pop_back();
    return hex;
}

std::int32_t RandomTicket() {
    std::uint32_t value = 0;
    while (value == 0) value = randombytes_random();
    return static_cast<std::int32_t>(value);
}

std::string RandomUuid() {
    std::array<unsigned char, 16> bytes{};
    randombytes_buf(bytes.data(), bytes.size());
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0Fu) | 0x40u);
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3Fu) | 0x80u);
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string uuid;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) uuid += '-';
        uuid += kDigits[bytes[i] >> 4];
        uuid += kDigits[bytes[i] & 0x0Fu];
    }
    return uuid;
}

TokenDigest DigestOf(const std::string& token) {
    TokenDigest digest{};
    crypto_generichash(digest.data(), digest.size(), reinterpret_cast<const unsigned char*>(token.data()), token.size(),
                       nullptr, 0);
    return digest;
}

std::string HashPassword(const std::string& password) {
    std::array<char, crypto_pwhash_STRBYTES> text{};
    if (crypto_pwhash_str_alg(text.data(), password.data(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                              crypto_pwhash_MEMLIMIT_INTERACTIVE, crypto_pwhash_ALG_ARGON2ID13) != 0) {
        throw std::runtime_error("out of memory while hashing a password");
    }
    return text.data();
}

namespace {
std::atomic<std::uint64_t> passwordChecks{0};
}

bool PasswordMatches(const std::string& hash, const std::string& password) {
    ++passwordChecks;
    return crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}

void PasswordMatchesNone(const std::string& password) {
    // Made once, with the costs every stored hash is made with, from a password nobody is told.
    static const std::string unmatchable = HashPassword(RandomToken());
    (void)PasswordMatches(unmatchable, password);
}

std::uint64_t PasswordChecks() { return passwordChecks.load(); }

std::string Base64(const std::string& bytes) {
    const int variant = sodium_base64_VARIANT_ORIGINAL;
    std::string text(sodium_base64_ENCODED_LEN(bytes.size(), variant), '\0');
    sodium_bin2base64(text.data(), text.size(), reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                      variant);
    text.pop_back();  // the terminating zero that the encoder writes
    return text;
}

std::optional<std::string> CanonicalUuid(const std::string& text) {
    std::string inner = text;
    if (inner.size() == 38 && inner.front() == '{' && inner.back() == '}') inner = inner.substr(1, 36);
    if (inner.size() != 36) return std::nullopt;
    for (std::size_t i = 0; i < inner.size(); ++i) {
        auto c = static_cast<unsigned char>(inner[i]);
        bool hyphenPlace = i == 8 || i == 13 || i == 18 || i == 23;
        if (hyphenPlace ? c != '-' : std::isxdigit(c) == 0) return std::nullopt;
        inner[i] = static_cast<char>(std::tolower(c));
    }
    return inner;
}

}  // namespace Gateway
