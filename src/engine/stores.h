#pragma once
// What the program keeps on the device between runs: a preferences store of text values by key,
// and a secure store for secrets (passwords, tokens). The platform installs the real ones; until
// it does, both keep their values in memory for the run only, so a headless run or a test never
// writes into the user's configuration by accident.
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

// A store could not read or write what it was asked to. The message names the store and the
// cause, never a value or a secret.
class StoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Text values by key. Set and Delete change what Get answers at once; Save makes the current
// values last beyond the run. Failures throw StoreError.
class Preferences {
public:
    virtual ~Preferences() = default;
    // The value under the key; nothing when the key is absent.
    virtual std::optional<std::string> Get(std::string_view key) = 0;
    virtual void Set(std::string_view key, std::string_view value) = 0;
    // Nothing happens when the key is absent.
    virtual void Delete(std::string_view key) = 0;
    virtual bool HasKey(std::string_view key) = 0;
    virtual void Save() = 0;

    // The value under the key, or the fallback when it is absent.
    std::string GetString(std::string_view key, std::string_view fallback = {});

    // The store the program uses. Installing nothing (a null pointer) goes back to one in memory.
    static Preferences& Current();
    static void Install(std::unique_ptr<Preferences> store);
};

// Secrets by key. Store replaces an earlier secret under the same key; Lookup gives nothing when
// there is none; Remove of an absent key is no fault. Failures throw StoreError.
class SecureStore {
public:
    virtual ~SecureStore() = default;
    virtual void Store(std::string_view key, std::string_view secret) = 0;
    virtual std::optional<std::string> Lookup(std::string_view key) = 0;
    virtual void Remove(std::string_view key) = 0;

    static SecureStore& Current();
    static void Install(std::unique_ptr<SecureStore> store);
};

class MemoryPreferences final : public Preferences {
public:
    MemoryPreferences();
    ~MemoryPreferences() override;
    std::optional<std::string> Get(std::string_view key) override;
    void Set(std::string_view key, std::string_view value) override;
    void Delete(std::string_view key) override;
    bool HasKey(std::string_view key) override;
    void Save() override {}

private:
    struct Values;
    std::unique_ptr<Values> values_;
};

class MemorySecureStore final : public SecureStore {
public:
    MemorySecureStore();
    ~MemorySecureStore() override;
    void Store(std::string_view key, std::string_view secret) override;
    std::optional<std::string> Lookup(std::string_view key) override;
    void Remove(std::string_view key) override;

private:
    struct Values;
    std::unique_ptr<Values> values_;
};

}  // namespace engine
