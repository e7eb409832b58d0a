#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace Gateway {

// Random, hashed and encoded values, all from libsodium. Call InitSecrets() once before any other.
void InitSecrets();

// A fresh bearer value (a token or a switch-user token): 32 random bytes as 64 hex digits.
std::string RandomToken();
// A session ticket: a random 32-bit value, never 0, the value a client holds before it has one.
std::int32_t RandomTicket();
// A random version-4 UUID in its lower-case hyphenated form.
std::string RandomUuid();

// What the database keeps of a bearer value, so that a copied file hands out no live tokens.
using TokenDigest = std::array<unsigned char, 32>;
TokenDigest DigestOf(const std::string& token);

// Argon2id in libsodium's self-describing text form (algorithm, costs, salt and hash).
std::string HashPassword(const std::string& password);
bool PasswordMatches(const std::string& hash, const std::string& password);
// Spends the time of one PasswordMatches against a hash no password matches, so that a login for an
// unknown user costs what a wrong password costs and tells nobody which names exist.
void PasswordMatchesNone(const std::string& password);
// How many password checks this process has run (both kinds above): the log of work a test reads.
std::uint64_t PasswordChecks();

std::string Base64(const std::string& bytes);

// The form a UUID is kept and looked up in: without braces, lower case; none when it is no UUID.
std::optional<std::string> CanonicalUuid(const std::string& text);

}  // namespace Gateway
