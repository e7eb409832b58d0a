#pragma once
// What the store tests share: the two secure stores the desktop can serve from, made in a test's
// own folder, a way to tell whether this run has the throw-away keyring, and small file helpers.
#include "engine/log.h"
#include "engine/stores.h"
#include "platform/desktop/encrypted_file_store.h"
#include "platform/desktop/secret_service_store.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace store_tests {

enum class SecureKind { EncryptedFile, Keyring };

inline std::string KindName(const ::testing::TestParamInfo<SecureKind>& info) {
    return info.param == SecureKind::Keyring ? "Keyring" : "EncryptedFile";
}

// The keyring cases run under tests/stores/with_keyring.sh, which starts a private session bus
// with a real gnome-keyring and says so in this variable. Anywhere else they are skipped, so that
// a developer's run never writes into the keyring of their own desktop.
inline bool KeyringRun() {
    const char* flag = std::getenv("DEJINY_KEYRING_TESTS");
    return flag && std::string(flag) == "1";
}

// Sets an environment variable for one test and puts the old value back afterwards.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_)
            ::setenv(name_.c_str(), old_->c_str(), 1);
        else
            ::unsetenv(name_.c_str());
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string name_;
    std::optional<std::string> old_;
};

inline std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void WriteText(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

inline unsigned Mode(const std::filesystem::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return 0;
    return info.st_mode & 07777;
}

inline std::vector<std::string> FileNames(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// A secure store of the given kind. The keyring one is emptied of the entries the tests use,
// since the throw-away keyring lasts for the whole run of the keyring cases.
class SecureStoreTest : public ::testing::TestWithParam<SecureKind> {
protected:
    void SetUp() override {
        if (GetParam() == SecureKind::Keyring) {
            if (!KeyringRun()) GTEST_SKIP() << "runs in keyring_store_tests, under its own session bus";
            std::string reason;
            ASSERT_TRUE(platform::SecretServiceStore::Answers(reason)) << reason;
            store = std::make_unique<platform::SecretServiceStore>();
            for (const char* key : {"Password", "UserSwitchToken", "Other"}) store->Remove(key);
        } else {
            store = std::make_unique<platform::EncryptedFileStore>(folder());
        }
    }
    // No secret a test used may appear in any line it logged.
    void TearDown() override {
        for (const engine::LogEntry& entry : log.Entries())
            for (const std::string& secret : secrets)
                EXPECT_EQ(entry.text.find(secret), std::string::npos) << entry.text;
    }
    std::filesystem::path folder() const { return dir / "config" / "dejiny"; }
    // Remembers a secret so that TearDown can look for it in the log.
    std::string Secret(std::string secret) {
        secrets.push_back(secret);
        return secret;
    }

    testing_support::TempDir dir;
    engine::CaptureSink log;
    std::unique_ptr<engine::SecureStore> store;
    std::vector<std::string> secrets;
};

}  // namespace store_tests
