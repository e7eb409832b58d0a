#pragma once
#include "engine/stores.h"

#include <string>

namespace platform {

// Secrets in the desktop's keyring through the Secret Service (libsecret), each an item with the
// attributes application "dejiny" and key NAME, in the default collection.
class SecretServiceStore final : public engine::SecureStore {
public:
    // Whether a Secret Service answers on the session bus; when none does, `reason` says why.
    static bool Answers(std::string& reason);

    void Store(std::string_view key, std::string_view secret) override;
    std::optional<std::string> Lookup(std::string_view key) override;
    void Remove(std::string_view key) override;

    static constexpr const char* kApplication = "dejiny";
};

}  // namespace platform
