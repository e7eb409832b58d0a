#pragma once
// Sound components the scenes carry beside the game: the music that lasts across scenes, a sound
// played once after a delay, and the holder of the game's effect clips.
#include "engine/object.h"

namespace engine {
struct AudioClip;
}

// Background music: the first one made lasts for the whole run and fades in over 3 s; any later
// one (each visit of the home scene brings one) removes itself, so the music is never restarted.
class AudioNotDestroyable : public engine::Component {
public:
    // The one live instance; reads as empty once its object has been destroyed.
    static inline engine::Ref<AudioNotDestroyable> audioInstance;
    bool isTurningOn = false;
    float curVolume = 0;

    void Awake() override;
    void Start() override;
    void Update() override;
};

// A sound played once, `delay` seconds after its object's first frame; the object lasts across
// scene loads until the sound has finished, then removes itself. Only one plays at a time: one
// made while another is still recorded removes itself without a sound.
class AudioWithDelay : public engine::Component {
public:
    float delay = 1;  // seconds, 0 or more
    static inline engine::Ref<AudioWithDelay> playerInstance;
    bool toBeDestroyed = false;

    AudioWithDelay();
    void Awake() override;
    void Start() override;
    void Update() override;
    void PlayAudio();
};

// The game's effect clips in one place, set by the scene.
class AudioSFXManager : public engine::Component {
public:
    const engine::AudioClip* CorrectCardPlacement = nullptr;
    const engine::AudioClip* WrongCardPlacement = nullptr;
    const engine::AudioClip* NewCardOnTable = nullptr;
    const engine::AudioClip* NewCardInHand = nullptr;
    const engine::AudioClip* CardsInHandShowUp = nullptr;
    const engine::AudioClip* SuccessEnd = nullptr;
    const engine::AudioClip* LinePlacement = nullptr;
    const engine::AudioClip* takingCard = nullptr;
};
