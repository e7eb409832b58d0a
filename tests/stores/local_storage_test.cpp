#include "halvorn/data/local_storage.h"

#include "halvorn/network/data/credentials.h"
#include "platform/desktop/file_preferences.h"
#include "platform/desktop/private_files.h"
#include "store_fixture.h"

#include <nlohmann/json.hpp>

using Halvorn::Data::LocalStorage;
using Halvorn::Network::Data::Credentials;
using store_tests::ReadText;
using store_tests::SecureKind;
using store_tests::WriteText;

namespace {
// The credentials on a device whose preferences are a real file and whose secure store is the
// real keyring or the real encrypted file, both in the test's own folder.
class LocalStorageTest : public store_tests::SecureStoreTest {
protected:
    void SetUp() override {
        SecureStoreTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        engine::SecureStore::Install(std::move(store));
        NewRun();
    }
    // What the program sees when it starts again: the preferences read afresh from the file.
    void NewRun() { engine::Preferences::Install(std::make_unique<platform::FilePreferences>(folder())); }
    std::filesystem::path preferencesFile() const { return folder() / "preferences.json"; }
    nlohmann::json PreferencesOnDisk() const { return nlohmann::json::parse(ReadText(preferencesFile())); }
    static void ExpectPair(const std::shared_ptr<Credentials>& credentials, const std::string& user,
                           const std::string& password) {
        ASSERT_NE(credentials, nullptr);
        EXPECT_EQ(credentials->user, std::optional<std::string>(user));
        EXPECT_EQ(credentials->password, std::optional<std::string>(password));
    }
};
}  // namespace

TEST_P(LocalStorageTest, AFreshDeviceLoadsTwoEmptyTexts) {
    ExpectPair(LocalStorage::LoadCredentials(), "", "");
    EXPECT_FALSE(std::filesystem::exists(preferencesFile())) << "loading writes nothing";
}

TEST_P(LocalStorageTest, SavedCredentialsLoadInTheNextRunAndNoPlainPasswordIsLeft) {
    const std::string password = Secret("Heslo s háčky: řž ✓");
    // An older version's plain copy, which saving must clear.
    WriteText(preferencesFile(), R"({"password": "stare-heslo"})");
    NewRun();
    LocalStorage::SaveCredentials(Credentials("Eliška", password));

    const nlohmann::json onDisk = PreferencesOnDisk();
    EXPECT_EQ(onDisk.at("user"), "Eliška");
    EXPECT_EQ(onDisk.at("password"), "") << "saved at once, with the plain key emptied";
    EXPECT_EQ(ReadText(preferencesFile()).find(password), std::string::npos);

    NewRun();
    ExpectPair(LocalStorage::LoadCredentials(), "Eliška", password);

    // A second save replaces the first password.
    const std::string newer = Secret("nove-heslo");
    LocalStorage::SaveCredentials(Credentials("Eliška", newer));
    NewRun();
    ExpectPair(LocalStorage::LoadCredentials(), "Eliška", newer);
}

TEST_P(LocalStorageTest, APlainPasswordInThePreferencesIsTakenOverOnce) {
    const std::string password = Secret("z-doby-pred-klicenkou");
    WriteText(preferencesFile(), R"({"user": "Ota", "password": ")" + password + "\"}");
    NewRun();

    ExpectPair(LocalStorage::LoadCredentials(), "Ota", password);
    EXPECT_EQ(engine::SecureStore::Current().Lookup(LocalStorage::kPasswordKey), password);
    EXPECT_EQ(PreferencesOnDisk().at("password"), "") << "cleared and saved at once";
    EXPECT_EQ(ReadText(preferencesFile()).find(password), std::string::npos);

    NewRun();
    ExpectPair(LocalStorage::LoadCredentials(), "Ota", password);
}

TEST_P(LocalStorageTest, APasswordInTheSecureStoreWinsOverAPlainOne) {
    LocalStorage::SaveCredentials(Credentials("Ota", Secret("z-bezpecneho-uloziste")));
    WriteText(preferencesFile(), R"({"user": "Ota", "password": "z-preferenci"})");
    NewRun();
    ExpectPair(LocalStorage::LoadCredentials(), "Ota", "z-bezpecneho-uloziste");
}

TEST_P(LocalStorageTest, AfterAResetLoadingGivesTwoEmptyTexts) {
    LocalStorage::SaveCredentials(Credentials("Ota", Secret("zapomenute")));
    LocalStorage::ResetCredentials();
    EXPECT_EQ(PreferencesOnDisk(), nlohmann::json({{"user", ""}, {"password", ""}}));
    EXPECT_EQ(engine::SecureStore::Current().Lookup(LocalStorage::kPasswordKey), std::nullopt);
    NewRun();
    ExpectPair(LocalStorage::LoadCredentials(), "", "");
    LocalStorage::ResetCredentials();  // twice: nothing left to remove is no fault
}

TEST_P(LocalStorageTest, CredentialsWithoutValuesAreSavedAsEmptyTexts) {
    LocalStorage::SaveCredentials(Credentials());
    NewRun();
    ExpectPair(LocalStorage::LoadCredentials(), "", "");
    EXPECT_NE(LocalStorage::LoadCredentials(), LocalStorage::LoadCredentials()) << "each load is a new object";
}

INSTANTIATE_TEST_SUITE_P(EncryptedFile, LocalStorageTest, ::testing::Values(SecureKind::EncryptedFile),
                         store_tests::KindName);
INSTANTIATE_TEST_SUITE_P(Keyring, LocalStorageTest, ::testing::Values(SecureKind::Keyring), store_tests::KindName);

// The stores' own failures reach the caller, and a failed take-over loses nothing.
TEST(LocalStorageFailures, AFailingSecureStoreReachesTheCallerAndThePlainPasswordStays) {
    testing_support::TempDir dir;
    const std::filesystem::path folder = dir / "dejiny";
    WriteText(folder / "preferences.json", R"({"user": "Ota", "password": "jedina-kopie"})");
    engine::Preferences::Install(std::make_unique<platform::FilePreferences>(folder));
    engine::SecureStore::Install(std::make_unique<platform::EncryptedFileStore>(folder));

    // The secret's file cannot be written (the disk is full, say).
    platform::SetBeforeRenameHook([](const std::filesystem::path&) { throw engine::StoreError("disk full"); });
    EXPECT_THROW(LocalStorage::LoadCredentials(), engine::StoreError);
    platform::SetBeforeRenameHook({});
    EXPECT_EQ(nlohmann::json::parse(ReadText(folder / "preferences.json")).at("password"), "jedina-kopie");
    EXPECT_EQ(engine::Preferences::Current().Get("password"), "jedina-kopie");
    EXPECT_EQ(LocalStorage::LoadCredentials()->password, "jedina-kopie") << "taken over once it can be";
}

TEST(LocalStorageFailures, ASecureStoreThatCannotBeReachedFailsEveryOperation) {
    testing_support::TempDir dir;
    WriteText(dir / "blocked", "a file where the folder should be");
    engine::Preferences::Install(std::make_unique<platform::FilePreferences>(dir / "dejiny"));
    engine::SecureStore::Install(std::make_unique<platform::EncryptedFileStore>(dir / "blocked" / "dejiny"));
    EXPECT_THROW(LocalStorage::LoadCredentials(), engine::StoreError);
    EXPECT_THROW(LocalStorage::SaveCredentials(Credentials("Ota", "nove")), engine::StoreError);
    EXPECT_THROW(LocalStorage::ResetCredentials(), engine::StoreError);
}

TEST(Credentials, ValidateWantsBothUserAndPasswordAsNonEmptyText) {
    struct Case {
        std::optional<std::string> user;
        std::optional<std::string> password;
        bool valid;
    };
    const Case cases[] = {
        {"ada", "", false},
        {"", "heslo", false},
        {std::nullopt, "heslo", false},
        {"ada", std::nullopt, false},
        {std::nullopt, std::nullopt, false},
        {"", "", false},
        {"ada", "heslo", true},
        {" ", " ", true},
    };
    for (const Case& c : cases) {
        Credentials credentials;
        credentials.user = c.user;
        credentials.password = c.password;
        EXPECT_EQ(credentials.Validate(), c.valid)
            << "user " << c.user.value_or("(no value)") << ", password " << c.password.value_or("(no value)");
    }
    EXPECT_EQ(Credentials().user, std::nullopt);
    EXPECT_EQ(Credentials().password, std::nullopt);
    EXPECT_EQ(Credentials("a", "").password, std::optional<std::string>(""));
}

TEST(Credentials, ToStringNamesTheUserAndTellsNothingAboutThePassword) {
    const std::string line = Credentials("Ota", "tajne-heslo").ToString();
    EXPECT_EQ(line.rfind("Credentials user: Ota, password: ", 0), 0u) << line;
    EXPECT_EQ(line.find("tajne"), std::string::npos) << line;
    for (const char* other : {"", "x", "úplně jiné a mnohem delší heslo", "tajne-heslo-2"})
        EXPECT_EQ(Credentials("Ota", other).ToString(), line) << other;
    Credentials noPassword;
    noPassword.user = "Ota";
    EXPECT_EQ(noPassword.ToString(), line);
    EXPECT_EQ(Credentials("a\nb", "x").ToString().find('\n'), std::string::npos) << "one line, whatever the name";
}
