#include "bot/pointer_gesture.h"

#include "engine/input.h"

#include <algorithm>

namespace Bot {

PointerGesture::PointerGesture(std::vector<engine::Vector2> path, Options options)
    : path_(std::move(path)), options_(std::move(options)) {
    if (path_.empty()) path_.push_back({0, 0});
    options_.minHoldFrames = std::max(0, options_.minHoldFrames);
    options_.maxHoldFrames = std::max(options_.minHoldFrames, options_.maxHoldFrames);
}

bool PointerGesture::Feed(engine::InputState& input) {
    if (next_ == 0) {
        Press(input, path_[0]);
        next_ = 1;
        return true;
    }
    if (next_ < path_.size()) {
        Move(input, path_[next_++]);
        return true;
    }
    if (!down_) return false;
    const bool mayGo = held_ >= options_.minHoldFrames &&
                       (held_ >= options_.maxHoldFrames || !options_.mayRelease || options_.mayRelease());
    if (mayGo) {
        Release(input, at_);
        return false;
    }
    ++held_;
    // A finger held still reports nothing; the mouse is simply where it was.
    return true;
}

void PointerGesture::Abandon(engine::InputState& input) {
    if (down_) Release(input, at_);
    next_ = path_.size();
}

void PointerGesture::Press(engine::InputState& input, engine::Vector2 at) {
    at_ = at;
    down_ = true;
    if (options_.via == Via::Finger) {
        input.TouchEvent(options_.fingerId, engine::TouchPhase::Began, at);
    } else {
        input.MouseMove(at);
        input.MouseButton(0, true);
    }
}

void PointerGesture::Move(engine::InputState& input, engine::Vector2 at) {
    at_ = at;
    if (options_.via == Via::Finger)
        input.TouchEvent(options_.fingerId, engine::TouchPhase::Moved, at);
    else
        input.MouseMove(at);
}

void PointerGesture::Release(engine::InputState& input, engine::Vector2 at) {
    at_ = at;
    down_ = false;
    if (options_.via == Via::Finger) {
        input.TouchEvent(options_.fingerId, engine::TouchPhase::Ended, at);
    } else {
        input.MouseMove(at);
        input.MouseButton(0, false);
    }
}

}  // namespace Bot
