#include "halvorn/data/local_storage.h"

#include "engine/stores.h"

namespace Halvorn::Data {

using Network::Data::Credentials;

void LocalStorage::SaveCredentials(const Credentials& credentials) {
    engine::Preferences& preferences = engine::Preferences::Current();
    preferences.Set(kUserKey, credentials.user.value_or(std::string()));
    engine::SecureStore::Current().Store(kPasswordKey, credentials.password.value_or(std::string()));
    // No plain copy may stay behind, whatever an older version wrote.
    preferences.Set(kPlainPasswordKey, "");
    preferences.Save();
}

std::shared_ptr<Credentials> LocalStorage::LoadCredentials() {
    auto credentials = std::make_shared<Credentials>();
    engine::Preferences& preferences = engine::Preferences::Current();
    engine::SecureStore& secure = engine::SecureStore::Current();
    credentials->user = preferences.GetString(kUserKey);
    if (std::optional<std::string> password = secure.Lookup(kPasswordKey)) {
        credentials->password = std::move(*password);
        return credentials;
    }
    std::string plain = preferences.GetString(kPlainPasswordKey);
    if (!plain.empty()) {
        // Taken over once: into the secure store first, so that a failure there loses nothing.
        secure.Store(kPasswordKey, plain);
        preferences.Set(kPlainPasswordKey, "");
        preferences.Save();
    }
    credentials->password = std::move(plain);
    return credentials;
}

void LocalStorage::ResetCredentials() {
    engine::Preferences& preferences = engine::Preferences::Current();
    preferences.Set(kUserKey, "");
    preferences.Set(kPlainPasswordKey, "");
    engine::SecureStore::Current().Remove(kPasswordKey);
    preferences.Save();
}

}  // namespace Halvorn::Data
