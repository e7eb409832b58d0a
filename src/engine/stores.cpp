/*
 * Keeps one preferences store and one secure store for the whole process, each in its own static
 * slot, and supplies the in-memory versions. Current fills an empty slot on demand, so callers get
 * a store whether or not Install ran. Install and the run-state reset destroy the store held
 * before, so a reference taken from Current must not be kept across either.
 */
#include "engine/stores.h"

#include "engine/run_state.h"

#include <map>

namespace engine {

namespace {
// Built on first use, so static initialisers in other source files can reach the slot in any
// order.
std::unique_ptr<Preferences>& InstalledPreferences() {
    static std::unique_ptr<Preferences> store;
    return store;
}
std::unique_ptr<SecureStore>& InstalledSecureStore() {
    static std::unique_ptr<SecureStore> store;
    return store;
}
// A test that installs a store of its own (a file in its temporary folder) must not hand it to
// the next test, whose folder is another.
const bool kRunStateRegistered = RegisterRunState("Stores", [] {
    InstalledPreferences().reset();
    InstalledSecureStore().reset();
});
}  // namespace

std::string Preferences::GetString(std::string_view key, std::string_view fallback) {
    std::optional<std::string> value = Get(key);
    // A key that holds empty text gives that empty text; the fallback answers for absent keys
    // only.
    return value ? std::move(*value) : std::string(fallback);
}

Preferences& Preferences::Current() {
    // A reference to the slot itself, so the store made below stays for later calls.
    std::unique_ptr<Preferences>& store = InstalledPreferences();
    if (!store) store = std::make_unique<MemoryPreferences>();
    return *store;
}

// Save is not called on the store being replaced.
void Preferences::Install(std::unique_ptr<Preferences> store) { InstalledPreferences() = std::move(store); }

SecureStore& SecureStore::Current() {
    std::unique_ptr<SecureStore>& store = InstalledSecureStore();
    if (!store) store = std::make_unique<MemorySecureStore>();
    return *store;
}

void SecureStore::Install(std::unique_ptr<SecureStore> store) { InstalledSecureStore() = std::move(store); }

// The transparent comparator std::less<> lets find take a string_view without building a string.
struct MemoryPreferences::Values {
    std::map<std::string, std::string, std::less<>> byKey;
};

MemoryPreferences::MemoryPreferences() : values_(std::make_unique<Values>()) {}
// Defaulted here because unique_ptr can delete Values only where the type is complete.
MemoryPreferences::~MemoryPreferences() = default;

std::optional<std::string> MemoryPreferences::Get(std::string_view key) {
    auto found = values_->byKey.find(key);
    if (found == values_->byKey.end()) return std::nullopt;
    // A copy, so a later Set or Delete does not change what the caller holds.
    return found->second;
}

void MemoryPreferences::Set(std::string_view key, std::string_view value) {
    values_->byKey.insert_or_assign(std::string(key), std::string(value));
}

void MemoryPreferences::Delete(std::string_view key) {
    auto found = values_->byKey.find(key);
    // Erasing end() is undefined, hence the test.
    if (found != values_->byKey.end()) values_->byKey.erase(found);
}

bool MemoryPreferences::HasKey(std::string_view key) { return values_->byKey.find(key) != values_->byKey.end(); }

struct MemorySecureStore::Values {
    std::map<std::string, std::string, std::less<>> byKey;
};

MemorySecureStore::MemorySecureStore() : values_(std::make_unique<Values>()) {}
MemorySecureStore::~MemorySecureStore() = default;

void MemorySecureStore::Store(std::string_view key, std::string_view secret) {
    // Unlike emplace, this overwrites a secret already under the key.
    values_->byKey.insert_or_assign(std::string(key), std::string(secret));
}

std::optional<std::string> MemorySecureStore::Lookup(std::string_view key) {
    auto found = values_->byKey.find(key);
    if (found == values_->byKey.end()) return std::nullopt;
    return found->second;
}

void MemorySecureStore::Remove(std::string_view key) {
    auto found = values_->byKey.find(key);
    if (found != values_->byKey.end()) values_->byKey.erase(found);
}

}  // namespace engine
