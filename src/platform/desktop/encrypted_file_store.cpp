#include "platform/desktop/encrypted_file_store.h"

#include "engine/log.h"
#include "platform/desktop/private_files.h"

#include <sodium.h>

#include <nlohmann/json.hpp>

#include <optional>
#include <string_view>

namespace platform {

namespace {
constexpr std::string_view kMagic = "dejiny-secrets-1\n";

void StartSodium() {
    if (sodium_init() < 0) throw engine::StoreError("Secure store: libsodium cannot start");
}

// Plain copies of secrets do not linger in freed memory.
class WipedText {
public:
    WipedText() = default;
    ~WipedText() {
        if (!text.empty()) sodium_memzero(text.data(), text.size());
    }
    WipedText(const WipedText&) = delete;
    WipedText& operator=(const WipedText&) = delete;
    std::string text;
};

void Wipe(std::map<std::string, std::string, std::less<>>& secrets) {
    for (auto& entry : secrets)
        if (!entry.second.empty()) sodium_memzero(entry.second.data(), entry.second.size());
}
}  // namespace

EncryptedFileStore::EncryptedFileStore(std::filesystem::path folder) : folder_(std::move(folder)) {}

EncryptedFileStore::Secrets EncryptedFileStore::ReadAll(std::string& key) {
    StartSodium();
    const std::filesystem::path secretsPath = folder_ / kSecretsFileName;
    const std::filesystem::path keyPath = folder_ / kKeyFileName;
    std::optional<std::string> storedKey = ReadPrivateFileIfPresent(keyPath);
    std::optional<std::string> box = ReadFileIfPresent(secretsPath);

    std::string fault;
    if (storedKey && storedKey->size() != crypto_secretbox_KEYBYTES) {
        fault = "its key file " + keyPath.string() + " is damaged";
        const std::filesystem::path aside = SetAsideDamaged(keyPath);
        engine::Debug::LogError("Secure store: the key file " + keyPath.string() + " is damaged; it is kept as " +
                                aside.string() + ".");
        storedKey.reset();
    }
    if (storedKey) {
        key = std::move(*storedKey);
    } else {
        key.assign(crypto_secretbox_KEYBYTES, '\0');
        crypto_secretbox_keygen(reinterpret_cast<unsigned char*>(key.data()));
        if (box && fault.empty()) fault = "its key file " + keyPath.string() + " is missing";
    }
    if (!box) return {};

    Secrets secrets;
    if (fault.empty()) {
        const size_t header = kMagic.size() + crypto_secretbox_NONCEBYTES;
        if (box->size() < header + crypto_secretbox_MACBYTES ||
            std::string_view(*box).substr(0, kMagic.size()) != kMagic) {
            fault = "it is not a secrets file of this program";
        } else {
            const auto* nonce = reinterpret_cast<const unsigned char*>(box->data() + kMagic.size());
            const auto* sealed = reinterpret_cast<const unsigned char*>(box->data() + header);
            const size_t sealedSize = box->size() - header;
            WipedText plain;
            plain.text.assign(sealedSize - crypto_secretbox_MACBYTES, '\0');
            if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(plain.text.data()), sealed, sealedSize,
                                           nonce, reinterpret_cast<const unsigned char*>(key.data())) != 0) {
                fault = "it does not open with its key";
            } else {
                try {
                    const nlohmann::ordered_json parsed = nlohmann::ordered_json::parse(plain.text);
                    if (!parsed.is_object()) fault = "its contents are damaged";
                    for (const auto& [name, value] : parsed.items()) secrets.emplace(name, value.get<std::string>());
                } catch (const nlohmann::ordered_json::exception&) {
                    // The parser's messages quote what they read: they are not repeated here.
                    Wipe(secrets);
                    secrets.clear();
                    fault = "its contents are damaged";
                }
            }
        }
    }
    if (fault.empty()) return secrets;
    Wipe(secrets);
    const std::filesystem::path aside = SetAsideDamaged(secretsPath);
    engine::Debug::LogError("Secure store: " + secretsPath.string() + " cannot be opened, " + fault +
                            "; it is kept as " + aside.string() + " and the stored secrets start empty.");
    return {};
}

void EncryptedFileStore::WriteAll(const Secrets& secrets, const std::string& key) {
    MakePrivateFolder(folder_);
    const std::filesystem::path keyPath = folder_ / kKeyFileName;
    // The key goes first: a secrets file must never exist without the key that opens it.
    const std::optional<std::string> storedKey = ReadFileIfPresent(keyPath);
    if (storedKey != key) WriteFileAtomically(keyPath, key);

    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    for (const auto& [name, secret] : secrets) object[name] = secret;
    WipedText plain;
    try {
        plain.text = object.dump();
    } catch (const nlohmann::ordered_json::type_error&) {
        throw engine::StoreError("Secure store: a secret or its name is not UTF-8 text, nothing was stored");
    }
    std::string box(kMagic);
    box.resize(kMagic.size() + crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + plain.text.size());
    auto* nonce = reinterpret_cast<unsigned char*>(box.data() + kMagic.size());
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES,
                          reinterpret_cast<const unsigned char*>(plain.text.data()), plain.text.size(), nonce,
                          reinterpret_cast<const unsigned char*>(key.data()));
    WriteFileAtomically(folder_ / kSecretsFileName, box);
}

void EncryptedFileStore::Store(std::string_view key, std::string_view secret) {
    // Read, changed and written again by one copy of the program at a time, so that two copies
    // neither lose each other's secrets nor each make a key of their own.
    MakePrivateFolder(folder_);
    const FileLock lock(folder_);
    WipedText boxKey;
    Secrets secrets = ReadAll(boxKey.text);
    secrets.insert_or_assign(std::string(key), std::string(secret));
    try {
        WriteAll(secrets, boxKey.text);
    } catch (...) {
        Wipe(secrets);
        throw;
    }
    Wipe(secrets);
}

std::optional<std::string> EncryptedFileStore::Lookup(std::string_view key) {
    WipedText boxKey;
    Secrets secrets = ReadAll(boxKey.text);
    std::optional<std::string> found;
    if (auto at = secrets.find(key); at != secrets.end()) found = at->second;
    Wipe(secrets);
    return found;
}

void EncryptedFileStore::Remove(std::string_view key) {
    // Without the folder there is nothing to remove, and nothing is made for it.
    std::optional<FileLock> lock;
    if (std::filesystem::is_directory(folder_)) lock.emplace(folder_);
    WipedText boxKey;
    Secrets secrets = ReadAll(boxKey.text);
    auto at = secrets.find(key);
    if (at == secrets.end()) {
        Wipe(secrets);
        return;
    }
    if (!at->second.empty()) sodium_memzero(at->second.data(), at->second.size());
    secrets.erase(at);
    try {
        WriteAll(secrets, boxKey.text);
    } catch (...) {
        Wipe(secrets);
        throw;
    }
    Wipe(secrets);
}

}  // namespace platform
