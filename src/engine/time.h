#pragma once
#include <cstdint>

namespace engine {

// Frame timing. Scaled values follow `timeScale`; nothing here reads the wall clock: the
// platform (or a test) hands every frame its duration.
struct TimeState {
    float deltaTime = 0;          // scaled duration of this frame
    float unscaledDeltaTime = 0;  // real duration of this frame
    double time = 0;              // scaled seconds since start, as of this frame's beginning
    double unscaledTime = 0;      // real seconds since start, as of this frame's beginning
    float timeScale = 1;
    float maximumDeltaTime = 1.0f / 3.0f;  // a stall never turns into one huge scaled step
    uint64_t frameCount = 0;               // frames begun so far; the first frame is 1
    int targetFrameRate = -1;              // -1: the platform's default pace
};

// Reads the running engine's time.
class Time {
public:
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static double TimeSinceStart();
    static double UnscaledTimeSinceStart();
    static float TimeScale();
    static void SetTimeScale(float scale);
    static uint64_t FrameCount();
    static int TargetFrameRate();
    static void SetTargetFrameRate(int fps);
};

}  // namespace engine
