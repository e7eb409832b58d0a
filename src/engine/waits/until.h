#pragma once
#include "engine/wait.h"

#include <functional>
#include <utility>

namespace engine {

// Resumes in the routine step of the first frame in which `predicate` holds; when it holds
// already, the routine goes on without suspending.
class WaitUntilAwaiter final : public Wait {
public:
    explicit WaitUntilAwaiter(std::function<bool()> predicate) : predicate_(std::move(predicate)) {}
    bool await_ready() const { return predicate_(); }
    bool IsReady(const TimeState& /*time*/) override { return predicate_(); }

private:
    std::function<bool()> predicate_;
};

inline WaitUntilAwaiter WaitUntil(std::function<bool()> predicate) { return WaitUntilAwaiter(std::move(predicate)); }

}  // namespace engine
