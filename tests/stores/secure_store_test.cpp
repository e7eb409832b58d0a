#include "platform/desktop/device_stores.h"
#include "platform/desktop/private_files.h"
#include "store_fixture.h"

#include <string>
#include <thread>

using store_tests::FileNames;
using store_tests::KeyringRun;
using store_tests::Mode;
using store_tests::ReadText;
using store_tests::ScopedEnv;
using store_tests::SecureKind;
using store_tests::SecureStoreTest;
using store_tests::WriteText;

// What every secure store promises, on the real keyring and on the encrypted file alike.
TEST_P(SecureStoreTest, KeepsReplacesAndRemovesSecretsByKey) {
    EXPECT_EQ(store->Lookup("Password"), std::nullopt);
    store->Remove("Password");  // nothing there: no fault

    const std::string first = Secret("kočka-Žluťoučký 1");
    const std::string second = Secret("pes \"s uvozovkami\"\nna dva řádky");
    const std::string token = Secret("switch-token-0123456789abcdef");
    store->Store("Password", first);
    store->Store("UserSwitchToken", token);
    EXPECT_EQ(store->Lookup("Password"), first);
    EXPECT_EQ(store->Lookup("UserSwitchToken"), token);

    store->Store("Password", second);
    EXPECT_EQ(store->Lookup("Password"), second);
    EXPECT_EQ(store->Lookup("UserSwitchToken"), token) << "another key is not touched";

    store->Remove("Password");
    EXPECT_EQ(store->Lookup("Password"), std::nullopt);
    EXPECT_EQ(store->Lookup("UserSwitchToken"), token);
    store->Remove("UserSwitchToken");
    EXPECT_EQ(store->Lookup("UserSwitchToken"), std::nullopt);
}

TEST_P(SecureStoreTest, AnEmptySecretIsASecretAndNotItsAbsence) {
    store->Store("Password", "");
    EXPECT_EQ(store->Lookup("Password"), std::optional<std::string>(""));
}

TEST_P(SecureStoreTest, WhatIsStoredOutlivesTheObjectThatStoredIt) {
    const std::string secret = Secret("trvalé heslo");
    store->Store("Password", secret);
    store.reset();
    std::unique_ptr<engine::SecureStore> later;
    if (GetParam() == SecureKind::Keyring)
        later = std::make_unique<platform::SecretServiceStore>();
    else
        later = std::make_unique<platform::EncryptedFileStore>(folder());
    EXPECT_EQ(later->Lookup("Password"), secret);
}

INSTANTIATE_TEST_SUITE_P(EncryptedFile, SecureStoreTest, ::testing::Values(SecureKind::EncryptedFile),
                         store_tests::KindName);
INSTANTIATE_TEST_SUITE_P(Keyring, SecureStoreTest, ::testing::Values(SecureKind::Keyring), store_tests::KindName);

namespace {
class EncryptedFileStoreTest : public ::testing::Test {
protected:
    std::filesystem::path folder() const { return dir / "config" / "dejiny"; }
    std::filesystem::path secretsFile() const { return folder() / platform::EncryptedFileStore::kSecretsFileName; }
    std::filesystem::path keyFile() const { return folder() / platform::EncryptedFileStore::kKeyFileName; }

    testing_support::TempDir dir;
    engine::CaptureSink log;
    platform::EncryptedFileStore store{folder()};
};
}  // namespace

TEST_F(EncryptedFileStoreTest, BothFilesAreTheUsersOnlyAndTheSecretIsNotInThemInTheClear) {
    const std::string secret = "heslo-ktere-nesmi-byt-videt";
    store.Store("Password", secret);
    EXPECT_EQ(Mode(folder()), 0700u);
    EXPECT_EQ(Mode(secretsFile()), 0600u);
    EXPECT_EQ(Mode(keyFile()), 0600u);
    EXPECT_EQ(FileNames(folder()), (std::vector<std::string>{"secrets.bin", "secrets.key"}));
    const std::string box = ReadText(secretsFile());
    EXPECT_EQ(box.find(secret), std::string::npos);
    EXPECT_EQ(box.find("Password"), std::string::npos) << "the names of the secrets are sealed too";
    EXPECT_EQ(ReadText(keyFile()).size(), 32u);

    // Sealed afresh each time: the same secret stored again does not give the same file.
    store.Store("Password", secret);
    EXPECT_NE(ReadText(secretsFile()), box);
}

// A key file open to others (copied in from a backup, made by an older build) is closed to them
// as soon as the store uses it; one already closed is left as it is.
TEST_F(EncryptedFileStoreTest, AKeyFileOpenToOthersIsMadeTheUsersOnlyWhenUsed) {
    const struct {
        unsigned before, after;
    } cases[] = {{0644, 0600}, {0640, 0600}, {0604, 0600}, {0666, 0600}, {0400, 0400}};
    store.Store("Password", "tajne");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.before);
        std::filesystem::permissions(keyFile(), std::filesystem::perms(c.before));
        EXPECT_EQ(store.Lookup("Password"), "tajne");
        EXPECT_EQ(Mode(keyFile()), c.after);
        std::filesystem::permissions(keyFile(), std::filesystem::perms(c.before));
        store.Remove("Nothing");  // reads without writing
        EXPECT_EQ(Mode(keyFile()), c.after);
    }
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(EncryptedFileStoreTest, ADamagedFileIsSetAsideAndTheStoreStartsAgainEmpty) {
    struct Case {
        const char* what;
        void (*damage)(const std::filesystem::path& secrets, const std::filesystem::path& key);
        std::vector<std::string> setAside;
    };
    const Case cases[] = {
        {"one byte of the sealed text changed",
         [](const std::filesystem::path& secrets, const std::filesystem::path&) {
             std::string box = ReadText(secrets);
             box.back() = char(box.back() ^ 0x01);
             WriteText(secrets, box);
         },
         {"secrets.bin.bad"}},
        {"cut short",
         [](const std::filesystem::path& secrets, const std::filesystem::path&) { WriteText(secrets, "dejiny"); },
         {"secrets.bin.bad"}},
        {"the key file lost",
         [](const std::filesystem::path&, const std::filesystem::path& key) { std::filesystem::remove(key); },
         {"secrets.bin.bad"}},
        {"another key in the key file",
         [](const std::filesystem::path&, const std::filesystem::path& key) { WriteText(key, std::string(32, 'k')); },
         {"secrets.bin.bad"}},
        {"a key file of the wrong size",
         [](const std::filesystem::path&, const std::filesystem::path& key) { WriteText(key, "short"); },
         {"secrets.bin.bad", "secrets.key.bad"}},
    };
    const std::string secret = "puvodni-heslo";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(folder());
        log.Clear();
        store.Store("Password", secret);
        c.damage(secretsFile(), keyFile());
        const std::string damaged = ReadText(secretsFile());

        EXPECT_EQ(store.Lookup("Password"), std::nullopt);
        ASSERT_EQ(log.Entries().size(), c.setAside.size());
        for (const engine::LogEntry& entry : log.Entries()) {
            EXPECT_EQ(entry.level, engine::LogLevel::Error);
            EXPECT_EQ(entry.text.find(secret), std::string::npos);
        }
        EXPECT_NE(log.Entries().back().text.find("secrets.bin.bad"), std::string::npos) << log.Entries().back().text;
        for (const std::string& name : c.setAside) EXPECT_TRUE(std::filesystem::exists(folder() / name)) << name;
        EXPECT_EQ(ReadText(folder() / "secrets.bin.bad"), damaged) << "the damaged file is kept as it was";

        // The store works again, with a fresh file.
        store.Store("Password", "nove");
        EXPECT_EQ(store.Lookup("Password"), "nove");
    }
}

// Two copies of the program storing at the same moment, the first time either stores anything:
// one key serves both, and every secret of each can be read back.
TEST_F(EncryptedFileStoreTest, CopiesStoringAtOnceShareOneKeyAndLoseNoSecret) {
    constexpr int kSecrets = 8;
    auto copy = [this](const std::string& name) {
        platform::EncryptedFileStore own(folder());
        for (int i = 0; i < kSecrets; ++i) own.Store(name + std::to_string(i), "tajne " + name);
    };
    std::thread a(copy, "a"), b(copy, "b");
    a.join();
    b.join();
    platform::EncryptedFileStore later(folder());
    for (const char* name : {"a", "b"})
        for (int i = 0; i < kSecrets; ++i)
            EXPECT_EQ(later.Lookup(name + std::to_string(i)), "tajne " + std::string(name)) << name << i;
}

TEST_F(EncryptedFileStoreTest, AFolderThatCannotBeReachedIsAFailureOfTheCaller) {
    WriteText(dir / "config", "a file where the folder should be");
    EXPECT_THROW(store.Store("Password", "x"), engine::StoreError);
    EXPECT_THROW(store.Lookup("Password"), engine::StoreError);
    EXPECT_THROW(store.Remove("Password"), engine::StoreError);
}

TEST_F(EncryptedFileStoreTest, ACrashBeforeTheRenameLeavesTheSecretsThatWereThere) {
    store.Store("Password", "stare");
    const std::string before = ReadText(secretsFile());
    platform::SetBeforeRenameHook([](const std::filesystem::path&) { throw std::runtime_error("crash"); });
    EXPECT_THROW(store.Store("Password", "nove"), std::runtime_error);
    platform::SetBeforeRenameHook({});
    EXPECT_EQ(ReadText(secretsFile()), before);
    EXPECT_EQ(store.Lookup("Password"), "stare");
    EXPECT_EQ(FileNames(folder()), (std::vector<std::string>{"secrets.bin", "secrets.key"}));
}

// The desktop's choice between the two. Without a session bus it falls back to the file and
// says so once; the keyring run checks that it takes the Secret Service when one answers.
TEST(DesktopSecureStore, WithNoSecretServiceTheEncryptedFileServesAndTheLogSaysSoOnce) {
    if (KeyringRun()) GTEST_SKIP() << "this process has the test keyring's bus";
    ScopedEnv bus("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/dejiny-test-bus");
    testing_support::TempDir dir;
    engine::CaptureSink log;
    platform::DesktopSecureStore store(dir / "dejiny");
    EXPECT_EQ(store.Serves(), platform::DesktopSecureStore::Serving::Undecided);
    EXPECT_TRUE(log.Entries().empty()) << "nothing is asked before the first use";

    store.Store("Password", "fallback-heslo");
    EXPECT_EQ(store.Lookup("Password"), "fallback-heslo");
    store.Remove("Password");
    EXPECT_EQ(store.Serves(), platform::DesktopSecureStore::Serving::EncryptedFile);
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].level, engine::LogLevel::Warning);
    EXPECT_NE(log.Entries()[0].text.find("weaker than a keyring"), std::string::npos) << log.Entries()[0].text;
    EXPECT_EQ(log.Entries()[0].text.find("fallback-heslo"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(dir / "dejiny" / "secrets.key"));
}

TEST(KeyringDesktopSecureStore, TakesTheSecretServiceWhenOneAnswersAndWritesNoFile) {
    if (!KeyringRun()) GTEST_SKIP() << "runs in keyring_store_tests, under its own session bus";
    testing_support::TempDir dir;
    engine::CaptureSink log;
    platform::DesktopSecureStore store(dir / "dejiny");
    store.Store("Other", "keyring-heslo");
    EXPECT_EQ(store.Lookup("Other"), "keyring-heslo");
    store.Remove("Other");
    EXPECT_EQ(store.Serves(), platform::DesktopSecureStore::Serving::SecretService);
    EXPECT_TRUE(log.Contains("Secure store: the desktop's Secret Service keeps the secrets."));
    EXPECT_EQ(log.Entries().size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(dir / "dejiny")) << "no fallback file beside a working keyring";
}

TEST(KeyringSecretServiceStore, ItemsCarryTheApplicationAndKeyAttributes) {
    if (!KeyringRun()) GTEST_SKIP() << "runs in keyring_store_tests, under its own session bus";
    platform::SecretServiceStore store;
    store.Store("Other", "viditelne-pres-secret-tool");
    // Another program (here the desktop's own tool) finds the item by the attributes alone.
    FILE* pipe = ::popen("secret-tool lookup application dejiny key Other", "r");
    ASSERT_NE(pipe, nullptr);
    char buffer[128] = {};
    const size_t read = std::fread(buffer, 1, sizeof buffer - 1, pipe);
    ::pclose(pipe);
    EXPECT_EQ(std::string(buffer, read), "viditelne-pres-secret-tool");
    store.Remove("Other");
    EXPECT_THROW(store.Store("Other", std::string("a\0b", 3)), engine::StoreError) << "a NUL would cut it short";
}
