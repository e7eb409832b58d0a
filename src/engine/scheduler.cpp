#include "engine/scheduler.h"

#include "engine/log.h"

#include <algorithm>
#include <exception>
#include <utility>

namespace engine {
namespace {

void LogRoutineError(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        Debug::LogError(std::string("A routine stopped with an error: ") + e.what());
    } catch (...) {
        Debug::LogError("A routine stopped with an unknown error");
    }
}

bool OwnerGone(const Component* owner) { return !owner || owner->GetGameObject().IsDestroyed(); }

}  // namespace

Scheduler::~Scheduler() {
    // Moved out first: a frame's destructors may still reach the scheduler.
    auto left = std::move(routines_);
    routines_.clear();
    for (auto& r : left)
        if (r->root) r->root.destroy();
}

// ---- routines --------------------------------------------------------------------------

RoutineHandle Scheduler::StartRoutine(Component& owner, Routine routine) {
    if (!routine.Valid()) return {};
    const GameObject& object = owner.GetGameObject();
    if (!object.ActiveInHierarchy() || object.IsDestroyed()) {
        Debug::LogWarning("A routine cannot start on the inactive object " + object.Name());
        return {};
    }
    auto record = std::make_unique<RoutineRecord>();
    record->id = nextRoutineId_++;
    record->owner = &owner;
    record->ownerRef.Reset(&owner);
    record->root = routine.Release();
    record->context.time = &time_;
    record->root.promise().context = &record->context;
    RoutineRecord& r = *record;
    routines_.push_back(std::move(record));
    Resume(r);  // the first step runs inside the starting call
    return {r.id};
}

void Scheduler::Resume(RoutineRecord& r) {
    if (r.dead || !r.root || r.root.done()) {
        r.dead = true;
        return;
    }
    // Where the chain stopped: the innermost child awaiting a wait, or the routine itself.
    coro::coroutine_handle<> point = r.context.resumePoint ? r.context.resumePoint : r.root;
    r.context.wait = nullptr;
    r.context.resumePoint = {};
    r.running = true;
    point.resume();
    r.running = false;
    if (r.root.done()) {
        r.dead = true;
        if (std::exception_ptr error = std::exchange(r.root.promise().error, nullptr)) LogRoutineError(error);
    }
}

bool Scheduler::IsDue(RoutineRecord& r, WaitPhase phase) {
    Wait* wait = r.context.wait;
    // Every suspension names its wait; should one not, the routine step resumes it rather than
    // leaving it suspended for ever.
    if (!wait) return phase == WaitPhase::Routines;
    if (wait->Phase() != phase) return false;
    try {
        return wait->IsReady(time_);
    } catch (...) {
        // A readiness test that throws ends its routine, as a throwing step does.
        r.dead = true;
        LogRoutineError(std::current_exception());
        return false;
    }
}

void Scheduler::RunRoutines(WaitPhase phase) {
    // Routines started during this step ran their first step already; they wait for the next.
    const size_t count = routines_.size();
    for (size_t i = 0; i < count; ++i) {
        RoutineRecord& r = *routines_[i];
        if (r.dead) continue;
        if (OwnerGone(r.ownerRef.Get())) {
            r.dead = true;
            continue;
        }
        if (IsDue(r, phase)) Resume(r);
    }
}

void Scheduler::StopRoutine(RoutineHandle handle) {
    for (auto& r : routines_)
        if (r->id == handle.id) r->dead = true;
}

void Scheduler::StopAllRoutines(const Component& owner) {
    for (auto& r : routines_)
        if (r->owner == &owner) r->dead = true;
}

bool Scheduler::IsRoutineRunning(RoutineHandle handle) const {
    for (const auto& r : routines_)
        if (r->id == handle.id) return !r->dead;
    return false;
}

size_t Scheduler::RunningRoutineCount() const {
    return size_t(std::count_if(routines_.begin(), routines_.end(), [](const auto& r) { return !r->dead; }));
}

void Scheduler::CleanupRoutines() {
    std::vector<std::unique_ptr<RoutineRecord>> all = std::move(routines_);
    routines_.clear();
    std::vector<std::unique_ptr<RoutineRecord>> keep;
    std::vector<std::unique_ptr<RoutineRecord>> doomed;
    keep.reserve(all.size());
    for (auto& r : all) (r->dead && !r->running ? doomed : keep).push_back(std::move(r));
    routines_ = std::move(keep);
    // Freed after the list is whole again: a frame's destructors may start or stop routines.
    for (auto& r : doomed)
        if (r->root) r->root.destroy();
}

void Scheduler::OnOwnerDestroyed(const Component& owner) {
    StopAllRoutines(owner);
    CancelScheduled(owner);
}

// ---- delayed calls ---------------------------------------------------------------------

void Scheduler::Schedule(Component& owner, std::string method, float delaySeconds) {
    scheduled_.push_back({Ref<Component>(&owner), &owner, std::move(method),
                          time_.time + double(std::max(0.0f, delaySeconds)), nextScheduleOrder_++});
}

void Scheduler::CancelScheduled(const Component& owner, std::string_view method) {
    scheduled_.erase(
        std::remove_if(scheduled_.begin(), scheduled_.end(),
                       [&](const auto& s) { return s.ownerKey == &owner && (method.empty() || s.method == method); }),
        scheduled_.end());
}

bool Scheduler::IsScheduled(const Component& owner, std::string_view method) const {
    return std::any_of(scheduled_.begin(), scheduled_.end(),
                       [&](const auto& s) { return s.ownerKey == &owner && (method.empty() || s.method == method); });
}

void Scheduler::RunScheduled() {
    // Due calls run in the order they were asked for; calls scheduled during this step wait for a
    // later frame. Each is taken from the list just before it runs, so a call that an earlier one
    // cancels, or whose owner an earlier one destroys, does not run.
    const uint64_t askedBefore = nextScheduleOrder_;
    for (;;) {
        auto it = std::find_if(scheduled_.begin(), scheduled_.end(),
                               [&](const auto& s) { return s.order < askedBefore && s.due <= time_.time; });
        if (it == scheduled_.end()) break;
        ScheduledCall call = std::move(*it);
        scheduled_.erase(it);
        Component* c = call.owner.Get();
        if (OwnerGone(c)) continue;
        if (!c->ReceiveMessage(call.method, {}))
            Debug::LogWarning("Delayed call " + call.method + " has no receiver on " + c->GetGameObject().Name());
    }
}

}  // namespace engine
