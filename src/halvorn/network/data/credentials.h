#pragma once
#include "halvorn/tools/secret_mask.h"

#include <optional>
#include <string>
#include <string_view>

namespace Halvorn::Network::Data {

// A user name and password for the gateway. Either can be without value, which is not the same
// as empty: credentials that come from a configuration carry a user name and no password.
// Whoever makes one owns it; the session keeps the very object the login was given, so it is
// shared (std::shared_ptr<Credentials>) wherever it outlives the call that made it.
class Credentials {
public:
    Credentials() = default;
    Credentials(std::string user, std::string password);

    // Both the user name and the password are non-empty text.
    bool Validate() const;
    // One line for logs: the user name and a mask that tells nothing about the password.
    std::string ToString() const;

    static constexpr std::string_view kPasswordMask = Tools::kSecretMask;

    std::optional<std::string> user;
    std::optional<std::string> password;
};

}  // namespace Halvorn::Network::Data
