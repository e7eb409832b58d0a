/*
 * Turns a list of screen points into one press, drag and release, one input step per frame. Feed
 * walks the path, then counts frames held at its end, with optional nudges in between, and
 * releases once the hold limits and the mayRelease callback allow it. Press, Move and Release hide
 * whether a finger or the mouse is reported and keep at_ current, so Abandon can let go in place.
 */
#include "bot/pointer_gesture.h"

#include "engine/input.h"

#include <algorithm>

namespace Bot {

PointerGesture::PointerGesture(std::vector<engine::Vector2> path, Options options)
    : path_(std::move(path)), options_(std::move(options)) {
    // Feed and Abandon rely on at least one point: path_[0] is the press, and a size of zero would
    // leave next_ at 0 after Abandon, so a later Feed would press.
    if (path_.empty()) path_.push_back({0, 0});
    options_.minHoldFrames = std::max(0, options_.minHoldFrames);
    options_.maxHoldFrames = std::max(options_.minHoldFrames, options_.maxHoldFrames);
    options_.nudgeFrames = std::max(1, options_.nudgeFrames);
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
    const engine::Vector2 end = path_.back();
    if (nudging_ > 0) {
        // Out for the first half, back for the second, ending where the path ended.
        --nudging_;
        const int frames = options_.nudgeFrames;
        // With nudgeFrames 5, nudging_ runs from 9 down to 0, so step goes 1 to 5 and back to 0.
        const int step = nudging_ >= frames ? 2 * frames - nudging_ : nudging_;
        Move(input, end + options_.nudge * (float(step) / float(frames)));
        ++held_;
        return true;
    }
    // A nudge under way finishes before this is reached, so the hold can outlast maxHoldFrames by
    // the rest of that nudge.
    const bool mayGo = held_ >= options_.minHoldFrames &&
                       (held_ >= options_.maxHoldFrames || !options_.mayRelease || options_.mayRelease());
    if (mayGo) {
        Release(input, end);
        return false;
    }
    ++held_;
    if (options_.nudgeEvery > 0 && held_ % options_.nudgeEvery == 0 && held_ < options_.maxHoldFrames)
        nudging_ = 2 * options_.nudgeFrames;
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
