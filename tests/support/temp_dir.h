#pragma once
// A folder of one test's own for the files it writes. Two runs of the same tests at once (two
// build types, a repeated run, ctest -j) each get their own: the name carries the test, the
// process and a counter, and a folder that is already there is never reused.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace testing_support {

class TempDir {
public:
    TempDir() {
        const std::filesystem::path base = ::testing::TempDir();
        std::error_code error;
        std::filesystem::create_directories(base, error);
        const std::string stem = "dejiny-" + TestName() + "-" + std::to_string(::getpid()) + "-";
        for (;;) {
            path_ = base / (stem + std::to_string(Counter()++));
            if (std::filesystem::create_directory(path_, error)) return;
            if (error) {
                ADD_FAILURE() << "cannot make " << path_ << ": " << error.message();
                return;
            }
            // Taken (left by an earlier process of the same id): the next number.
        }
    }
    ~TempDir() {
        std::error_code error;
        std::filesystem::remove_all(path_, error);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    // A file in the folder, by its name (which may name subfolders).
    std::filesystem::path operator/(std::string_view name) const { return path_ / name; }
    std::string File(std::string_view name) const { return (path_ / name).string(); }

private:
    static std::atomic<unsigned>& Counter() {
        static std::atomic<unsigned> counter{0};
        return counter;
    }
    // The running test's "Suite.Name" with anything that is not safe in a file name replaced.
    static std::string TestName() {
        const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = info ? std::string(info->test_suite_name()) + "." + info->name() : "no-test";
        for (char& c : name) {
            const bool safe = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                              c == '_' || c == '-';
            if (!safe) c = '_';
        }
        return name;
    }

    std::filesystem::path path_;
};

}  // namespace testing_support
