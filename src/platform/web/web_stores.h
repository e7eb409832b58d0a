#pragma once
// The web page's stores. Preferences live in the browser's localStorage, each key under the
// prefix "dejiny.", read at the first use; Set and Delete change only the values of the run
// until Save writes them (and removes the deleted ones). The browser has no keyring: the secure
// store keeps secrets in memory for this run only, and nothing secret ever reaches localStorage.
#include "engine/stores.h"

#include <map>
#include <optional>
#include <set>
#include <string>

namespace platform {

class LocalStoragePreferences final : public engine::Preferences {
public:
    std::optional<std::string> Get(std::string_view key) override;
    void Set(std::string_view key, std::string_view value) override;
    void Delete(std::string_view key) override;
    bool HasKey(std::string_view key) override;
    // StoreError when the browser refuses (storage switched off, or full).
    void Save() override;

    static constexpr const char* kPrefix = "dejiny.";

private:
    void LoadOnce();

    bool loaded_ = false;
    std::map<std::string, std::string, std::less<>> values_;
    std::set<std::string, std::less<>> deleted_;
};

}  // namespace platform
