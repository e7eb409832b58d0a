#pragma once
#include "engine/wait.h"

namespace engine {

// Resumes in the routine step of the first frame that begins `seconds` of scaled game time after
// the routine suspended: a time scale of 0 holds it, a pause menu stops it.
class WaitSecondsAwaiter final : public Wait {
public:
    explicit WaitSecondsAwaiter(float seconds) : seconds_(seconds) {}
    void OnSuspend(const TimeState& time) override { resumeAt_ = time.time + double(seconds_); }
    bool IsReady(const TimeState& time) override { return time.time >= resumeAt_; }

private:
    float seconds_;
    double resumeAt_ = 0;
};

// The same in unscaled time, for what must go on while the game is paused or slowed down
// (a fade over a pause menu, a network timeout).
class WaitSecondsRealtimeAwaiter final : public Wait {
public:
    explicit WaitSecondsRealtimeAwaiter(float seconds) : seconds_(seconds) {}
    void OnSuspend(const TimeState& time) override { resumeAt_ = time.unscaledTime + double(seconds_); }
    bool IsReady(const TimeState& time) override { return time.unscaledTime >= resumeAt_; }

private:
    float seconds_;
    double resumeAt_ = 0;
};

inline WaitSecondsAwaiter WaitSeconds(float seconds) { return WaitSecondsAwaiter(seconds); }
inline WaitSecondsRealtimeAwaiter WaitSecondsRealtime(float seconds) { return WaitSecondsRealtimeAwaiter(seconds); }

}  // namespace engine
