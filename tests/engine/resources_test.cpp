/*
 * Checks how named assets are found on disk, read as text or bytes, and joined to the asset root.
 * The root is static state shared by whatever runs in the process, so the fixture points it at a
 * temporary folder before a test body runs and restores it afterwards. The last test does without
 * that fixture and reads from the root that is in force anyway.
 */
#include "engine/resources.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

using engine::Resources;
namespace fs = std::filesystem;

namespace {

// A private asset folder for one test; the build's folder is put back afterwards.
class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        previousRoot = Resources::Root();
        Resources::SetRoot(folder.string());
    }
    void TearDown() override { Resources::SetRoot(previousRoot); }
    void Write(const std::string& name, const std::string& text) {
        // A name may carry a folder, as in sub/inner.csv, and ofstream does not create missing
        // folders.
        fs::create_directories((folder / name).parent_path());
        std::ofstream(folder / name, std::ios::binary) << text;
    }
    std::string previousRoot;
    testing_support::TempDir scratch;
    // Must stay below scratch: members are initialised in declaration order, and this one is set
    // from it.
    const fs::path& folder = scratch.Path();
};

}  // namespace

TEST_F(ResourcesTest, TextIsFoundByNameWithTheExtensionsInOrder) {
    Write("karty.txt", "txt");
    Write("karty.csv", "csv");
    Write("settings.json", "{}");
    Write("notes.txt", "notes");
    Write("plain", "no extension");
    Write("sub/inner.csv", "inner");
    struct Case {
        const char* name;
        std::optional<std::string> text;
    };
    const Case cases[] = {
        {"karty", "csv"},      // .csv before .txt
        {"karty.txt", "txt"},  // an exact file name
        {"settings", "{}"},
        {"notes", "notes"},
        {"plain", "no extension"},
        {"sub/inner", "inner"},
        {"missing", std::nullopt},
        {"", std::nullopt},
        {"../karty", std::nullopt},  // never climbs out of the asset folder
        {"/etc/hostname", std::nullopt},
        {"sub", std::nullopt},  // a folder is not a text
    };
    for (const Case& c : cases) EXPECT_EQ(Resources::LoadText(c.name), c.text) << "'" << c.name << "'";
}

TEST_F(ResourcesTest, BytesComeBackUnchangedAndPathsJoinTheRoot) {
    // The explicit length keeps the embedded zero: 3 + 1 + 2 + 1 + 1 = 8 bytes, where a plain C
    // string would end after 6.
    const std::string raw("\xEF\xBB\xBFh\r\n\0x", 8);
    Write("bom.csv", raw);
    const auto bytes = Resources::ReadBytes("bom.csv");
    ASSERT_TRUE(bytes);
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()), raw);
    EXPECT_EQ(Resources::PathOf("a/b.png"), (folder / "a/b.png").string());
    // A root that already ends in a slash must not give a doubled separator.
    Resources::SetRoot(folder.string() + "/");
    EXPECT_EQ(Resources::PathOf("a/b.png"), (folder / "a/b.png").string());
}

TEST(ResourcesShipped, TheBuildsDeckIsFoundUnderItsName) {
    const auto deck = Resources::LoadText("karty");
    ASSERT_TRUE(deck) << "asset root " << Resources::Root();
    EXPECT_EQ(deck->rfind("nazev,", 0), 0u);
}
