#pragma once
// How a secret (a token, a password, the switch-token key, a session ticket) shows in a log line:
// as one fixed mask, whatever its length or characters, so that a line tells whether there was
// one and nothing more.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Halvorn::Tools {

inline constexpr std::string_view kSecretMask = "********";

// The mask for a secret that has a value; "(none)" for no value and "(empty)" for the empty text,
// which tell a developer why a call was refused without giving anything away.
std::string Masked(const std::optional<std::string>& secret);
std::string Masked(std::int32_t secret);

// A JSON object with the value of every key that holds a secret ("token", "sessionTicket",
// "password", "switchUserToken"), at any depth, replaced by the mask. Text that is not a JSON
// object throws std::invalid_argument, whose words never quote the text.
std::string MaskSecretsInJson(std::string_view json);

// Text for the middle of a log line: control characters (a line break typed into a user name)
// become '?', so no value can start a line of its own.
std::string OneLine(std::string_view text);

}  // namespace Halvorn::Tools
