#pragma once
// Keyframed animation of an object and its children, played by named states.
//
// A state holds one clip. A clip has tracks, each animating one property of the animator's own
// object (path "") or of a descendant found by names ("Body/Front"): local position, local
// rotation as euler angles in degrees, local scale, colour, active flag. Values between keys
// are linear (euler angles component by component, so a turn from 0 to 180 degrees is a half
// turn); the active flag steps (the last key at or before the time holds). Before the first key
// the first key's value holds, after the last the last's.
//
// Time: a playing state advances by the frame's scaled time × the animator's speed × the state's
// speed, in the animation phase of the frame. Events fire exactly once each time playback passes
// their time, in time order, also when one frame jumps over several (or over a loop's end), by
// sending their message to the animator's object. A state that plays once stops at its end,
// unless it names a next state, which then starts with the time left over.
#include "engine/math.h"
#include "engine/object.h"
#include "engine/registry.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class Engine;

// A component whose colour an animation can drive. Colour tracks paint the first such component
// of their object, unless the track names its own colour slot (see AnimationTrack::ColorOf).
class ColorTarget {
public:
    virtual ~ColorTarget() = default;
    virtual Color GetColor() const = 0;
    virtual void SetColor(const Color& color) = 0;
};

enum class AnimatedProperty { LocalPosition, LocalEulerAngles, LocalScale, Color, Active };

struct Keyframe {
    float time = 0;      // seconds from the clip's start
    glm::vec4 value{0};  // xyz for vectors, rgba for colours, x != 0 for the active flag
};

struct AnimationTrack {
    std::string path;  // "" for the animator's own object, else child names joined by '/'
    AnimatedProperty property = AnimatedProperty::LocalPosition;
    std::vector<Keyframe> keys;  // sorted by time when added to a state
    // Colour tracks: where the colour lives on the target, asked afresh every frame (null when the
    // object has no such place right now). Unset: the object's first ColorTarget.
    std::function<Color*(GameObject&)> colorSlot;

    static AnimationTrack LocalPosition(std::string path, std::vector<std::pair<float, Vector3>> keys);
    static AnimationTrack LocalEulerAngles(std::string path, std::vector<std::pair<float, Vector3>> keys);
    static AnimationTrack LocalScale(std::string path, std::vector<std::pair<float, Vector3>> keys);
    static AnimationTrack ColorOf(std::string path, std::vector<std::pair<float, Color>> keys,
                                  std::function<Color*(GameObject&)> colorSlot = {});
    // A colour slot for the `color` field of the first component of type T on the target:
    // AnimationTrack::ColorOf("Body", keys, AnimationTrack::ColorField<SpriteRenderer>()).
    template <class T>
    static std::function<Color*(GameObject&)> ColorField() {
        return [](GameObject& o) -> Color* {
            T* c = o.GetComponent<T>();
            return c ? &c->color : nullptr;
        };
    }
    static AnimationTrack Active(std::string path, std::vector<std::pair<float, bool>> keys);

    // The value at `time` (interpolated, or stepped for the active flag).
    glm::vec4 Sample(float time) const;
};

struct AnimationEvent {
    float time = 0;
    std::string function;  // the message sent to the animator's object
    std::string argument;
};

struct AnimationClip {
    std::vector<AnimationTrack> tracks;
    std::vector<AnimationEvent> events;
    float length = -1;  // seconds; negative: up to the last key or event
    bool loop = false;

    float Length() const;
};

struct AnimatorState {
    std::string name;
    AnimationClip clip;
    float speed = 1;
    std::string nextState;  // played when a clip that does not loop ends; "" stops there
};

class Animator : public Component {
public:
    Animator();
    ~Animator() override;

    // Played from its start whenever the animator becomes enabled on an active object (and
    // nothing else was asked to play meanwhile); "" plays nothing until Play is called.
    std::string defaultState;
    float speed = 1;

    void AddState(AnimatorState state);
    bool HasState(std::string_view name) const;

    // Starts a state at a point of its clip (0 = start, 1 = end), also when it is the one
    // playing. An unknown name logs an error and leaves playback as it was.
    void Play(std::string_view state, float normalizedTime = 0);
    // Stops advancing; the animated values stay where they are.
    void Stop();
    bool IsPlaying() const { return playing_; }

    // "" before anything was played.
    const std::string& CurrentStateName() const;
    bool IsInState(std::string_view name) const { return current_ >= 0 && CurrentStateName() == name; }
    // Time in the state over the clip's length; keeps counting past 1 for loops (2.5 = halfway
    // through the third round), 1 at the end of a clip that played once.
    float NormalizedTime() const;
    float CurrentClipLength() const;
    float CurrentTime() const { return time_; }  // seconds into the state

    // Applies the current state at its current time (the animation phase does this every frame).
    void Evaluate();
    // Moves playback on by scaled seconds: values, events, the end and the next state.
    void Advance(float seconds);

    void OnEnable() override;

private:
    struct Binding {
        Ref<GameObject> target;
        bool resolved = false;
        bool toldNoColor = false;
    };
    void Enter(int state, float time);
    void FireEvents(float from, float to, bool includeFrom);
    GameObject* Resolve(size_t track);
    void Apply(GameObject& target, size_t track, float time);

    std::vector<AnimatorState> states_;
    int current_ = -1;
    float time_ = 0;  // seconds since the state began, not wrapped
    bool playing_ = false;
    bool startDefault_ = false;
    bool atStart_ = false;     // nothing played since the state began: an event at its start is due
    uint64_t playSerial_ = 0;  // changes with every Play, so handlers that restart are noticed
    std::vector<Binding> bindings_;
};

class AnimationSystem {
public:
    explicit AnimationSystem(Engine& /*engine*/) {}
    AnimationSystem(const AnimationSystem&) = delete;
    AnimationSystem& operator=(const AnimationSystem&) = delete;

    // Advances every animator that is enabled on an active object, in the order they were made.
    void Step(float dt);

    void Register(Animator& animator);
    void Unregister(Animator& animator);
    size_t AnimatorCount() const;

private:
    Registry<Animator> animators_;
};

}  // namespace engine
