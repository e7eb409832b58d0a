#include "halvorn/network/data/credentials.h"

#include "halvorn/tools/secret_mask.h"

namespace Halvorn::Network::Data {

Credentials::Credentials(std::string user, std::string password)
    : user(std::move(user)), password(std::move(password)) {}

bool Credentials::Validate() const { return user && !user->empty() && password && !password->empty(); }

std::string Credentials::ToString() const {
    std::string line = "Credentials user: ";
    // A user name typed with a line break must not start a line of its own in the log.
    line += Tools::OneLine(user.value_or(std::string()));
    line += ", password: ";
    line += kPasswordMask;
    return line;
}

}  // namespace Halvorn::Network::Data
