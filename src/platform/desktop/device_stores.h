#pragma once
#include "engine/stores.h"

#include <filesystem>
#include <memory>

namespace platform {

// The desktop's secure store: the Secret Service when one answers, otherwise the encrypted file
// in the given folder. The choice is made at the first use, once, and said in one log line; after
// it a failing keyring is a failure (no quiet switch to the file, which would split the secrets
// between two places).
class DesktopSecureStore final : public engine::SecureStore {
public:
    explicit DesktopSecureStore(std::filesystem::path folder);
    ~DesktopSecureStore() override;

    void Store(std::string_view key, std::string_view secret) override;
    std::optional<std::string> Lookup(std::string_view key) override;
    void Remove(std::string_view key) override;

    enum class Serving { Undecided, SecretService, EncryptedFile };
    Serving Serves() const { return serving_; }

private:
    engine::SecureStore& Chosen();

    std::filesystem::path folder_;
    Serving serving_ = Serving::Undecided;
    std::unique_ptr<engine::SecureStore> chosen_;
};

}  // namespace platform
