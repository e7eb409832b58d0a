#include "gateway/password_pool.h"

#include "gateway/secrets.h"

#include <algorithm>
#include <exception>

namespace Gateway {

std::size_t PasswordPool::DefaultThreads() {
    return std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, kMaxConcurrent);
}

PasswordPool::PasswordPool(std::size_t threads) {
    for (std::size_t i = 0; i < std::max<std::size_t>(threads, 1); ++i) threads_.emplace_back([this] { Work(); });
}

PasswordPool::~PasswordPool() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    ready_.notify_all();
    for (auto& thread : threads_) thread.join();
}

void PasswordPool::Work() {
    while (true) {
        std::function<void()> job;
        {
            std::unique_lock lock(mutex_);
            ready_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (queue_.empty()) return;
            job = std::move(queue_.front());
            queue_.pop_front();
        }
        job();
    }
}

bool PasswordPool::Check(const std::optional<std::string>& hash, const std::string& password) {
    std::mutex doneMutex;
    std::condition_variable doneSignal;
    bool done = false;
    bool matches = false;
    // A fault of the check (no memory for its 64 MiB) fails the request that asked for it.
    std::exception_ptr fault;
    {
        std::lock_guard lock(mutex_);
        queue_.emplace_back([&] {
            bool result = false;
            std::exception_ptr caught;
            try {
                if (hash) {
                    result = PasswordMatches(*hash, password);
                } else {
                    PasswordMatchesNone(password);
                }
            } catch (...) {
                caught = std::current_exception();
            }
            std::lock_guard doneLock(doneMutex);
            matches = result;
            fault = caught;
            done = true;
            doneSignal.notify_one();
        });
    }
    ready_.notify_one();
    std::unique_lock doneLock(doneMutex);
    doneSignal.wait(doneLock, [&] { return done; });
    if (fault) std::rethrow_exception(fault);
    return matches;
}

}  // namespace Gateway
