#include "platform/private_files.h"

#include "engine/run_state.h"
#include "engine/stores.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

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
    std::string pattern = path.string() + ".tmp-XXXXXX";
    // mkstemp opens the file 0600, so it is never readable by others, not even for a moment.
    FileDescriptor fd(::mkstemp(pattern.data()));
    if (fd.Get() < 0) Fail("Cannot write a temporary file beside", path, errno);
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

std::optional<std::string> ReadFileIfPresent(const fs::path& path) {
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.Get() < 0) {
        if (errno == ENOENT) return std::nullopt;
        Fail("Cannot read", path, errno);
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
