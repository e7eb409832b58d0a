#pragma once
#include "engine/wait.h"

#include <cstdint>

namespace engine {

// Resumes in the routine step of a later frame than the one in which the routine suspended.
class NextFrameAwaiter final : public Wait {
public:
    void OnSuspend(const TimeState& time) override { suspendedIn_ = time.frameCount; }
    bool IsReady(const TimeState& time) override { return time.frameCount > suspendedIn_; }

private:
    uint64_t suspendedIn_ = 0;
};

// Resumes after rendering: of this frame when the routine suspends before that step, else of the next.
class EndOfFrameAwaiter final : public Wait {
public:
    WaitPhase Phase() const override { return WaitPhase::EndOfFrame; }
    bool IsReady(const TimeState& /*time*/) override { return true; }
};

inline NextFrameAwaiter NextFrame() { return {}; }
inline EndOfFrameAwaiter EndOfFrame() { return {}; }

}  // namespace engine
