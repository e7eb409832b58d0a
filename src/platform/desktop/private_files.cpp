#include "platform/desktop/private_files.h"

#include "engine/run_state.h"
#include "engine/stores.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>
#include <vector>

namespace platform {

namespace fs = std::filesystem;

namespace {
std::function<void(const fs::path&)>& BeforeRename() {
    static std::function<void(const fs::path&)> hook;
    return hook;
}
const bool kRunStateRegistered = engine::RegisterRunState("PrivateFiles.BeforeRename", [] { BeforeRename() = {}; });

[[noreturn]] void Fail(std::string_view what, const fs::path& path, int error) {
    throw engine::StoreError(std::string(what) + " " + path.string() + ": " + std::strerror(error));
}

// Closes the descriptor it holds when it goes out of scope.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int Get() const { return fd_; }
    // Closes now, so that a failure to close (a write the disk could not take) is seen.
    int Close() {
        const int result = ::close(fd_);
        fd_ = -1;
        return result;
    }

private:
    int fd_;
};

constexpr std::string_view kTemporaryMark = ".tmp-";
constexpr size_t kTemporaryTail = 6;  // mkstemp's XXXXXX

bool IsTemporaryOf(std::string_view name, std::string_view base) {
    if (name.size() != base.size() + kTemporaryMark.size() + kTemporaryTail) return false;
    if (name.substr(0, base.size()) != base || name.substr(base.size(), kTemporaryMark.size()) != kTemporaryMark)
        return false;
    for (char c : name.substr(base.size() + kTemporaryMark.size()))
        if (!std::isalnum(static_cast<unsigned char>(c))) return false;
    return true;
}

// A writer holds a lock on its temporary file from just after making it until after the rename
// (or its removal), and the kernel lets go of a lock when the process ends, however it ends. So a
// temporary file of ours that can be locked has no live writer: its writer was killed before the
// rename, and it is removed. One that is locked belongs to a writer still at work, and stays.
void RemoveStaleTemporaries(const fs::path& path) {
    const std::string base = path.filename().string();
    std::error_code error;
    for (fs::directory_iterator it(path.parent_path(), error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (!IsTemporaryOf(name, base)) continue;
        FileDescriptor fd(::open(it->path().c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        struct stat opened {};
        if (fd.Get() < 0 || ::fstat(fd.Get(), &opened) != 0 || !S_ISREG(opened.st_mode) || opened.st_uid != ::geteuid())
            continue;
        if (::flock(fd.Get(), LOCK_EX | LOCK_NB) != 0) continue;
        // Only the very file that was locked goes, not one made under its name since.
        struct stat named {};
        if (::lstat(it->path().c_str(), &named) == 0 && named.st_dev == opened.st_dev && named.st_ino == opened.st_ino)
            ::unlink(it->path().c_str());
    }
}

// Makes the temporary file for `path` (0600, as mkstemp does) and locks it; `pattern` becomes
// its name. A cleaner may have taken the new file for a dead writer's in the moment before the
// lock: the file is then gone from the folder, and another one is made.
int MakeLockedTemporary(const fs::path& path, std::string& pattern) {
    for (int attempt = 0;; ++attempt) {
        pattern = path.string() + std::string(kTemporaryMark) + std::string(kTemporaryTail, 'X');
        const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
        if (fd < 0) Fail("Cannot write a temporary file beside", path, errno);
        int locked = 0;
        while ((locked = ::flock(fd, LOCK_EX)) != 0 && errno == EINTR) {
        }
        struct stat info {};
        if (locked == 0 && ::fstat(fd, &info) == 0 && info.st_nlink > 0) return fd;
        const int error = locked != 0 ? errno : ENOENT;
        ::close(fd);
        if (locked != 0 || attempt >= 8) Fail("Cannot lock a temporary file beside", path, error);
    }
}

// The rename is only lasting once the folder's entry for it is on the disk too.
void SyncFolder(const fs::path& folder) {
    FileDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.Get() >= 0) ::fsync(fd.Get());
}
}  // namespace

std::optional<fs::path> ConfigFolder() {
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config) {
        // Relative paths in the variable are to be ignored, as if it were not set.
        const fs::path folder(config);
        if (folder.is_absolute()) return folder / "dejiny";
    }
    const char* home = std::getenv("HOME");
    if (!home || !*home) {
        const passwd* entry = ::getpwuid(::getuid());
        home = entry ? entry->pw_dir : nullptr;
    }
    if (!home || !*home) return std::nullopt;
    return fs::path(home) / ".config" / "dejiny";
}

void MakePrivateFolder(const fs::path& folder) {
    // Each missing folder on the way is made private too (a ~/.config that did not exist yet
    // should not be made world-readable because we were first).
    std::vector<fs::path> missing;
    for (fs::path at = folder; !at.empty() && at != at.root_path(); at = at.parent_path()) {
        struct stat info {};
        if (::stat(at.c_str(), &info) == 0) {
            if (!S_ISDIR(info.st_mode)) Fail("Cannot use the folder", at, ENOTDIR);
            break;
        }
        missing.push_back(at);
    }
    for (auto it = missing.rbegin(); it != missing.rend(); ++it)
        if (::mkdir(it->c_str(), 0700) != 0 && errno != EEXIST) Fail("Cannot make the folder", *it, errno);
    // Our own folder holds secrets' keys: closed to others even when it was made before us.
    if (::chmod(folder.c_str(), 0700) != 0) Fail("Cannot restrict the folder", folder, errno);
}

void WriteFileAtomically(const fs::path& path, std::string_view contents) {
    RemoveStaleTemporaries(path);
    std::string pattern;
    // mkstemp opens the file 0600, so it is never readable by others, not even for a moment.
    FileDescriptor fd(MakeLockedTemporary(path, pattern));
    // Holds the lock while the file is closed below, until after the rename or the removal.
    FileDescriptor lock(::fcntl(fd.Get(), F_DUPFD_CLOEXEC, 0));
    if (lock.Get() < 0) {
        const int error = errno;
        ::unlink(pattern.c_str());
        Fail("Cannot lock", fs::path(pattern), error);
    }
    const fs::path temporary(pattern);
    try {
        size_t written = 0;
        while (written < contents.size()) {
            const ssize_t step = ::write(fd.Get(), contents.data() + written, contents.size() - written);
            if (step < 0) {
                if (errno == EINTR) continue;
                Fail("Cannot write", temporary, errno);
            }
            written += size_t(step);
        }
        if (::fsync(fd.Get()) != 0) Fail("Cannot sync", temporary, errno);
        if (fd.Close() != 0) Fail("Cannot close", temporary, errno);
        if (BeforeRename()) BeforeRename()(temporary);
        if (::rename(temporary.c_str(), path.c_str()) != 0) Fail("Cannot replace", path, errno);
    } catch (...) {
        ::unlink(temporary.c_str());
        throw;
    }
    SyncFolder(path.parent_path());
}

FileLock::FileLock(const fs::path& path) {
    fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0) Fail("Cannot open the lock", path, errno);
    while (::flock(fd_, LOCK_EX) != 0) {
        if (errno == EINTR) continue;
        const int error = errno;
        ::close(fd_);
        fd_ = -1;
        Fail("Cannot lock", path, error);
    }
}

FileLock::~FileLock() {
    if (fd_ >= 0) ::close(fd_);  // lets go of the lock
}

namespace {
enum class Access { AsItIs, UsersOnly };

std::optional<std::string> ReadIfPresent(const fs::path& path, Access access) {
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.Get() < 0) {
        if (errno == ENOENT) return std::nullopt;
        Fail("Cannot read", path, errno);
    }
    if (access == Access::UsersOnly) {
        // Through the open file, so that it is this very file that is restricted.
        struct stat info {};
        if (::fstat(fd.Get(), &info) != 0) Fail("Cannot read", path, errno);
        if ((info.st_mode & 077) != 0 && ::fchmod(fd.Get(), 0600) != 0) Fail("Cannot restrict", path, errno);
    }
    std::string contents;
    char buffer[4096];
    for (;;) {
        const ssize_t step = ::read(fd.Get(), buffer, sizeof buffer);
        if (step < 0) {
            if (errno == EINTR) continue;
            Fail("Cannot read", path, errno);
        }
        if (step == 0) break;
        contents.append(buffer, size_t(step));
    }
    return contents;
}
}  // namespace

std::optional<std::string> ReadFileIfPresent(const fs::path& path) { return ReadIfPresent(path, Access::AsItIs); }

std::optional<std::string> ReadPrivateFileIfPresent(const fs::path& path) {
    return ReadIfPresent(path, Access::UsersOnly);
}

fs::path SetAsideDamaged(const fs::path& path) {
    for (int n = 1;; ++n) {
        fs::path aside = path;
        aside += n == 1 ? ".bad" : ".bad." + std::to_string(n);
        std::error_code error;
        if (fs::exists(aside, error) || error) {
            if (n < 1000) continue;
            Fail("Cannot set aside", path, EEXIST);
        }
        if (::rename(path.c_str(), aside.c_str()) != 0) Fail("Cannot set aside", path, errno);
        return aside;
    }
}

void SetBeforeRenameHook(std::function<void(const fs::path&)> hook) { BeforeRename() = std::move(hook); }

}  // namespace platform
