#include "platform/asset_pack.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

std::string Slurp(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

TEST(AssetPack, FilesComeOutAsTheyWentInAndLandUnderTheRoot) {
    const std::string binary("\x89PNG\0\n\r\x1a", 8);
    const std::string pack =
        "dejiny-pack 1\n8 art/table.png\n0 empty.txt\n10 config/deep/x.json\n\n" + binary + "{\"a\": \"\n\"}";
    const platform::PackContents contents = platform::ReadPack(pack);
    ASSERT_EQ(contents.error, "");
    ASSERT_EQ(contents.files.size(), 3u);
    EXPECT_EQ(contents.files[0].path, "art/table.png");
    EXPECT_EQ(contents.files[0].bytes, binary);
    EXPECT_EQ(contents.files[1].bytes, "");
    EXPECT_EQ(contents.files[2].bytes, "{\"a\": \"\n\"}");

    const std::filesystem::path root = std::filesystem::temp_directory_path() / ("pack-" + std::to_string(::getpid()));
    std::filesystem::remove_all(root);
    EXPECT_TRUE(platform::UnpackTo(root.string(), contents).empty());
    EXPECT_EQ(Slurp(root / "art/table.png"), binary);
    EXPECT_TRUE(std::filesystem::is_regular_file(root / "empty.txt"));
    EXPECT_EQ(Slurp(root / "config/deep/x.json"), "{\"a\": \"\n\"}");

    // A file where a folder should be cannot be written; the others still are.
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root);
    std::ofstream(root / "config") << "in the way";
    const auto failed = platform::UnpackTo(root.string(), contents);
    EXPECT_EQ(failed, std::vector<std::string>{"config/deep/x.json"});
    EXPECT_EQ(Slurp(root / "art/table.png"), binary);
    std::filesystem::remove_all(root);
}

TEST(AssetPack, APackThatIsNotWholeOrLeavesTheFolderIsNotReadAtAll) {
    struct Case {
        const char* what;
        std::string pack;
        const char* error;
    };
    const Case cases[] = {
        {"empty", "", "it does not start with \"dejiny-pack 1\""},
        {"another version", "dejiny-pack 2\n\n", "it does not start with \"dejiny-pack 1\""},
        {"list without end", "dejiny-pack 1\n3 a.txt", "its list of files has no end"},
        {"cut short", "dejiny-pack 1\n3 a.txt\n4 b.txt\n\nabcde", "it is shorter than its list of files says"},
        {"a size past the end", "dejiny-pack 1\n18446744073709551615 a.txt\n\nabc",
         "it is shorter than its list of files says"},
        {"too long", "dejiny-pack 1\n3 a.txt\n\nabcd", "it is longer than its list of files says"},
        {"no size", "dejiny-pack 1\na.txt\n\n", "line 1 of its list is not \"SIZE PATH\""},
        {"negative size", "dejiny-pack 1\n-1 a.txt\n\n", "line 1 of its list is not \"SIZE PATH\""},
        {"size with letters", "dejiny-pack 1\n0 a\n3x b.txt\n\n", "line 2 of its list is not \"SIZE PATH\""},
        {"up and out", "dejiny-pack 1\n1 ../secret\n\nx", "line 1 of its list names no path inside the asset folder"},
        {"deeper up and out", "dejiny-pack 1\n1 art/../../x\n\nx",
         "line 1 of its list names no path inside the asset folder"},
        {"absolute", "dejiny-pack 1\n1 /etc/passwd\n\nx", "line 1 of its list names no path inside the asset folder"},
        {"empty part", "dejiny-pack 1\n1 art//x\n\nx", "line 1 of its list names no path inside the asset folder"},
        {"backslash", "dejiny-pack 1\n1 art\\..\\x\n\nx", "line 1 of its list names no path inside the asset folder"},
        {"control byte", "dejiny-pack 1\n1 a\rb\n\nx", "line 1 of its list names no path inside the asset folder"},
        {"no path", "dejiny-pack 1\n1 \n\nx", "line 1 of its list names no path inside the asset folder"},
    };
    for (const Case& c : cases) {
        const platform::PackContents contents = platform::ReadPack(c.pack);
        EXPECT_EQ(contents.error, c.error) << c.what;
        EXPECT_TRUE(contents.files.empty()) << c.what;
    }
}
