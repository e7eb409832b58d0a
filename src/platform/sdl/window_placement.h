#pragma once
// Where the program's window stands between runs: its place and size on the screen and whether it
// fills the screen, kept in the preferences and taken again at the next start.
#include <optional>
#include <vector>

namespace engine {
class Preferences;
}

namespace platform {

struct ScreenRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const ScreenRect&) const = default;
};

struct WindowPlacement {
    ScreenRect window;  // the window's place and size (in points) when it does not fill the screen
    bool fullscreen = false;
    bool operator==(const WindowPlacement&) const = default;

    // What the preferences hold; nothing when they hold no placement, or one that cannot be a window.
    static std::optional<WindowPlacement> Read(engine::Preferences& preferences);
    // Into the preferences; saving them is the caller's.
    void Write(engine::Preferences& preferences) const;
};

// The window a kept placement opens as on the displays there are now (`displays`: their usable
// areas, the first the primary one). On a display that still shows the window's top edge, where
// it is grabbed, it keeps its place, shrunk to that display when larger; otherwise (the display
// it stood on is gone) it goes back to the default place (`place` empty) at a size the primary
// display can show.
struct OpeningPlacement {
    std::optional<ScreenRect> place;  // the whole window; empty: the size alone, centred
    int width = 0, height = 0;
    bool fullscreen = false;
};
OpeningPlacement FitToDisplays(const WindowPlacement& kept, const std::vector<ScreenRect>& displays);

}  // namespace platform
