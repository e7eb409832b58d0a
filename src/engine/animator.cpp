/*
 * Plays keyframed clips on a tree of objects, with timed messages and chains from one state to the
 * next. Each Step lets an animator first advance its clip time, which fires the events passed on
 * the way, and then evaluate its tracks at the new time and write them to the target objects.
 * Messages and activation hooks can run code that plays, stops, replaces or destroys the animator
 * in the middle of this, so playSerial_ changes on every such playback change, and the loops
 * compare it, along with a Ref to the animator, before going on.
 */
#include "engine/animator.h"

#include "engine/engine.h"
#include "engine/log.h"

#include <algorithm>

namespace engine {
namespace {

// Every kind of value is widened to a vec4, so sampling needs only one code path. Keys are kept in
// the order given; AddState sorts them later.
template <class T, class F>
AnimationTrack MakeTrack(std::string path, AnimatedProperty property, const std::vector<std::pair<float, T>>& keys,
                         F toVec) {
    AnimationTrack track;
    track.path = std::move(path);
    track.property = property;
    for (const auto& [time, value] : keys) track.keys.push_back({time, toVec(value)});
    return track;
}

glm::vec4 FromVector(const Vector3& v) { return {v, 0.0f}; }

// A handful of loop rounds per frame is normal; more means a huge frame or a tiny clip, and
// running each round's events would stall the frame for nothing anyone could see.
constexpr int kMaxRoundsPerAdvance = 1000;
// Next-state chains of clips without length could otherwise go round for ever.
constexpr int kMaxChainPerAdvance = 64;

}  // namespace

// ---- clips --------------------------------------------------------------------------------

AnimationTrack AnimationTrack::LocalPosition(std::string path, std::vector<std::pair<float, Vector3>> keys) {
    return MakeTrack(std::move(path), AnimatedProperty::LocalPosition, keys, FromVector);
}
AnimationTrack AnimationTrack::LocalEulerAngles(std::string path, std::vector<std::pair<float, Vector3>> keys) {
    return MakeTrack(std::move(path), AnimatedProperty::LocalEulerAngles, keys, FromVector);
}
AnimationTrack AnimationTrack::LocalScale(std::string path, std::vector<std::pair<float, Vector3>> keys) {
    return MakeTrack(std::move(path), AnimatedProperty::LocalScale, keys, FromVector);
}
AnimationTrack AnimationTrack::ColorOf(std::string path, std::vector<std::pair<float, Color>> keys,
                                       std::function<Color*(GameObject&)> colorSlot) {
    // Without a colour slot, Apply falls back to the first ColorTarget component on the target.
    AnimationTrack track = MakeTrack(std::move(path), AnimatedProperty::Color, keys,
                                     [](const Color& c) { return glm::vec4(c.r, c.g, c.b, c.a); });
    track.colorSlot = std::move(colorSlot);
    return track;
}
AnimationTrack AnimationTrack::Active(std::string path, std::vector<std::pair<float, bool>> keys) {
    return MakeTrack(std::move(path), AnimatedProperty::Active, keys,
                     [](bool on) { return glm::vec4(on ? 1.0f : 0.0f, 0, 0, 0); });
}

// Holds the first value before the first key and the last value after the last one. Needs keys in
// time order, which AddState sees to.
glm::vec4 AnimationTrack::Sample(float time) const {
    if (keys.empty()) return glm::vec4(0);
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // Finds the first key strictly later than time. The two checks above guarantee that it exists
    // and has a key before it. Keys at 0 and 2 with values 10 and 20, sampled at 0.5, give f =
    // 0.25 and so 12.5.
    const auto next =
        std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    // On and off cannot be blended, so the earlier key's value holds until the next key is
    // reached.
    if (property == AnimatedProperty::Active) return a.value;
    const float span = b.time - a.time;
    const float f = span > 0 ? (time - a.time) / span : 1.0f;
    return a.value + (b.value - a.value) * f;
}

// A length of zero or more is taken as given; a negative one means the clip ends at its latest key
// or event. Only the last key of each track is looked at, so the keys must be sorted.
float AnimationClip::Length() const {
    if (length >= 0) return length;
    float end = 0;
    for (const auto& t : tracks)
        if (!t.keys.empty()) end = std::max(end, t.keys.back().time);
    for (const auto& e : events) end = std::max(end, e.time);
    return end;
}

// ---- the animator ---------------------------------------------------------------------------

Animator::Animator() { GetEngine().Animation().Register(*this); }

Animator::~Animator() { GetEngine().Animation().Unregister(*this); }

// Adds a state, or replaces the one with the same name, so names stay unique. The sorts are
// stable: keys or events that share a time keep the order they were given in.
void Animator::AddState(AnimatorState state) {
    for (auto& t : state.clip.tracks)
        std::stable_sort(t.keys.begin(), t.keys.end(),
                         [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    auto& ev = state.clip.events;
    std::stable_sort(ev.begin(), ev.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    const std::string name = state.name;
    for (size_t i = 0; i < states_.size(); ++i) {
        if (states_[i].name == name) {
            states_[i] = std::move(state);
            // Replacing the state being played keeps its time and goes on playing, but the
            // bindings belong to the old tracks and are dropped. The new serial makes any event or
            // track loop in progress stop before it uses the old clip.
            if (int(i) == current_) {
                bindings_.assign(states_[i].clip.tracks.size(), {});
                ++playSerial_;
            }
            return;
        }
    }
    states_.push_back(std::move(state));
}

bool Animator::HasState(std::string_view name) const {
    return std::any_of(states_.begin(), states_.end(), [&](const auto& s) { return s.name == name; });
}

const std::string& Animator::CurrentStateName() const {
    static const std::string none;
    return current_ >= 0 ? states_[size_t(current_)].name : none;
}

float Animator::CurrentClipLength() const { return current_ >= 0 ? states_[size_t(current_)].clip.Length() : 0.0f; }

// A looping clip's time is not wrapped, so this counts rounds: 5 seconds into a 2 second loop
// gives 2.5. A clip without length reports 0 while playing and 1 afterwards.
float Animator::NormalizedTime() const {
    const float len = CurrentClipLength();
    if (current_ < 0) return 0;
    if (len <= 0) return playing_ ? 0.0f : 1.0f;
    return time_ / len;
}

void Animator::Play(std::string_view state, float normalizedTime) {
    for (size_t i = 0; i < states_.size(); ++i) {
        if (states_[i].name == state) {
            // An explicit Play made before the first Advance wins over the default state that
            // OnEnable asked for.
            startDefault_ = false;
            // The start is a fraction of the clip, so 0.5 of a 4 second clip enters at 2 seconds;
            // negative values count as 0. An unknown name only logs an error and leaves the
            // current playback running.
            Enter(int(i), std::max(0.0f, normalizedTime) * states_[i].clip.Length());
            return;
        }
    }
    Debug::LogError("Animator on " + GetGameObject().Name() + " has no state named " + std::string(state));
}

// Keeps the current state and time, so the objects stay in the pose they have. The new serial also
// ends an event loop that called this from a handler.
void Animator::Stop() {
    playing_ = false;
    startDefault_ = false;
    ++playSerial_;
}

// Only asks for the default state; the next Advance starts it. States can therefore still be added
// after enabling, and each time the animator is enabled again the default state starts over.
void Animator::OnEnable() {
    if (!defaultState.empty()) startDefault_ = true;
}

void Animator::Enter(int state, float time) {
    const AnimationClip& clip = states_[size_t(state)].clip;
    const float len = clip.Length();
    current_ = state;
    // A time past the end is cut to the end for a clip that plays once, but kept for a loop, where
    // it means whole rounds already done.
    time_ = clip.loop || len <= 0 ? time : std::min(time, len);
    playing_ = true;
    // Lets the first step after entering include an event that sits exactly at the start time.
    atStart_ = true;
    ++playSerial_;
    bindings_.assign(clip.tracks.size(), {});
}

// Fires the events after from, up to and including to. Leaving out from itself keeps an event from
// firing twice: steps from 0.3 to 0.5 and 0.5 to 0.7 meet an event at 0.5 only in the first.
// includeFrom is for the start of a state or round, where no earlier step covered that moment.
void Animator::FireEvents(float from, float to, bool includeFrom) {
    // Copied first: a handler may add states, which moves the clips.
    std::vector<AnimationEvent> due;
    for (const auto& e : states_[size_t(current_)].clip.events)
        if ((e.time > from || (includeFrom && e.time == from)) && e.time <= to) due.push_back(e);
    const uint64_t serial = playSerial_;
    Ref<Animator> self(this);
    for (const auto& e : due) {
        if (!self || serial != playSerial_) return;  // a handler restarted or stopped playback
        if (!GetGameObject().SendMessage(e.function, e.argument))
            Debug::LogWarning("Animation event " + e.function + " has no receiver on " + GetGameObject().Name());
    }
}

// Moves the clip time on by the given seconds, scaled by the animator's and the state's speed, and
// spends time left at a clip's end on the next state. It writes no pose except when a state hands
// over; Step calls Evaluate afterwards. time_ changes only after the events of a stretch have
// fired, so handlers still see the time before it.
void Animator::Advance(float seconds) {
    if (startDefault_) {
        startDefault_ = false;
        Play(defaultState);
    }
    if (!playing_ || current_ < 0) return;
    float remaining = std::max(0.0f, seconds) * std::max(0.0f, speed);  // in seconds of the animator
    Ref<Animator> self(this);
    for (int chain = 0; chain < kMaxChainPerAdvance; ++chain) {
        // Copied: event handlers may add states, which moves them.
        const AnimatorState& st = states_[size_t(current_)];
        const float rate = std::max(0.0f, st.speed);
        const float len = st.clip.Length();
        const bool loop = st.clip.loop;
        const std::string name = st.name;
        const std::string next = st.nextState;
        const uint64_t serial = playSerial_;
        auto interrupted = [&] { return !self || serial != playSerial_ || !playing_; };
        float dt = remaining * rate;  // in clip time
        // At zero speed or zero time nothing moves, and atStart_ stays set, so events at the start
        // wait for the first real step. A clip without length passes on, since it can end without
        // any time going by.
        if (dt <= 0 && len > 0) return;

        if (loop) {
            if (len <= 0) return;  // a looping clip without length holds its pose
            // Each pass covers the rest of one round. With length 1, time 0.75 and dt 0.5, the
            // first pass fires up to 1 and sets the time to 1; the second starts at 0, fires up to
            // 0.25 and ends at 1.25.
            for (int round = 0; dt > 0; ++round) {
                if (round >= kMaxRoundsPerAdvance) {
                    // The time still moves by the full amount, so the pose is right; only the
                    // events of the skipped rounds are lost.
                    time_ += dt;
                    return;
                }
                const float pos = time_ - len * std::floor(time_ / len);
                const float toEnd = len - pos;
                // An event at a round's start belongs to that round: it fires as the round begins.
                const bool fromStart = atStart_ || pos == 0;
                atStart_ = false;
                if (dt < toEnd) {
                    FireEvents(pos, pos + dt, fromStart);
                    if (interrupted()) return;
                    time_ += dt;
                    return;
                }
                FireEvents(pos, len, fromStart);
                if (interrupted()) return;
                // Land exactly on the round's end, so the next round starts at 0 and no event
                // is met twice through rounding.
                time_ = len * (std::floor(time_ / len) + 1.0f);
                dt -= toEnd;
            }
            return;
        }

        const bool fromStart = atStart_;
        atStart_ = false;
        if (time_ + dt < len) {
            FireEvents(time_, time_ + dt, fromStart);
            if (interrupted()) return;
            time_ += dt;
            return;
        }
        const float used = len - time_;
        FireEvents(time_, len, fromStart);
        if (interrupted()) return;
        time_ = len;
        if (next.empty()) {
            playing_ = false;
            return;
        }
        // Clip time used is turned back into animator seconds. With rate 2 and 1 second remaining,
        // a clip that needed 0.5 more used 0.25 seconds, so 0.75 go to the next state at its own
        // speed. Rate 0 gets here only for a clip without length, and the division must be
        // avoided.
        remaining = rate > 0 ? std::max(0.0f, remaining - used / rate) : 0.0f;
        // Looked up after the events have fired, so a state that a handler has just added is
        // found.
        int index = -1;
        for (size_t i = 0; i < states_.size(); ++i)
            if (states_[i].name == next) index = int(i);
        if (index < 0) {
            Debug::LogError("Animator on " + GetGameObject().Name() + " has no state named " + next + " to follow " +
                            name);
            playing_ = false;
            return;
        }
        // The state that ends shows its last pose before the next takes over.
        Evaluate();
        if (interrupted()) return;
        // The new state starts at 0, and the next pass spends the remaining time on it.
        Enter(index, 0);
    }
}

// Finds the object a track animates and remembers it until the bindings are reset by Enter or by
// replacing the current state. A failed search is remembered too, so the path is not walked and
// the warning not logged again on every frame.
GameObject* Animator::Resolve(size_t track) {
    Binding& b = bindings_[track];
    if (GameObject* o = b.target.Get()) return o;
    if (b.resolved) return nullptr;  // looked for already and missing (or gone)
    b.resolved = true;
    const std::string& path = states_[size_t(current_)].clip.tracks[track].path;
    Transform* t = &GetTransform();
    size_t start = 0;
    // Goes down one child name per slash. An empty path leaves t at the animator's own object, and
    // empty parts, as in a doubled slash, are skipped.
    while (t && start < path.size()) {
        const size_t slash = path.find('/', start);
        const std::string_view part =
            std::string_view(path).substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (!part.empty()) t = t->Find(part);
        start = slash == std::string::npos ? path.size() : slash + 1;
    }
    if (!t) {
        Debug::LogWarning("Animator on " + GetGameObject().Name() + ": state " + CurrentStateName() + " animates " +
                          path + ", which is not there");
        return nullptr;
    }
    b.target.Reset(&t->GetGameObject());
    return &t->GetGameObject();
}

void Animator::Apply(GameObject& target, size_t index, float time) {
    const AnimationTrack& track = states_[size_t(current_)].clip.tracks[index];
    if (track.keys.empty()) return;
    const glm::vec4 v = track.Sample(time);
    Transform& t = target.GetTransform();
    switch (track.property) {
        case AnimatedProperty::LocalPosition:
            t.SetLocalPosition(Vector3(v));
            break;
        case AnimatedProperty::LocalEulerAngles:
            t.SetLocalEulerAngles(Vector3(v));
            break;
        case AnimatedProperty::LocalScale:
            t.SetLocalScale(Vector3(v));
            break;
        case AnimatedProperty::Active:
            target.SetActive(v.x != 0.0f);
            break;
        case AnimatedProperty::Color: {
            if (track.colorSlot) {
                // The slot function may return null for a target it has no colour for; then
                // nothing is painted.
                if (Color* slot = track.colorSlot(target)) *slot = Color(v.r, v.g, v.b, v.a);
                return;
            }
            for (const auto& c : target.Components()) {
                if (auto* ct = dynamic_cast<ColorTarget*>(c.get())) {
                    ct->SetColor(Color(v.r, v.g, v.b, v.a));
                    return;
                }
            }
            // Said once: a fade that silently does nothing is hard to find.
            if (!bindings_[index].toldNoColor) {
                bindings_[index].toldNoColor = true;
                Debug::LogWarning("Animator on " + GetGameObject().Name() + ": state " + CurrentStateName() +
                                  " paints " + target.Name() +
                                  ", which has no colour target (give the track a colour slot)");
            }
            break;
        }
    }
}

// Writes the pose for the current time to every track's target. A loop is wrapped into its round,
// so time 2.5 in a clip of length 1 samples at 0.5; other clips stop at their end. The time is
// fixed before the first track is applied, so all tracks show the same moment.
void Animator::Evaluate() {
    if (current_ < 0) return;
    const AnimationClip& clip = states_[size_t(current_)].clip;
    const float len = clip.Length();
    float time = time_;
    if (clip.loop && len > 0)
        time = time_ - len * std::floor(time_ / len);
    else
        time = std::min(time_, std::max(len, 0.0f));
    const size_t count = clip.tracks.size();
    const uint64_t serial = playSerial_;
    Ref<Animator> self(this);
    for (size_t i = 0; i < count; ++i) {
        // Switching an object off (or on) runs its hooks, which may replay this animator or add
        // states: the clip is looked up afresh for every track.
        if (!self || serial != playSerial_) return;
        const AnimationClip& now = states_[size_t(current_)].clip;
        if (i >= now.tracks.size()) return;
        if (GameObject* target = Resolve(i)) Apply(*target, i, time);
    }
}

// ---- the system -----------------------------------------------------------------------------

void AnimationSystem::Register(Animator& animator) { animators_.Add(animator); }

void AnimationSystem::Unregister(Animator& animator) { animators_.Remove(animator); }

size_t AnimationSystem::AnimatorCount() const { return animators_.Size(); }

void AnimationSystem::Step(float dt) {
    // A snapshot of references: event handlers may make or destroy animators.
    const std::vector<Animator*> live = animators_.Snapshot();
    std::vector<Ref<Animator>> all(live.begin(), live.end());
    for (auto& ref : all) {
        Animator* a = ref.Get();
        // An animator that an earlier one's handler destroyed or switched off in this step is
        // passed over; one created during the step waits for the next.
        if (!a || !a->IsActiveAndEnabled()) continue;
        const bool wasPlaying = a->IsPlaying();
        a->Advance(dt);
        if (!ref) continue;
        // wasPlaying lets a clip that ended in this very step still write its last pose. After
        // that the animator leaves its targets alone, and other code can move them.
        if ((wasPlaying || a->IsPlaying()) && a->IsActiveAndEnabled()) a->Evaluate();
    }
}

}  // namespace engine
