#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace Gateway {

// Checks passwords on threads of its own, off every lock a request holds, so that a burst of
// logins leaves the other requests answered. Each Argon2id check maps 64 MiB for its run and
// unmaps it after: the pool's threads are as many as the cores, but no more than the bound, so
// memory stays bounded however many logins wait; the waiting ones queue here. The bound is low on
// purpose: measured, a third check at once in one process adds no checks per second (they queue
// on the kernel's work on the process's memory map) and slows every other request of the process.
// More logins per second come from more gateway processes on one PostgreSQL database.
class PasswordPool {
public:
    static constexpr std::size_t kMaxConcurrent = 2;
    // As many as the cores, at most kMaxConcurrent (and at least one).
    static std::size_t DefaultThreads();

    explicit PasswordPool(std::size_t threads = DefaultThreads());
    ~PasswordPool();
    PasswordPool(const PasswordPool&) = delete;
    PasswordPool& operator=(const PasswordPool&) = delete;

    // Whether the password matches the hash; with no hash (an unknown name) it costs a check all
    // the same and fails. Waits for its turn and its run; safe from any thread.
    bool Check(const std::optional<std::string>& hash, const std::string& password);

private:
    void Work();

    std::mutex mutex_;
    std::condition_variable ready_;
    std::deque<std::function<void()>> queue_;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace Gateway
