#pragma once
// An X server for a test's windows (Xvfb), started by the test and stopped after it. The server
// chooses a free display number itself and writes it to a pipe once it accepts connections
// (-displayfd), so there is no guessing of numbers that another run may be taking, and no second
// server. The tests' own servers run one at a time: when several started at once they raced for
// the same numbers, and one of them now and then handed its test a display SDL could not use.
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace testing_support {

class OwnDisplay {
public:
    // Whether a display the tests were started with will do: any window test can draw on it, but
    // a test that sizes windows and reads back what the screen shows needs a server of its own,
    // with no window manager and no other windows.
    enum class Reuse { TheTestsDisplay, Never };

    explicit OwnDisplay(Reuse reuse = Reuse::TheTestsDisplay, const std::string& screen = "640x480x24") {
        if (reuse == Reuse::TheTestsDisplay && (std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY"))) {
            ready_ = true;
            return;
        }
        const char* xvfb = "/usr/bin/Xvfb";
        if (access(xvfb, X_OK) != 0) return;
        lock_ = open("/tmp/dejiny-test-display.lock", O_CREAT | O_RDWR | O_CLOEXEC, 0666);
        if (lock_ >= 0) {
            while (flock(lock_, LOCK_EX) != 0 && errno == EINTR) {
            }
        }
        int fds[2];
        if (pipe(fds) != 0) return;
        // Only the write end goes to the server.
        fcntl(fds[0], F_SETFD, FD_CLOEXEC);
        std::vector<std::string> args{xvfb,        "-displayfd", std::to_string(fds[1]), "-screen", "0", screen,
                                      "-nolisten", "tcp"};
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        const bool spawned = posix_spawn(&pid_, xvfb, nullptr, nullptr, argv.data(), environ) == 0;
        close(fds[1]);  // ours: the pipe ends when the server exits
        if (!spawned) pid_ = 0;
        const std::string number = spawned ? ReadDisplayNumber(fds[0]) : std::string();
        close(fds[0]);
        if (number.empty()) {
            Stop();
            return;
        }
        if (const char* wayland = std::getenv("WAYLAND_DISPLAY")) {
            savedWayland_ = wayland;
            unsetenv("WAYLAND_DISPLAY");  // SDL would take it before X
        }
        if (const char* display = std::getenv("DISPLAY")) savedDisplay_ = display;
        setenv("DISPLAY", (":" + number).c_str(), 1);
        ready_ = true;
    }
    ~OwnDisplay() {
        if (pid_ > 0) {
            if (savedDisplay_.empty()) {
                unsetenv("DISPLAY");
            } else {
                setenv("DISPLAY", savedDisplay_.c_str(), 1);
            }
            if (!savedWayland_.empty()) setenv("WAYLAND_DISPLAY", savedWayland_.c_str(), 1);
        }
        Stop();
        if (lock_ >= 0) close(lock_);  // the next test's server may start
    }
    OwnDisplay(const OwnDisplay&) = delete;
    OwnDisplay& operator=(const OwnDisplay&) = delete;
    bool Ready() const { return ready_; }

private:
    // The digits the server writes once it is ready; empty when it exits first or says nothing
    // for a long time (a server that hangs is stopped, never replaced).
    static std::string ReadDisplayNumber(int fd) {
        std::string number;
        for (;;) {
            pollfd p{fd, POLLIN, 0};
            const int polled = poll(&p, 1, 60'000);
            if (polled < 0 && errno == EINTR) continue;
            if (polled <= 0) return {};
            char c = 0;
            const ssize_t n = read(fd, &c, 1);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return {};
            if (c == '\n') return number;
            if (c < '0' || c > '9') return {};
            number += c;
        }
    }
    void Stop() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
        pid_ = 0;
    }

    pid_t pid_ = 0;
    int lock_ = -1;
    bool ready_ = false;
    std::string savedDisplay_, savedWayland_;
};

}  // namespace testing_support
