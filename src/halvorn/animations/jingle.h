#pragma once
#include "engine/object.h"

#include <string>

namespace Halvorn::Animations {

// The channel's intro in the start scene.
class Jingle : public engine::Component {
public:
    enum class JinglePlayback { Enabled = 0, Disabled = 1 };
    static inline const std::string version = "2.0";

    // Plays the intro; when it has ended the application root moves on to the next scene.
    void Play();
};

}  // namespace Halvorn::Animations
