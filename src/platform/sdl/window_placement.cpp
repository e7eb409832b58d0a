#include "platform/sdl/window_placement.h"

#include "engine/stores.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <string_view>

namespace platform {
namespace {

constexpr const char* kKeyX = "window.x";
constexpr const char* kKeyY = "window.y";
constexpr const char* kKeyWidth = "window.width";
constexpr const char* kKeyHeight = "window.height";
constexpr const char* kKeyFullscreen = "window.fullscreen";

// Sides outside this are no window's: a file edited by hand, or from a broken run.
constexpr int kMinSide = 64;
constexpr int kMaxSide = 16384;
constexpr int kMaxCoordinate = 1 << 20;
// How much of the window's top edge a display must show for the window to be found and moved.
constexpr int kGrabWidth = 96;
constexpr int kGrabHeight = 32;

std::optional<int> ReadInt(engine::Preferences& preferences, const char* key) {
    const std::optional<std::string> text = preferences.Get(key);
    if (!text) return std::nullopt;
    int value = 0;
    const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
    if (error != std::errc() || end != text->data() + text->size()) return std::nullopt;
    return value;
}

}  // namespace

std::optional<WindowPlacement> WindowPlacement::Read(engine::Preferences& preferences) {
    const std::optional<int> x = ReadInt(preferences, kKeyX), y = ReadInt(preferences, kKeyY);
    const std::optional<int> w = ReadInt(preferences, kKeyWidth), h = ReadInt(preferences, kKeyHeight);
    if (!x || !y || !w || !h) return std::nullopt;
    if (*w < kMinSide || *h < kMinSide || *w > kMaxSide || *h > kMaxSide) return std::nullopt;
    if (std::abs(*x) > kMaxCoordinate || std::abs(*y) > kMaxCoordinate) return std::nullopt;
    WindowPlacement placement;
    placement.window = {*x, *y, *w, *h};
    placement.fullscreen = preferences.GetString(kKeyFullscreen, "0") == "1";
    return placement;
}

void WindowPlacement::Write(engine::Preferences& preferences) const {
    preferences.Set(kKeyX, std::to_string(window.x));
    preferences.Set(kKeyY, std::to_string(window.y));
    preferences.Set(kKeyWidth, std::to_string(window.width));
    preferences.Set(kKeyHeight, std::to_string(window.height));
    preferences.Set(kKeyFullscreen, fullscreen ? "1" : "0");
}

OpeningPlacement FitToDisplays(const WindowPlacement& kept, const std::vector<ScreenRect>& displays) {
    OpeningPlacement opening;
    opening.fullscreen = kept.fullscreen;
    opening.width = kept.window.width;
    opening.height = kept.window.height;
    const ScreenRect& w = kept.window;
    for (const ScreenRect& d : displays) {
        if (d.width <= 0 || d.height <= 0) continue;
        const int left = std::max(w.x, d.x), right = std::min(w.x + w.width, d.x + d.width);
        const bool topShown = w.y >= d.y && w.y + kGrabHeight <= d.y + d.height;
        if (!topShown || right - left < std::min(w.width, kGrabWidth)) continue;
        ScreenRect place = w;
        if (place.width > d.width) place.x = d.x, place.width = d.width;
        if (place.height > d.height) place.y = d.y, place.height = d.height;
        opening.place = place;
        opening.width = place.width;
        opening.height = place.height;
        return opening;
    }
    if (!displays.empty() && displays.front().width > 0 && displays.front().height > 0) {
        opening.width = std::min(opening.width, displays.front().width);
        opening.height = std::min(opening.height, displays.front().height);
    }
    return opening;
}

}  // namespace platform
