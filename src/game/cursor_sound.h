#pragma once
// The insertion cursor's click and its repeat guard, and the helper that clicks whenever the
// cursor object is switched on.
#include "engine/object.h"

class CursorSound : public engine::Component {
public:
    float origVolume = 0.6f;
    float lastPlayedTime = 0;  // seconds since start

    // Plays the click on this object's audio source unless one was played less than 0.2 s ago.
    void PlayCursorSound();
};

class CursorActivatorChecker : public engine::Component {
public:
    engine::Ref<CursorSound> cursorSound;

    void OnEnable() override;
};
