#pragma once
#include "engine/coro.h"

#include <cstdint>
#include <functional>
#include <utility>

namespace engine {

// What a suspended routine waits for before the engine resumes it.
struct WaitCondition {
    enum class Kind { None, Seconds, NextFrame, EndOfFrame, Until };
    Kind kind = Kind::None;
    double resumeAt = 0;          // scaled time since start, for Seconds
    uint64_t afterFrame = 0;      // for NextFrame: resume in a later frame than this one
    std::function<bool()> until;  // for Until
};

// A resumable routine: a C++ coroutine that returns Routine. It is move-only, started with
// Component::StartRoutine, owned by that component and destroyed with it.
class Routine {
public:
    struct promise_type {
        WaitCondition wait;
        Routine get_return_object() { return Routine(coro::coroutine_handle<promise_type>::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool Valid() const { return static_cast<bool>(handle_); }
    bool Done() const { return !handle_ || handle_.done(); }
    Handle Release() { return std::exchange(handle_, {}); }

private:
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// Identifies a started routine so that it can be stopped; 0 is none.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

namespace detail {
double ScaledTimeNow();
uint64_t FrameNow();
}  // namespace detail

struct WaitSecondsAwaiter {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        h.promise().wait = {WaitCondition::Kind::Seconds, detail::ScaledTimeNow() + seconds, 0, {}};
    }
    void await_resume() const noexcept {}
};
struct NextFrameAwaiter {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        h.promise().wait = {WaitCondition::Kind::NextFrame, 0, detail::FrameNow(), {}};
    }
    void await_resume() const noexcept {}
};
struct EndOfFrameAwaiter {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { h.promise().wait = {WaitCondition::Kind::EndOfFrame, 0, 0, {}}; }
    void await_resume() const noexcept {}
};
struct WaitUntilAwaiter {
    std::function<bool()> predicate;
    bool await_ready() const { return predicate(); }
    void await_suspend(Routine::Handle h) {
        h.promise().wait = {WaitCondition::Kind::Until, 0, 0, std::move(predicate)};
    }
    void await_resume() const noexcept {}
};

// Waits this many seconds of scaled game time.
inline WaitSecondsAwaiter WaitSeconds(float seconds) { return {seconds}; }
// Resumes in the next frame, in the routine step.
inline NextFrameAwaiter NextFrame() { return {}; }
// Resumes at the end of this frame, after rendering.
inline EndOfFrameAwaiter EndOfFrame() { return {}; }
// Resumes in the routine step of the first frame in which `predicate` holds (at once if it does now).
inline WaitUntilAwaiter WaitUntil(std::function<bool()> predicate) { return {std::move(predicate)}; }

}  // namespace engine
