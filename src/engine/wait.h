#pragma once
// What a routine can wait for. A wait is a small awaiter type deriving from `Wait`: it says in
// which step of the frame it is asked, and answers "ready?" there. The scheduler knows nothing
// else about it, so a new kind of wait is a new header with one such type, never an edit of the
// scheduler or of the frame.
//
// Writing one:
//   struct WaitForBell final : Wait {
//       explicit WaitForBell(const Bell& bell) : bell(bell) {}
//       bool await_ready() const { return bell.Rang(); }              // optional: skip the wait
//       bool IsReady(const TimeState&) override { return bell.Rang(); }
//       const Bell& bell;
//   };
//   inline WaitForBell WaitFor(const Bell& bell) { return WaitForBell(bell); }
// `co_await WaitFor(bell)` then suspends the routine until the routine step of a frame in which
// the bell has rung. `OnSuspend` sees the clock at the moment the routine suspends (a timeout
// starts there); `Phase` picks the end-of-frame step; `await_resume` may hand the routine a value.
//
// The wait for an HTTP exchange (waits/http_wait.h) has this shape: the exchange starts in
// `await_ready`, `IsReady` asks in the routine step whether the HTTP pump has seen it complete, and
// `await_resume` hands over the response, so a routine reads
// `HttpResponse r = co_await Http().Post(url, body);`.
#include "engine/coro.h"
#include "engine/time.h"

namespace engine {

// The frame steps in which a suspended routine can resume (see the frame order in engine.h).
enum class WaitPhase {
    Routines,    // the routine step, after Update
    EndOfFrame,  // after rendering
};

class Wait {
public:
    Wait() = default;
    Wait(const Wait&) = default;
    Wait& operator=(const Wait&) = default;
    virtual ~Wait() = default;

    // Asked only in the step `Phase` names, once per frame, until it answers true.
    virtual bool IsReady(const TimeState& time) = 0;
    virtual WaitPhase Phase() const { return WaitPhase::Routines; }
    // The routine has just suspended on this wait.
    virtual void OnSuspend(const TimeState& /*time*/) {}

    // The awaiter protocol; a wait may hide await_ready and await_resume with its own.
    bool await_ready() const noexcept { return false; }
    template <class Promise>
    void await_suspend(coro::coroutine_handle<Promise> self) {
        self.promise().SuspendOn(*this, self);
    }
    void await_resume() const noexcept {}
};

}  // namespace engine
