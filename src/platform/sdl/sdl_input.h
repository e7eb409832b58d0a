#pragma once
#include <SDL.h>

#include <optional>

namespace engine {
class InputState;
}

namespace platform {

// Turns SDL's window events into the engine's input. Window coordinates (top-left origin, in
// points) become screen pixels with the origin at the bottom-left, the engine's convention.
class SdlInput {
public:
    // `pixelScale`: drawable pixels per window point (above 1 on high-density screens).
    void SetGeometry(int screenHeightPixels, float pixelScale);
    // True when the event was input; false for anything else.
    bool Feed(const SDL_Event& event, engine::InputState& input) const;
    // After a frame: turns SDL's text input (the IME, a phone's on-screen keyboard) on while a
    // text field edits and off otherwise, and tells the IME where the caret is.
    void SyncTextInput(const engine::InputState& input);

private:
    int screenHeight_ = 720;
    float scale_ = 1.0f;
    std::optional<SDL_Rect> lastArea_;
};

}  // namespace platform
