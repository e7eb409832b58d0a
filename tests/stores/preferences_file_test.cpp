#include "platform/desktop/file_preferences.h"
#include "platform/desktop/private_files.h"
#include "store_fixture.h"

#include <nlohmann/json.hpp>

#include <sys/stat.h>

#include <string>
#include <thread>

using store_tests::FileNames;
using store_tests::Mode;
using store_tests::ReadText;
using store_tests::ScopedEnv;
using store_tests::WriteText;

namespace {
class FilePreferencesTest : public ::testing::Test {
protected:
    void TearDown() override { platform::SetBeforeRenameHook({}); }
    std::filesystem::path folder() const { return dir / "config" / "dejiny"; }
    std::filesystem::path file() const { return folder() / "preferences.json"; }
    // The preferences as the next run of the program finds them.
    std::unique_ptr<platform::FilePreferences> NextRun() const {
        return std::make_unique<platform::FilePreferences>(folder());
    }

    testing_support::TempDir dir;
    engine::CaptureSink log;
    platform::FilePreferences preferences{folder()};
};
}  // namespace

TEST_F(FilePreferencesTest, ValuesLastAcrossRunsOnlyOnceSaved) {
    EXPECT_FALSE(preferences.HasKey("user"));
    EXPECT_EQ(preferences.Get("user"), std::nullopt);
    EXPECT_EQ(preferences.GetString("user", "nikdo"), "nikdo");

    const std::string awkward = "Žofie \"Ž\" \\ nový\nřádek \t 🃏";
    preferences.Set("user", awkward);
    preferences.Set("password", "");
    preferences.Set("zzz", "1");
    preferences.Set("aaa", "2");
    EXPECT_EQ(preferences.Get("user"), awkward);
    EXPECT_TRUE(preferences.HasKey("password")) << "an empty text is a value";
    EXPECT_FALSE(std::filesystem::exists(file())) << "nothing is written before Save";

    preferences.Save();
    auto next = NextRun();
    EXPECT_EQ(next->Get("user"), awkward);
    EXPECT_EQ(next->Get("password"), std::optional<std::string>(""));
    // The file is plain JSON, in the order the keys were first set.
    const auto json = nlohmann::ordered_json::parse(ReadText(file()));
    std::vector<std::string> keys;
    for (const auto& item : json.items()) keys.push_back(item.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"user", "password", "zzz", "aaa"}));

    // Text that is not UTF-8 cannot go into the file: refused, and the store still saves.
    EXPECT_THROW(preferences.Set("user", "\xff\xfe"), engine::StoreError);
    EXPECT_EQ(preferences.Get("user"), awkward);

    preferences.Delete("zzz");
    preferences.Delete("never-there");
    preferences.Set("aaa", "3");
    EXPECT_EQ(NextRun()->Get("aaa"), "2") << "unsaved changes are not on the disk";
    preferences.Save();
    next = NextRun();
    EXPECT_FALSE(next->HasKey("zzz"));
    EXPECT_EQ(next->Get("aaa"), "3");
}

// Two copies of the program, each started with the file as it was: each Save keeps what the other
// saved meanwhile, and only what this copy changed goes over it (the last change of a key wins).
TEST_F(FilePreferencesTest, TwoCopiesKeepEachOthersSavedKeys) {
    preferences.Set("shared", "puvodni");
    preferences.Set("gone", "x");
    preferences.Save();
    auto first = NextRun(), second = NextRun();
    EXPECT_EQ(first->Get("shared"), "puvodni");
    EXPECT_EQ(second->Get("shared"), "puvodni");

    first->Set("sound.volume", "0.3");
    first->Set("shared", "od prvni");
    first->Save();
    second->Set("deck.id", "ceske_zeme");
    second->Delete("gone");
    second->Save();
    first->Set("window.width", "1600");
    first->Save();

    auto after = NextRun();
    EXPECT_EQ(after->Get("sound.volume"), "0.3") << "the second copy wrote back its old set of keys";
    EXPECT_EQ(after->Get("shared"), "od prvni") << "a key the second copy never changed is the first's";
    EXPECT_EQ(after->Get("deck.id"), "ceske_zeme");
    EXPECT_EQ(after->Get("window.width"), "1600");
    EXPECT_FALSE(after->HasKey("gone")) << "the first copy brought back a key the second deleted";
    EXPECT_EQ(second->Get("window.width"), std::nullopt) << "a copy reads the file once, at its first use";
    EXPECT_EQ(second->Get("sound.volume"), "0.3") << "a Save takes in what the other copy saved";
}

// Copies saving at the same moment, each its own keys: every key of both is in the file.
TEST_F(FilePreferencesTest, CopiesSavingAtOnceLoseNoKey) {
    constexpr int kSaves = 15;
    auto writer = [this](const std::string& name) {
        auto copy = NextRun();
        for (int i = 0; i < kSaves; ++i) {
            copy->Set(name + std::to_string(i), "1");
            copy->Save();
        }
    };
    std::thread a(writer, "a"), b(writer, "b");
    a.join();
    b.join();
    auto after = NextRun();
    for (const char* name : {"a", "b"})
        for (int i = 0; i < kSaves; ++i) EXPECT_TRUE(after->HasKey(name + std::to_string(i))) << name << i;
}

TEST_F(FilePreferencesTest, TheFolderAndTheFileAreTheUsersOnly) {
    // However permissive the process's mask, and even where our folder was made open before.
    const mode_t oldMask = ::umask(0);
    std::filesystem::create_directories(folder());
    std::filesystem::permissions(folder(), std::filesystem::perms::all);
    preferences.Set("user", "ada");
    preferences.Save();
    ::umask(oldMask);
    EXPECT_EQ(Mode(folder()), 0700u);
    EXPECT_EQ(Mode(file()), 0600u);

    // A configuration folder that did not exist yet is made private too.
    platform::FilePreferences deeper(dir / "fresh" / "config" / "dejiny");
    deeper.Set("a", "b");
    deeper.Save();
    EXPECT_EQ(Mode(dir / "fresh"), 0700u);
    EXPECT_EQ(Mode(dir / "fresh" / "config"), 0700u);
    EXPECT_EQ(Mode(dir / "fresh" / "config" / "dejiny" / "preferences.json"), 0600u);
}

TEST_F(FilePreferencesTest, ACrashBetweenTheWriteAndTheRenameLeavesTheOldFileWhole) {
    preferences.Set("user", "stary");
    preferences.Save();
    const std::string before = ReadText(file());

    std::string written;
    unsigned writtenMode = 0;
    platform::SetBeforeRenameHook([&](const std::filesystem::path& temporary) {
        // The new contents are complete, synced and private before anything is renamed.
        EXPECT_EQ(temporary.parent_path(), folder()) << "a rename only stays atomic within one folder";
        written = ReadText(temporary);
        writtenMode = Mode(temporary);
        throw std::runtime_error("the program dies here");
    });
    preferences.Set("user", "novy");
    EXPECT_THROW(preferences.Save(), std::runtime_error);

    EXPECT_EQ(nlohmann::json::parse(written).at("user"), "novy");
    EXPECT_EQ(writtenMode, 0600u);
    EXPECT_EQ(ReadText(file()), before);
    EXPECT_EQ(NextRun()->Get("user"), "stary");
    EXPECT_EQ(FileNames(folder()), (std::vector<std::string>{"preferences.json"})) << "no temporary file is left";

    platform::SetBeforeRenameHook({});
    preferences.Save();
    EXPECT_EQ(NextRun()->Get("user"), "novy");
}

TEST_F(FilePreferencesTest, ADamagedFileIsKeptAsideWithAnErrorLineAndThePreferencesStartEmpty) {
    const char* secret = "hunter2-tajne";
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"cut short", std::string("{\"user\": \"ada\", \"password\": \"") + secret},
        {"not JSON at all", std::string("password=") + secret},
        {"empty", ""},
        {"not an object", "[\"ada\", \"" + std::string(secret) + "\"]"},
        {"a value that is not text", std::string("{\"user\": 5, \"password\": \"") + secret + "\"}"},
        {"not UTF-8", "{\"user\": \"\xff\xfe\"}"},
        // Once an uncaught exception and a stack overflow: a number beyond a double, deep nesting.
        {"a number too large", std::string("{\"user\": 1e999, \"password\": \"") + secret + "\"}"},
        {"nested too deeply", std::string(100000, '[')},
    };
    for (const auto& [what, text] : cases) {
        SCOPED_TRACE(what);
        std::filesystem::remove_all(folder());
        log.Clear();
        WriteText(file(), text);
        platform::FilePreferences damaged(folder());

        EXPECT_FALSE(damaged.HasKey("user"));
        EXPECT_EQ(damaged.Get("password"), std::nullopt);
        ASSERT_EQ(log.Entries().size(), 1u);
        const std::string& line = log.Entries()[0].text;
        EXPECT_EQ(log.Entries()[0].level, engine::LogLevel::Error);
        EXPECT_NE(line.find("preferences.json cannot be read"), std::string::npos) << line;
        EXPECT_NE(line.find("preferences.json.bad"), std::string::npos) << line;
        EXPECT_EQ(line.find(secret), std::string::npos) << "the file's contents are not quoted: " << line;
        if (line.find("it is not JSON") != std::string::npos) {
            EXPECT_NE(line.find("it is not JSON (line 1, column "), std::string::npos) << line;
        }
        EXPECT_EQ(ReadText(folder() / "preferences.json.bad"), text);
        EXPECT_FALSE(std::filesystem::exists(file()));

        // Saving writes a sound file and keeps the damaged one.
        damaged.Set("user", "ada");
        damaged.Save();
        EXPECT_EQ(NextRun()->Get("user"), "ada");
        EXPECT_EQ(ReadText(folder() / "preferences.json.bad"), text);
        EXPECT_EQ(log.Entries().size(), 1u) << "one line, at the first use";
    }

    // Damaged again: the first damaged file stays as it was, the second goes beside it.
    WriteText(file(), "{");
    platform::FilePreferences again(folder());
    EXPECT_FALSE(again.HasKey("user"));
    EXPECT_EQ(ReadText(folder() / "preferences.json.bad.2"), "{");
    EXPECT_TRUE(std::filesystem::exists(folder() / "preferences.json.bad"));
}

TEST_F(FilePreferencesTest, AFileThatCannotBeReadIsAFailureAndNotDamage) {
    // A folder where the file should be: reading fails; nothing may be set aside or replaced.
    std::filesystem::create_directories(file());
    EXPECT_THROW(preferences.Get("user"), engine::StoreError);
    EXPECT_THROW(preferences.Save(), engine::StoreError);
    EXPECT_TRUE(std::filesystem::is_directory(file()));
    EXPECT_FALSE(std::filesystem::exists(folder() / "preferences.json.bad"));
    EXPECT_TRUE(log.Entries().empty());

    // A folder that cannot be reached: the first use fails and says where.
    WriteText(dir / "blocked", "a file");
    platform::FilePreferences blocked(dir / "blocked" / "dejiny");
    try {
        blocked.Set("user", "ada");
        ADD_FAILURE() << "Set did not fail";
    } catch (const engine::StoreError& error) {
        EXPECT_NE(std::string(error.what()).find("blocked"), std::string::npos) << error.what();
    }
    EXPECT_THROW(blocked.Save(), engine::StoreError);
}

TEST(ConfigFolder, FollowsXdgConfigHomeElseTheHomeFolder) {
    struct Case {
        const char* xdg;
        const char* home;
        const char* expected;
    };
    const Case cases[] = {
        {"/tmp/xdg-config", "/home/ada", "/tmp/xdg-config/dejiny"},
        {nullptr, "/home/ada", "/home/ada/.config/dejiny"},
        {"", "/home/ada", "/home/ada/.config/dejiny"},
        {"relative/config", "/home/ada", "/home/ada/.config/dejiny"},  // not absolute: ignored
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xdg ? c.xdg : "(unset)");
        ScopedEnv xdg("XDG_CONFIG_HOME", c.xdg);
        ScopedEnv home("HOME", c.home);
        ASSERT_TRUE(platform::ConfigFolder().has_value());
        EXPECT_EQ(*platform::ConfigFolder(), std::filesystem::path(c.expected));
    }
}
