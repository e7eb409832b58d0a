#pragma once
#include "engine/stores.h"

#include <filesystem>
#include <map>
#include <string>

namespace platform {

// Secrets in a file of their own, encrypted (libsodium's secretbox) with a key kept in a second
// file beside it; both readable by the user only. This is the store for a desktop with no Secret
// Service. It is weaker than a keyring: whoever can read the user's files has the key too. It
// keeps a secret away from a glance at the folder, from backups of the preferences alone and from
// other users, nothing more.
class EncryptedFileStore final : public engine::SecureStore {
public:
    explicit EncryptedFileStore(std::filesystem::path folder);

    void Store(std::string_view key, std::string_view secret) override;
    std::optional<std::string> Lookup(std::string_view key) override;
    void Remove(std::string_view key) override;

    static constexpr const char* kSecretsFileName = "secrets.bin";
    static constexpr const char* kKeyFileName = "secrets.key";

private:
    using Secrets = std::map<std::string, std::string, std::less<>>;
    // The secrets now in the file. A file that cannot be opened with the key is set aside with an
    // error line and reads as empty. `key` is the key to write with, made when there was none.
    Secrets ReadAll(std::string& key);
    void WriteAll(const Secrets& secrets, const std::string& key);

    std::filesystem::path folder_;
};

}  // namespace platform
