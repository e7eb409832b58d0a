#include "platform/web/web_stores.h"

#include "engine/json_guard.h"
#include "engine/log.h"
#include "platform/flavour.h"

#include <emscripten.h>

#include <cstdlib>
#include <memory>

// clang-format off
// Every key under the prefix with its value, as one JSON object text (malloc'ed; the caller
// frees it); null when the browser gives no localStorage.
EM_JS(char*, dejiny_storage_read_all, (const char* prefix), {
    let storage;
    try { storage = window.localStorage; } catch (e) { return 0; }
    if (!storage) return 0;
    const p = UTF8ToString(prefix);
    const values = {};
    for (let i = 0; i < storage.length; ++i) {
        const k = storage.key(i);
        if (k !== null && k.startsWith(p)) values[k.substring(p.length)] = storage.getItem(k);
    }
    const text = JSON.stringify(values);
    const size = lengthBytesUTF8(text) + 1;
    const out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
});
// Writes a JSON object of values and removes a JSON list of keys; the browser's reason on failure
// (malloc'ed), null on success.
EM_JS(char*, dejiny_storage_write, (const char* prefix, const char* valuesJson, const char* deletedJson), {
    try {
        const storage = window.localStorage;
        const p = UTF8ToString(prefix);
        const values = JSON.parse(UTF8ToString(valuesJson));
        for (const k of Object.keys(values)) storage.setItem(p + k, values[k]);
        for (const k of JSON.parse(UTF8ToString(deletedJson))) storage.removeItem(p + k);
        return 0;
    } catch (e) {
        const text = String(e && e.name ? e.name : e);
        const size = lengthBytesUTF8(text) + 1;
        const out = _malloc(size);
        stringToUTF8(text, out, size);
        return out;
    }
});
// clang-format on

#include <nlohmann/json.hpp>

namespace platform {
namespace {

std::string TakeText(char* text) {
    std::string value = text ? std::string(text) : std::string();
    std::free(text);
    return value;
}

}  // namespace

void LocalStoragePreferences::LoadOnce() {
    if (loaded_) return;
    loaded_ = true;
    char* all = dejiny_storage_read_all(kPrefix);
    if (!all) {
        engine::Debug::LogWarning(
            "Preferences: this browser gives no localStorage; preferences last for this run only.");
        return;
    }
    // Read as any text from outside is: what a page's storage holds can have been changed by hand.
    const std::optional<nlohmann::ordered_json> values = engine::ParseJson(TakeText(all));
    if (!values || !values->is_object()) return;
    for (const auto& [key, value] : values->items())
        if (value.is_string()) values_.emplace(key, value.get<std::string>());
}

std::optional<std::string> LocalStoragePreferences::Get(std::string_view key) {
    LoadOnce();
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

void LocalStoragePreferences::Set(std::string_view key, std::string_view value) {
    LoadOnce();
    values_.insert_or_assign(std::string(key), std::string(value));
    if (auto it = deleted_.find(key); it != deleted_.end()) deleted_.erase(it);
}

void LocalStoragePreferences::Delete(std::string_view key) {
    LoadOnce();
    if (auto it = values_.find(key); it != values_.end()) values_.erase(it);
    deleted_.emplace(key);
}

bool LocalStoragePreferences::HasKey(std::string_view key) {
    LoadOnce();
    return values_.find(key) != values_.end();
}

void LocalStoragePreferences::Save() {
    LoadOnce();
    nlohmann::ordered_json values = nlohmann::ordered_json::object();
    for (const auto& [key, value] : values_) values[key] = value;
    nlohmann::ordered_json deleted = nlohmann::ordered_json::array();
    for (const std::string& key : deleted_) deleted.push_back(key);
    // Keys and values are the program's own texts; one that is not UTF-8 cannot be stored.
    std::string valuesText, deletedText;
    try {
        valuesText = values.dump();
        deletedText = deleted.dump();
    } catch (const nlohmann::ordered_json::exception&) {
        throw engine::StoreError("Preferences: a value is not UTF-8 text and cannot be kept in localStorage");
    }
    if (char* failure = dejiny_storage_write(kPrefix, valuesText.c_str(), deletedText.c_str()))
        throw engine::StoreError("Preferences: the browser's localStorage refused the values (" + TakeText(failure) +
                                 ")");
    deleted_.clear();
}

void InstallStores() {
    engine::Preferences::Install(std::make_unique<LocalStoragePreferences>());
    engine::SecureStore::Install(std::make_unique<engine::MemorySecureStore>());
    engine::Debug::Log("Secure store: a web page has no keyring; the secrets are kept in memory for this run only.");
}

}  // namespace platform
