#pragma once
// Files that only the user may read, written so that a crash or a full disk never leaves a half
// written one behind: the new contents go to a temporary file in the same folder, which is synced
// and then renamed over the old one, so a reader finds either the old file or the new, whole.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The program's own configuration folder: $XDG_CONFIG_HOME/dejiny when that names an absolute
// folder, else ~/.config/dejiny. Nothing when neither the variable nor a home folder is known.
std::optional<std::filesystem::path> ConfigFolder();

// Makes the folder (and any missing parents) and leaves it open to the user only (0700).
// Throws engine::StoreError.
void MakePrivateFolder(const std::filesystem::path& folder);

// Replaces the file's contents at once, readable and writable by the user only (0600).
// Throws engine::StoreError; the old file is then untouched. The temporary file is locked while
// it is written; temporary files of this file that a killed writer left behind (no lock on
// them) are removed first.
void WriteFileAtomically(const std::filesystem::path& path, std::string_view contents);

// The whole file; nothing when it does not exist. Throws engine::StoreError when it exists but
// cannot be read.
std::optional<std::string> ReadFileIfPresent(const std::filesystem::path& path);

// The same for a file that holds a key: when it was open to others (a key file copied in, or
// made by hand) it is made the user's only (0600) as it is read.
std::optional<std::string> ReadPrivateFileIfPresent(const std::filesystem::path& path);

// Moves a file that cannot be understood out of the way, to "<name>.bad" (or "<name>.bad.2", ...
// when that is taken), so that nothing is lost. The new name; throws engine::StoreError.
std::filesystem::path SetAsideDamaged(const std::filesystem::path& path);

// An exclusive lock on an existing file or folder for as long as the object lives, across
// processes: what two copies of the program read, change and write again goes through it one
// copy at a time. Locking the folder a file lives in needs no lock file beside it (whose removal
// could never be safe). Waits for the lock; throws engine::StoreError when it cannot be had.
class FileLock {
public:
    explicit FileLock(const std::filesystem::path& path);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

private:
    int fd_ = -1;
};

// For tests: called with the temporary file's path once it has been written and synced, before
// the rename. A hook that throws stands for a crash between the two: the rename never happens.
void SetBeforeRenameHook(std::function<void(const std::filesystem::path&)> hook);

}  // namespace platform
