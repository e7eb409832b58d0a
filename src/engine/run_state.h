#pragma once
// State that lives for the whole run of the program rather than with one engine: the deck's
// texts, the trace log's verbosity, loaded pictures, fonts and sounds, the platform seam of the
// tests. The layer that owns a piece of it registers how to forget it; tests and benchmarks call
// ResetAll between cases so that no case sees what an earlier one left behind.
#include <functional>
#include <string>
#include <vector>

namespace engine {

class RunState {
public:
    // Adds a way to forget one kind of run-wide state. A second registration under the same name
    // replaces the first, so registering from a function that runs more than once is harmless.
    static void OnReset(std::string name, std::function<void()> reset);
    // Forgets the engine's loaded pictures, fonts and sound clips, then everything registered, in
    // the order it was registered. Nothing holding a texture id, font or clip may outlive it.
    static void ResetAll();
    // The names registered so far, in order.
    static std::vector<std::string> Names();
};

// For a translation unit that owns run-wide state: `const bool registered = RegisterRunState(...)`.
inline bool RegisterRunState(std::string name, std::function<void()> reset) {
    RunState::OnReset(std::move(name), std::move(reset));
    return true;
}

}  // namespace engine
