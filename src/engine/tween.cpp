#include "engine/tween.h"

#include "engine/engine.h"
#include "engine/log.h"

#include <tweeny/tweeny.h>

#include <algorithm>
#include <exception>
#include <string>

namespace engine {
namespace {

using detail::TweenChannels;
using Curve = tweeny::tween<float, float, float, float>;

// tweeny measures a curve in whole 16-bit time units. We drive every curve by its progress and
// keep the seconds ourselves, so each curve gets the whole range: a tween may last any number of
// seconds, and its easing is sampled in steps of 1/65535 of the way whatever its length.
constexpr uint16_t kCurveUnits = 65535;

Curve MakeCurve(const TweenChannels& from, const TweenChannels& to, Ease ease) {
    Curve curve = tweeny::from(from[0], from[1], from[2], from[3]);
    curve.to(to[0], to[1], to[2], to[3]).during(kCurveUnits);
    using tweeny::easing;
    switch (ease) {
        case Ease::Linear:
            curve.via(easing::linear);
            break;
        case Ease::QuadIn:
            curve.via(easing::quadraticIn);
            break;
        case Ease::QuadOut:
            curve.via(easing::quadraticOut);
            break;
        case Ease::QuadInOut:
            curve.via(easing::quadraticInOut);
            break;
        case Ease::CubicIn:
            curve.via(easing::cubicIn);
            break;
        case Ease::CubicOut:
            curve.via(easing::cubicOut);
            break;
        case Ease::CubicInOut:
            curve.via(easing::cubicInOut);
            break;
        case Ease::SineIn:
            curve.via(easing::sinusoidalIn);
            break;
        case Ease::SineOut:
            curve.via(easing::sinusoidalOut);
            break;
        case Ease::SineInOut:
            curve.via(easing::sinusoidalInOut);
            break;
    }
    return curve;
}

// The object whose "being destroyed" mark ends an owner's tweens before the owner is freed.
const GameObject* MarkHolder(Object& owner) {
    if (auto* component = dynamic_cast<Component*>(&owner)) return &component->GetGameObject();
    return dynamic_cast<GameObject*>(&owner);
}

void ReportError(const char* what, const std::exception* e) {
    Debug::LogError(std::string("A tween's ") + what + " stopped with an error: " + (e ? e->what() : "unknown error"));
}

}  // namespace

struct TweenSystem::Record {
    uint64_t id = 0;
    Ref<Object> owner;
    const GameObject* ownerObject = nullptr;  // read only while `owner` is alive
    Curve curve;
    TweenChannels to{};
    double duration = 0;
    double elapsed = 0;
    TweenTime time = TweenTime::Scaled;
    uint64_t startFrame = 0;
    std::function<void(const TweenChannels&)> apply;
    std::function<void()> onComplete;
    bool ended = false;
};

TweenSystem::TweenSystem(Engine& engine) : engine_(engine) {}
TweenSystem::~TweenSystem() = default;

TweenHandle TweenSystem::StartChannels(Object& owner, const TweenChannels& from, const TweenChannels& to,
                                       TweenOptions options, std::function<void(const TweenChannels&)> apply) {
    double duration = options.duration;
    if (!(duration >= 0)) {
        Debug::LogWarning("A tween was given a negative or undefined duration; it ends at its first step");
        duration = 0;
    }
    auto made = std::make_unique<Record>();
    Record& record = *made;
    record.id = nextId_++;
    record.owner.Reset(&owner);
    record.ownerObject = MarkHolder(owner);
    record.curve = MakeCurve(from, to, options.ease);
    record.to = to;
    record.duration = duration;
    record.time = options.time;
    record.startFrame = engine_.Time().frameCount;
    record.apply = std::move(apply);
    record.onComplete = std::move(options.onComplete);
    tweens_.push_back(std::move(made));

    const TweenHandle handle{record.id};
    if (!OwnerAlive(record)) {
        Drop(record);
        return handle;
    }
    // The start value shows from the frame the tween starts in, not one frame later.
    Call(record, [&] { record.apply(from); });
    return handle;
}

TweenSystem::Record* TweenSystem::Find(TweenHandle handle) const {
    if (!handle) return nullptr;
    for (const auto& r : tweens_)
        if (r->id == handle.id) return r->ended ? nullptr : r.get();
    return nullptr;
}

bool TweenSystem::OwnerAlive(const Record& record) const {
    if (!record.owner) return false;
    return !(record.ownerObject && record.ownerObject->IsDestroyed());
}

bool TweenSystem::Kill(TweenHandle handle) {
    Record* record = Find(handle);
    if (!record) return false;
    const bool wasRunning = OwnerAlive(*record);
    Drop(*record);
    return wasRunning;
}

bool TweenSystem::Complete(TweenHandle handle) {
    Record* record = Find(handle);
    if (!record) return false;
    if (!OwnerAlive(*record)) {
        Drop(*record);
        return false;
    }
    Finish(*record);
    return true;
}

int TweenSystem::KillAll(const Object& owner) {
    int killed = 0;
    for (const auto& r : tweens_) {
        if (r->ended || r->owner.Get() != &owner) continue;
        if (OwnerAlive(*r)) ++killed;
        r->ended = true;
    }
    if (walking_ == 0) Compact();
    return killed;
}

bool TweenSystem::IsRunning(TweenHandle handle) const {
    const Record* record = Find(handle);
    return record && OwnerAlive(*record);
}

size_t TweenSystem::RunningCount() const {
    return size_t(
        std::count_if(tweens_.begin(), tweens_.end(), [&](const auto& r) { return !r->ended && OwnerAlive(*r); }));
}

void TweenSystem::Step(float scaledDelta) {
    const TimeState& time = engine_.Time();
    const uint64_t frame = time.frameCount;
    ++walking_;
    // Tweens started by a setter or a completion below are appended and wait for the next frame.
    const size_t count = tweens_.size();
    for (size_t i = 0; i < count; ++i) {
        Record& record = *tweens_[i];
        if (record.ended || record.startFrame >= frame) continue;
        if (!OwnerAlive(record)) {
            record.ended = true;
            continue;
        }
        const float delta = record.time == TweenTime::Scaled ? scaledDelta : time.unscaledDeltaTime;
        if (delta > 0) record.elapsed += double(delta);
        if (record.elapsed >= record.duration) {
            Finish(record);
            continue;
        }
        const TweenChannels& now = record.curve.seek(float(record.elapsed / record.duration), true);
        Call(record, [&] { record.apply(now); });
    }
    --walking_;
    if (walking_ == 0) Compact();
}

void TweenSystem::Finish(Record& record) {
    // The exact end value, not the curve's last sample, so a finished fade is exactly clear.
    const TweenChannels end = record.to;
    if (!Call(record, [&] { record.apply(end); })) return;
    if (!OwnerAlive(record)) {
        // The setter destroyed the owner: a completion would be a call on an object going away.
        Drop(record);
        return;
    }
    std::function<void()> completion = std::move(record.onComplete);
    Drop(record);  // ended before the completion runs, so the completion may start a tween anew
    if (!completion) return;
    try {
        completion();
    } catch (const std::exception& e) {
        ReportError("completion", &e);
    } catch (...) {
        ReportError("completion", nullptr);
    }
}

bool TweenSystem::Call(Record& record, const std::function<void()>& call) {
    try {
        call();
        return true;
    } catch (const std::exception& e) {
        ReportError("setter", &e);
    } catch (...) {
        ReportError("setter", nullptr);
    }
    Drop(record);
    return false;
}

void TweenSystem::Drop(Record& record) {
    record.ended = true;
    if (walking_ == 0) Compact();
}

void TweenSystem::Compact() {
    tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(), [](const auto& r) { return r->ended; }),
                  tweens_.end());
}

}  // namespace engine
