// A writer killed between writing its temporary file and the rename leaves that file behind; the
// next write removes it, and never the file of a writer still at work.
#include "platform/desktop/private_files.h"
#include "store_fixture.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

using store_tests::FileNames;
using store_tests::ReadText;
using store_tests::WriteText;

namespace {

class TemporaryFiles : public ::testing::Test {
protected:
    void TearDown() override { platform::SetBeforeRenameHook({}); }
    std::filesystem::path folder() const { return dir.Path() / "dejiny"; }
    std::filesystem::path file() const { return folder() / "preferences.json"; }
    std::vector<std::string> Temporaries() const {
        std::vector<std::string> found;
        for (const std::string& name : FileNames(folder()))
            if (name.rfind("preferences.json.tmp-", 0) == 0) found.push_back(name);
        return found;
    }

    testing_support::TempDir dir;
};

// A child process writes, stops once its temporary file is whole (as a kill -9 can catch it), and
// is killed with SIGKILL.
TEST_F(TemporaryFiles, AKilledWritersFileIsRemovedByTheNextWriteAndALiveOnesIsNot) {
    platform::MakePrivateFolder(folder());
    platform::WriteFileAtomically(file(), "old");
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t writer = ::fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
        ::close(ready[0]);
        platform::SetBeforeRenameHook([&](const std::filesystem::path&) {
            const char byte = 1;
            if (::write(ready[1], &byte, 1) != 1) ::_exit(2);
            for (;;) ::pause();
        });
        try {
            platform::WriteFileAtomically(file(), "from the killed writer");
        } catch (...) {
        }
        ::_exit(3);  // never reached while the hook holds
    }
    ::close(ready[1]);
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1) << "the writer stopped before its temporary file was whole";
    ::close(ready[0]);
    ASSERT_EQ(Temporaries().size(), 1u);
    const std::string theirs = Temporaries()[0];

    // While its writer lives, its file stays.
    platform::WriteFileAtomically(file(), "while it lives");
    EXPECT_EQ(Temporaries(), std::vector<std::string>{theirs});

    ASSERT_EQ(::kill(writer, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(writer, &status, 0), writer);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    EXPECT_EQ(Temporaries(), std::vector<std::string>{theirs}) << "the kill leaves it behind";
    EXPECT_EQ(ReadText(file()), "while it lives");

    platform::WriteFileAtomically(file(), "after");
    EXPECT_TRUE(Temporaries().empty());
    EXPECT_EQ(ReadText(file()), "after");
}

TEST_F(TemporaryFiles, OnlyUnlockedTemporaryFilesOfTheSameFileAreRemoved) {
    platform::MakePrivateFolder(folder());
    const std::filesystem::path elsewhere = dir.Path() / "elsewhere.txt";
    WriteText(elsewhere, "not ours");
    const std::vector<std::string> kept = {
        "other.json.tmp-Ab12Cd",          // another file's: its own writes see to it
        "preferences.json.tmp-Ab12",      // not a name we make
        "preferences.json.tmp-Ab12Cd.x",  // nor this
        "preferences.json.bad",
    };
    for (const std::string& name : kept) WriteText(folder() / name, "x");
    std::filesystem::create_symlink(elsewhere, folder() / "preferences.json.tmp-Linked");
    std::filesystem::create_directory(folder() / "preferences.json.tmp-Folder");
    WriteText(folder() / "preferences.json.tmp-Stale1", "left by a crash");
    WriteText(folder() / "preferences.json.tmp-Held01", "a live writer's");
    // Held as a writer holds its file: a lock of another open file.
    const int held = ::open((folder() / "preferences.json.tmp-Held01").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);

    platform::WriteFileAtomically(file(), "one");
    const std::vector<std::string> left = FileNames(folder());
    for (const std::string& name : kept) EXPECT_NE(std::find(left.begin(), left.end(), name), left.end()) << name;
    EXPECT_FALSE(std::filesystem::exists(folder() / "preferences.json.tmp-Stale1"));
    EXPECT_TRUE(std::filesystem::exists(folder() / "preferences.json.tmp-Held01"));
    EXPECT_TRUE(std::filesystem::is_symlink(folder() / "preferences.json.tmp-Linked"));
    EXPECT_TRUE(std::filesystem::is_directory(folder() / "preferences.json.tmp-Folder"));
    EXPECT_EQ(ReadText(elsewhere), "not ours");

    ::close(held);
    platform::WriteFileAtomically(file(), "two");
    EXPECT_FALSE(std::filesystem::exists(folder() / "preferences.json.tmp-Held01"));
    EXPECT_EQ(FileNames(folder()).size(), left.size() - 1) << "nothing else goes";
    EXPECT_EQ(ReadText(file()), "two");
}

}  // namespace
