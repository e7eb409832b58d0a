#include "platform/desktop/secret_service_store.h"

#include <libsecret/secret.h>

#include <cstring>

namespace platform {

namespace {
const SecretSchema* Schema() {
    // Named by the program, so that other programs' items with the same attributes never match.
    static const SecretSchema schema = [] {
        SecretSchema made{};
        made.name = "cz.dejiny.Secret";
        made.flags = SECRET_SCHEMA_NONE;
        made.attributes[0] = {"application", SECRET_SCHEMA_ATTRIBUTE_STRING};
        made.attributes[1] = {"key", SECRET_SCHEMA_ATTRIBUTE_STRING};
        return made;
    }();
    return &schema;
}

// Owns a GError and gives its message; the message is libsecret's or D-Bus's, never a secret.
class Error {
public:
    Error() = default;
    ~Error() {
        if (error_) g_error_free(error_);
    }
    Error(const Error&) = delete;
    Error& operator=(const Error&) = delete;
    GError** Out() { return &error_; }
    explicit operator bool() const { return error_ != nullptr; }
    std::string Message() const { return error_ && error_->message ? error_->message : "unknown error"; }

private:
    GError* error_ = nullptr;
};

[[noreturn]] void Fail(std::string_view what, std::string_view key, const Error& error) {
    throw engine::StoreError("Secure store: the Secret Service cannot " + std::string(what) + " \"" + std::string(key) +
                             "\": " + error.Message());
}
}  // namespace

bool SecretServiceStore::Answers(std::string& reason) {
    // Opening a session is a call to the service itself: it fails when there is no session bus,
    // and when nothing on the bus owns (or can be started to own) the Secret Service's name.
    Error error;
    SecretService* service = secret_service_get_sync(SECRET_SERVICE_OPEN_SESSION, nullptr, error.Out());
    if (!service || error) {
        if (service) g_object_unref(service);
        reason = error.Message();
        return false;
    }
    g_object_unref(service);
    return true;
}

void SecretServiceStore::Store(std::string_view key, std::string_view secret) {
    // The service takes the secret as C text: one with a NUL in it would be cut short unseen.
    if (secret.find('\0') != std::string_view::npos)
        throw engine::StoreError("Secure store: a secret with a NUL character cannot be kept in the Secret Service");
    const std::string name(key);
    const std::string text(secret);
    const std::string label = "Dějiny v kartách: " + name;
    Error error;
    const gboolean stored =
        secret_password_store_sync(Schema(), SECRET_COLLECTION_DEFAULT, label.c_str(), text.c_str(), nullptr,
                                   error.Out(), "application", kApplication, "key", name.c_str(), nullptr);
    if (!stored || error) Fail("store", key, error);
}

std::optional<std::string> SecretServiceStore::Lookup(std::string_view key) {
    const std::string name(key);
    Error error;
    gchar* found = secret_password_lookup_sync(Schema(), nullptr, error.Out(), "application", kApplication, "key",
                                               name.c_str(), nullptr);
    if (error) Fail("look up", key, error);
    if (!found) return std::nullopt;
    std::string secret(found);
    secret_password_free(found);
    return secret;
}

void SecretServiceStore::Remove(std::string_view key) {
    const std::string name(key);
    Error error;
    // False with no error only says there was nothing to remove.
    secret_password_clear_sync(Schema(), nullptr, error.Out(), "application", kApplication, "key", name.c_str(),
                               nullptr);
    if (error) Fail("remove", key, error);
}

}  // namespace platform
