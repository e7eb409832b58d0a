#pragma once
// One press of the pointer as a hand makes it: down at the first point of a path, along the
// path one point a frame, held at its end until it may be let go, and up there. It is fed into
// the engine's input before a frame, the way the platform feeds the mouse or a finger.
#include "engine/math.h"

#include <functional>
#include <vector>

namespace engine {
class InputState;
}

namespace Bot {

class PointerGesture {
public:
    enum class Via { Mouse, Finger };
    struct Options {
        Via via = Via::Mouse;
        int fingerId = 0;
        // Frames the pointer stays down at the end of the path before it may come up, and after
        // which it comes up whatever `mayRelease` says.
        int minHoldFrames = 1;
        int maxHoldFrames = 1;
        // Asked once a frame while held, from minHoldFrames on; none lets go at minHoldFrames.
        std::function<bool()> mayRelease;
        // While held and not let go, every `nudgeEvery` frames the pointer goes out by `nudge`
        // and back, `nudgeFrames` frames each way, as a hand shifts what it holds when nothing
        // happens.
        engine::Vector2 nudge{0, 0};
        int nudgeEvery = 0;
        int nudgeFrames = 5;
    };

    // `path` holds at least the press point (screen pixels, origin bottom-left).
    PointerGesture(std::vector<engine::Vector2> path, Options options);

    // This frame's input; false once the release has been fed, which ends the gesture.
    bool Feed(engine::InputState& input);
    // Lets go at once where the pointer is (what a hand does when the screen changes under it).
    void Abandon(engine::InputState& input);
    bool IsDown() const { return down_; }

private:
    void Press(engine::InputState& input, engine::Vector2 at);
    void Move(engine::InputState& input, engine::Vector2 at);
    void Release(engine::InputState& input, engine::Vector2 at);

    std::vector<engine::Vector2> path_;
    Options options_;
    size_t next_ = 0;  // the path point fed next
    int held_ = 0;     // frames held at the end so far
    bool down_ = false;
    engine::Vector2 at_{0, 0};
    int nudging_ = 0;  // frames of the current nudge still to come
};

}  // namespace Bot
