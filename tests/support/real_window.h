#pragma once
// The program in a real window on an X server, driven as a player drives it: keys and the mouse
// go in through the X server (xdotool), and the window's state is read back through SDL and X.
// Include it last: Xlib, which SDL_syswm.h brings, defines plain words as macros.
#include <SDL.h>
#include <SDL_syswm.h>
#include <gtest/gtest.h>

#include "support/child_failures.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace testing_support {

inline constexpr const char* kXdotool = "/usr/bin/xdotool";

// How long the X server may take to do what it was asked: a wait ends as soon as it is done.
inline constexpr auto kWindowPatience = std::chrono::seconds(30);

// xdotool with these arguments; true when it ran and succeeded.
inline bool Xdotool(std::vector<std::string> args) {
    args.insert(args.begin(), kXdotool);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, kXdotool, nullptr, nullptr, argv.data(), environ) != 0) return false;
    int status = 0;
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Takes in the window system's events until `done` holds; false when it never does.
inline bool PumpUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + kWindowPatience;
    for (;;) {
        SDL_PumpEvents();
        if (done()) return true;
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

// The X window of an SDL window, as xdotool names it; empty when it is not an X window.
inline std::string XWindowId(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return {};
    return std::to_string(info.info.x11.window);
}

// The program's one window.
inline SDL_Window* TheWindow() {
    for (Uint32 id = 1; id < 64; ++id)
        if (SDL_Window* window = SDL_GetWindowFromID(id)) return window;
    return nullptr;
}

}  // namespace testing_support
