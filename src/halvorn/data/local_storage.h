#pragma once
#include "halvorn/network/data/credentials.h"

#include <memory>

namespace Halvorn::Data {

// Keeps one user name and password on the device between runs: the name in the preferences
// store, the password in the secure store. It holds no state of its own. The stores' failures
// (engine::StoreError) are not caught here: they reach the caller.
class LocalStorage {
public:
    LocalStorage() = delete;

    static void SaveCredentials(const Network::Data::Credentials& credentials);
    // A new object with the stored pair; absent values read as empty text. A password that an
    // older version left in plain text in the preferences is moved into the secure store here.
    static std::shared_ptr<Network::Data::Credentials> LoadCredentials();
    static void ResetCredentials();

    // Preferences keys.
    static constexpr const char* kUserKey = "user";
    static constexpr const char* kPlainPasswordKey = "password";
    // The secure store's entry for the password; the switch-user token lives beside it under its
    // own name ("UserSwitchToken").
    static constexpr const char* kPasswordKey = "Password";
};

}  // namespace Halvorn::Data
