#pragma once
// Routines: C++ coroutines that the scheduler resumes in the frame. A routine suspends on a wait
// (engine/wait.h; the built-in ones are included below) or on another routine or task, which then
// runs at once as its child:
//   Task<Card*> DealToTable() { co_await EndOfFrame(); ...; co_return card; }
//   Routine Round() { Card* card = co_await DealToTable(); ... }
// The child's frame is owned by the awaiting coroutine, so stopping a routine destroys the whole
// chain without resuming any of it. An exception that leaves a child is thrown again from the
// parent's co_await; one that leaves the started routine is logged and ends it.
#include "engine/coro.h"
#include "engine/time.h"
#include "engine/wait.h"
#include "engine/waits/frames.h"
#include "engine/waits/scene_load.h"
#include "engine/waits/seconds.h"
#include "engine/waits/until.h"

#include <concepts>
#include <cstdint>
#include <exception>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace engine {

template <class T = void>
class Task;
// A routine is a task that returns nothing; Component::StartRoutine runs one.
using Routine = Task<void>;

// Identifies a started routine so that it can be stopped; 0 is none.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

namespace detail {

// Shared by a started routine and every child it awaits: where the chain is suspended and on what.
struct RoutineContext {
    const TimeState* time = nullptr;
    Wait* wait = nullptr;                  // the awaiter, living in the suspended coroutine's frame
    coro::coroutine_handle<> resumePoint;  // the innermost suspended coroutine of the chain
};

template <class T>
struct IsTask : std::false_type {};
template <class T>
struct IsTask<Task<T>> : std::true_type {};

template <class A>
concept WaitType = std::derived_from<std::remove_cvref_t<A>, Wait>;
// Values that turn into a wait through operator co_await, as a SceneLoad does.
template <class A>
concept FreeWaitable = requires(A&& a) {
    { operator co_await(std::forward<A>(a)) } -> WaitType;
};
template <class A>
concept MemberWaitable = requires(A&& a) {
    { std::forward<A>(a).operator co_await() } -> WaitType;
};

template <class A>
inline constexpr bool kNotAwaitable = false;

struct PromiseBase {
    RoutineContext* context = nullptr;
    coro::coroutine_handle<> continuation;  // the awaiting parent; empty for a started routine
    bool runningInline = false;             // inside the parent's co_await, before its first wait
    std::exception_ptr error;

    // Nothing runs before the scheduler or the awaiting parent resumes it.
    coro::suspend_always initial_suspend() noexcept { return {}; }

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        template <class Promise>
        coro::coroutine_handle<> await_suspend(coro::coroutine_handle<Promise> self) noexcept {
            // A child that ends within the parent's co_await returns there; one that ends later,
            // resumed by the scheduler, hands control back to its parent.
            const PromiseBase& promise = self.promise();
            if (promise.runningInline || !promise.continuation) return coro::noop_coroutine();
            return promise.continuation;
        }
        void await_resume() const noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void unhandled_exception() noexcept { error = std::current_exception(); }

    void SuspendOn(Wait& wait, coro::coroutine_handle<> self) {
        wait.OnSuspend(*context->time);  // first: should it throw, the routine is not left suspended on it
        context->wait = &wait;
        context->resumePoint = self;
    }

    // Only waits and tasks can be awaited: anything else would suspend the routine with nothing
    // that could ever resume it.
    template <class A>
    auto await_transform(A&& awaitable);
};

template <class T>
struct TaskPromise : PromiseBase {
    std::optional<T> value;
    template <class U = T>
    requires std::convertible_to<U&&, T>
    void return_value(U&& result) { value.emplace(std::forward<U>(result)); }
    T TakeResult() {
        if (error) std::rethrow_exception(error);
        if (!value) throw std::logic_error("A task's result was awaited twice");
        T out = std::move(*value);
        value.reset();
        return out;
    }
};

template <>
struct TaskPromise<void> : PromiseBase {
    void return_void() noexcept {}
    void TakeResult() const {
        if (error) std::rethrow_exception(error);
    }
};

template <class T>
class TaskAwaiter;

}  // namespace detail

// A coroutine that a routine awaits for its result. Move-only; it owns its frame, which is
// destroyed with it.
template <class T>
class [[nodiscard]] Task {
    static_assert(!std::is_reference_v<T>, "a task returns a value or a pointer, not a reference");

public:
    using ValueType = T;
    struct promise_type : detail::TaskPromise<T> {
        Task get_return_object() { return Task(coro::coroutine_handle<promise_type>::from_promise(*this)); }
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Task() = default;
    explicit Task(Handle h) : handle_(h) {}
    Task(Task&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Task& operator=(Task&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() { Reset(); }

    bool Valid() const { return static_cast<bool>(handle_); }
    bool Done() const { return !handle_ || handle_.done(); }
    // Hands the frame to a new owner (the scheduler).
    Handle Release() { return std::exchange(handle_, {}); }

private:
    friend class detail::TaskAwaiter<T>;
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

namespace detail {

// Runs the child inside the parent's step and hands the parent its result. An awaited temporary
// is moved in, so the child's frame lives exactly as long as the parent's co_await. The child's
// first run is a plain call that returns here, so a loop over children that finish at once stays
// flat on the stack (a compiler is not bound to make the hand-over between frames a tail call).
template <class T>
class TaskAwaiter {
public:
    explicit TaskAwaiter(Task<T>&& owned) : owned_(std::move(owned)), child_(owned_.handle_) {}
    explicit TaskAwaiter(Task<T>& borrowed) : child_(borrowed.handle_) {}

    bool await_ready() const {
        if (child_ && !child_.done() && child_.promise().continuation)
            throw std::logic_error("A task is awaited by two routines at once");
        return !child_ || child_.done();
    }
    template <std::derived_from<PromiseBase> Promise>
    bool await_suspend(coro::coroutine_handle<Promise> parent) noexcept {
        auto& promise = child_.promise();
        promise.continuation = parent;
        promise.context = parent.promise().context;
        promise.runningInline = true;
        child_.resume();
        promise.runningInline = false;
        return !child_.done();  // suspended on a wait: the parent waits with it
    }
    T await_resume() {
        if (!child_) throw std::logic_error("A routine awaited an empty task");
        return child_.promise().TakeResult();
    }

private:
    Task<T> owned_;
    typename Task<T>::Handle child_;
};

template <class A>
auto PromiseBase::await_transform(A&& awaitable) {
    using Plain = std::remove_cvref_t<A>;
    if constexpr (IsTask<Plain>::value) {
        return TaskAwaiter<typename Plain::ValueType>(std::forward<A>(awaitable));
    } else if constexpr (WaitType<A>) {
        return Plain(std::forward<A>(awaitable));
    } else if constexpr (MemberWaitable<A>) {
        return std::forward<A>(awaitable).operator co_await();
    } else if constexpr (FreeWaitable<A>) {
        return operator co_await(std::forward<A>(awaitable));
    } else {
        static_assert(kNotAwaitable<A>,
                      "a routine awaits a Wait (engine/wait.h), a Task or a Routine; include the header of the wait");
    }
}

}  // namespace detail
}  // namespace engine
