#include "platform/desktop/device_stores.h"

#include "engine/log.h"
#include "platform/desktop/encrypted_file_store.h"
#include "platform/desktop/file_preferences.h"
#include "platform/desktop/private_files.h"
#include "platform/desktop/secret_service_store.h"
#include "platform/flavour.h"

#include <string>

namespace platform {

DesktopSecureStore::DesktopSecureStore(std::filesystem::path folder) : folder_(std::move(folder)) {}
DesktopSecureStore::~DesktopSecureStore() = default;

engine::SecureStore& DesktopSecureStore::Chosen() {
    if (chosen_) return *chosen_;
    std::string reason;
    if (SecretServiceStore::Answers(reason)) {
        chosen_ = std::make_unique<SecretServiceStore>();
        serving_ = Serving::SecretService;
        engine::Debug::Log("Secure store: the desktop's Secret Service keeps the secrets.");
    } else {
        chosen_ = std::make_unique<EncryptedFileStore>(folder_);
        serving_ = Serving::EncryptedFile;
        engine::Debug::LogWarning("Secure store: no Secret Service answers (" + reason +
                                  "); the secrets are kept in an encrypted file in " + folder_.string() +
                                  ", which is weaker than a keyring.");
    }
    return *chosen_;
}

void DesktopSecureStore::Store(std::string_view key, std::string_view secret) { Chosen().Store(key, secret); }

std::optional<std::string> DesktopSecureStore::Lookup(std::string_view key) { return Chosen().Lookup(key); }

void DesktopSecureStore::Remove(std::string_view key) { Chosen().Remove(key); }

void InstallStores() {
    const std::optional<std::filesystem::path> folder = ConfigFolder();
    if (!folder) {
        engine::Debug::LogWarning(
            "Preferences: no home folder is known; preferences and credentials last for this run only.");
        return;
    }
    engine::Preferences::Install(std::make_unique<FilePreferences>(*folder));
    engine::SecureStore::Install(std::make_unique<DesktopSecureStore>(*folder));
}

}  // namespace platform
