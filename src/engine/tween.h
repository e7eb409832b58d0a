#pragma once
// Tweens: a value carried from one value to another over some seconds along an easing curve,
// written into its target at every animation step (a fade's colour, a card's position).
//
// Every tween is keyed to an owner (an engine Object, normally the component that started it). It
// lives only as long as its owner: once the owner is destroyed, or its object is being destroyed,
// the tween ends without writing its value or calling its completion. A setter may therefore touch
// whatever the owner keeps alive, and a completion may call into the owner.
//
// Timing follows the rest of the engine: a tween started during a frame (or between frames) makes
// its first step in the next frame's animation step, as new objects start on the next frame. The
// start value is written when the tween starts, so the frame it starts in already shows it. A tween
// whose length is zero ends at its first step. Tweens keep running while their owner is inactive.
#include "engine/math.h"
#include "engine/object.h"

#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

namespace engine {

class Engine;

// The curves a tween can follow from its start (0) to its end (1).
enum class Ease {
    Linear,
    QuadIn,
    QuadOut,
    QuadInOut,
    CubicIn,
    CubicOut,
    CubicInOut,
    SineIn,
    SineOut,
    SineInOut,
};

// Which clock drives a tween. Unscaled tweens keep going while the time scale is 0 (a pause
// screen fading in over a stopped game).
enum class TweenTime { Scaled, Unscaled };

struct TweenOptions {
    float duration = 0;  // seconds; 0 ends at the first step
    Ease ease = Ease::Linear;
    TweenTime time = TweenTime::Scaled;
    // Called once, after the end value has been written. Not called when the tween is killed or its
    // owner goes away.
    std::function<void()> onComplete = nullptr;
};

// Identifies a started tween so that it can be killed or completed; 0 is none.
struct TweenHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const TweenHandle&) const = default;
};

namespace detail {
// Every tweenable value travels as up to four float channels, so one curve type serves them all.
using TweenChannels = std::array<float, 4>;

template <class V>
struct TweenValue;
template <>
struct TweenValue<float> {
    static TweenChannels Pack(float v) { return {v, 0, 0, 0}; }
    static float Unpack(const TweenChannels& c) { return c[0]; }
};
template <>
struct TweenValue<Vector2> {
    static TweenChannels Pack(Vector2 v) { return {v.x, v.y, 0, 0}; }
    static Vector2 Unpack(const TweenChannels& c) { return {c[0], c[1]}; }
};
template <>
struct TweenValue<Vector3> {
    static TweenChannels Pack(Vector3 v) { return {v.x, v.y, v.z, 0}; }
    static Vector3 Unpack(const TweenChannels& c) { return {c[0], c[1], c[2]}; }
};
template <>
struct TweenValue<Color> {
    static TweenChannels Pack(Color v) { return {v.r, v.g, v.b, v.a}; }
    static Color Unpack(const TweenChannels& c) { return {c[0], c[1], c[2], c[3]}; }
};
}  // namespace detail

// The values a tween can carry: float, Vector2, Vector3, Color.
template <class V>
concept Tweenable = requires(V v, const detail::TweenChannels& c) {
    { detail::TweenValue<V>::Pack(v) } -> std::same_as<detail::TweenChannels>;
    { detail::TweenValue<V>::Unpack(c) } -> std::same_as<V>;
};

class TweenSystem {
public:
    explicit TweenSystem(Engine& engine);
    ~TweenSystem();
    TweenSystem(const TweenSystem&) = delete;
    TweenSystem& operator=(const TweenSystem&) = delete;

    // Carries a value from `from` to `to`, handing each step's value to `apply`. The value type
    // comes from `from` and `to` alone, so a lambda serves as the setter.
    template <Tweenable V>
    TweenHandle Start(Object& owner, V from, V to, TweenOptions options,
                      std::type_identity_t<std::function<void(V)>> apply);

    // Carries the owner's field from its current value to `to`:
    // `tweens.To(image, &Image::color, Color::Clear(), {.duration = 0.35f})`.
    template <class Owner, class Holder, Tweenable V>
    requires std::is_base_of_v<Object, Owner> && std::is_base_of_v<Holder, Owner> TweenHandle To(Owner& owner,
                                                                                                 V Holder::*field, V to,
                                                                                                 TweenOptions options);

    // Stops the tween where it is, without its completion. False when it was not running.
    bool Kill(TweenHandle handle);
    // Jumps to the end now: writes the end value and calls the completion. False when it was not
    // running (finished, killed, or its owner gone).
    bool Complete(TweenHandle handle);
    // Kills every tween of the owner; returns how many were running.
    int KillAll(const Object& owner);

    bool IsRunning(TweenHandle handle) const;
    size_t RunningCount() const;

    // Called by the engine in the frame's animation step. Unscaled tweens read the frame's
    // unscaled time from the engine's TimeState.
    void Step(float scaledDelta);

private:
    struct Record;
    TweenHandle StartChannels(Object& owner, const detail::TweenChannels& from, const detail::TweenChannels& to,
                              TweenOptions options, std::function<void(const detail::TweenChannels&)> apply);
    Record* Find(TweenHandle handle) const;
    bool OwnerAlive(const Record& record) const;
    // Writes the end value, ends the tween and calls its completion (owner permitting).
    void Finish(Record& record);
    // Runs a setter or a completion; one that throws ends its tween and is reported.
    bool Call(Record& record, const std::function<void()>& call);
    void Drop(Record& record);
    void Compact();

    Engine& engine_;
    std::vector<std::unique_ptr<Record>> tweens_;
    uint64_t nextId_ = 1;
    int walking_ = 0;  // > 0 while Step walks the list: ended tweens stay in place until it is done
};

template <Tweenable V>
TweenHandle TweenSystem::Start(Object& owner, V from, V to, TweenOptions options,
                               std::type_identity_t<std::function<void(V)>> apply) {
    using Value = detail::TweenValue<V>;
    return StartChannels(owner, Value::Pack(from), Value::Pack(to), std::move(options),
                         [apply = std::move(apply)](const detail::TweenChannels& c) {
                             if (apply) apply(Value::Unpack(c));
                         });
}

template <class Owner, class Holder, Tweenable V>
requires std::is_base_of_v<Object, Owner> && std::is_base_of_v<Holder, Owner> TweenHandle
TweenSystem::To(Owner& owner, V Holder::*field, V to, TweenOptions options) {
    Holder* holder = &owner;
    // The field is written only while the owner lives, so holding its address is safe.
    return Start<V>(owner, holder->*field, to, std::move(options), [holder, field](V v) { holder->*field = v; });
}

}  // namespace engine
