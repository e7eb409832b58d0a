#pragma once
#include "engine/object.h"

#include <string>

namespace engine {
class Animator;
class AudioSource;
}  // namespace engine

namespace Halvorn::Animations {

// The channel's intro in the start scene: an animation with its sound, which the player may skip
// with a tap, a click or Space (on release). However it ends, the application root then loads
// the next scene, once.
class Jingle : public engine::Component {
public:
    enum class JinglePlayback { Enabled = 0, Disabled = 1 };
    static inline const std::string version = "2.0";
    // The animator state that holds the intro's animation.
    static inline const std::string stateName = "Jingle";
    // How long after Play the animation and the sound begin, in seconds.
    static constexpr float playDelay = 0.1f;

    Jingle();

    // Looked up when the object wakes: the first animator on this object or below it, and the
    // audio source on this object.
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::AudioSource> audioSource;

    // Starts the intro a moment later; returns at once. Only the first call counts, and none
    // after the intro has ended.
    void Play();
    // Ends the intro as a skip does.
    void JingleComplete_Callback();

    void Awake() override;
    void Update() override;

private:
    enum class Stage { Watching, Scheduled, Playing, Ended };

    void PlayAfterDelay();
    void StopAnimation();
    bool SkipGestureThisFrame() const;

    bool detectUserInput = true;
    Stage stage_ = Stage::Watching;
};

// On the animated object: the animation's end event calls JingleComplete_Callback here by name,
// and the jingle on this object or the nearest one above it ends.
class JingleAnimationCallback : public engine::Component {
public:
    JingleAnimationCallback();

    void JingleComplete_Callback();
};

}  // namespace Halvorn::Animations
