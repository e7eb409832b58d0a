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

// A day of the calendar, as the device's local time zone sees it.
struct CalendarDate {
    int year = 1970;
    int month = 1;  // 1..12
    int day = 1;    // 1..31
    bool operator==(const CalendarDate&) const = default;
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
    // The device's current local date (what "how many years ago" counts from); a test fixes it
    // with Engine::SetDeviceDate. Outside an engine, the device's own date.
    static CalendarDate Today();
};

}  // namespace engine
