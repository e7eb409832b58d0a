#pragma once
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/time.h"
#include "engine/wait.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The routines and delayed calls of one engine. Both belong to a component: they never run for a
// component that is destroyed (or being destroyed), and a routine stops when its object is
// deactivated. The frame calls the Run steps; components reach the rest through Engine.
class Scheduler {
public:
    explicit Scheduler(const TimeState& time) : time_(time) {}
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // The routine's first step runs inside this call. Refused (empty handle) on an inactive object.
    RoutineHandle StartRoutine(Component& owner, Routine routine);
    // A stopped routine is never resumed again; its frames are freed at the end of the frame.
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines(const Component& owner);
    bool IsRoutineRunning(RoutineHandle handle) const;
    size_t RunningRoutineCount() const;

    // Calls the owner's message handler `method` once `delaySeconds` of scaled time have passed.
    void Schedule(Component& owner, std::string method, float delaySeconds);
    // An empty `method` cancels every delayed call of the owner.
    void CancelScheduled(const Component& owner, std::string_view method = {});
    bool IsScheduled(const Component& owner, std::string_view method) const;

    // The component is going away: nothing of it runs again.
    void OnOwnerDestroyed(const Component& owner);

    // ---- frame steps
    // Resumes the routines whose wait names `phase` and is ready.
    void RunRoutines(WaitPhase phase);
    // Delayed calls that are due, in the order they were asked for.
    void RunScheduled();
    // Frees the frames of routines that ended or were stopped.
    void CleanupRoutines();

private:
    struct RoutineRecord {
        uint64_t id;
        const Component* owner;  // key for StopAllRoutines, never dereferenced
        Ref<Component> ownerRef;
        Routine::Handle root;
        detail::RoutineContext context;
        bool dead = false;
        bool running = false;
    };
    struct ScheduledCall {
        Ref<Component> owner;
        const Component* ownerKey;
        std::string method;
        double due;
        uint64_t order;
    };

    void Resume(RoutineRecord& r);
    bool IsDue(RoutineRecord& r, WaitPhase phase);

    const TimeState& time_;
    std::vector<std::unique_ptr<RoutineRecord>> routines_;
    uint64_t nextRoutineId_ = 1;
    std::vector<ScheduledCall> scheduled_;
    uint64_t nextScheduleOrder_ = 1;
};

}  // namespace engine
