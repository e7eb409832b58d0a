#include "platform/command_line.h"

#include <charconv>
#include <cmath>

namespace platform {
namespace {
bool ParseSize(const std::string& text, int& width, int& height) {
    const auto x = text.find('x');
    if (x == std::string::npos) return false;
    int w = 0, h = 0;
    const char* begin = text.data();
    const char* mid = begin + x;
    const char* end = begin + text.size();
    auto a = std::from_chars(begin, mid, w);
    auto b = std::from_chars(mid + 1, end, h);
    if (a.ec != std::errc() || a.ptr != mid || b.ec != std::errc() || b.ptr != end) return false;
    // Smaller than a thumbnail or larger than any screen is a typing error, not a wish.
    if (w < 64 || h < 64 || w > 16384 || h > 16384) return false;
    width = w;
    height = h;
    return true;
}

bool ParseSeconds(const std::string& text, double& seconds) {
    double value = 0;
    auto r = std::from_chars(text.data(), text.data() + text.size(), value);
    if (r.ec != std::errc() || r.ptr != text.data() + text.size() || !std::isfinite(value) || value < 0) return false;
    seconds = value;
    return true;
}
}  // namespace

const char* CommandLine::Usage() {
    return "usage: dejiny [--editor] [--headless] [--scene NAME] [--seconds S] [--screenshot FILE.png] "
           "[--size WxH] [--config FILE]";
}

std::optional<CommandLine> CommandLine::Parse(const std::vector<std::string>& arguments, std::string* error) {
    CommandLine line;
    auto fail = [&](std::string why) -> std::optional<CommandLine> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& a = arguments[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= arguments.size()) return false;
            out = arguments[++i];
            return true;
        };
        std::string v;
        if (a == "--editor") {
            line.editor = true;
        } else if (a == "--headless") {
            line.headless = true;
        } else if (a == "--scene") {
            if (!value(line.scene) || line.scene.empty()) return fail("--scene needs a scene name");
        } else if (a == "--seconds") {
            double s = 0;
            if (!value(v) || !ParseSeconds(v, s)) return fail("--seconds needs a number of seconds, 0 or more");
            line.seconds = s;
        } else if (a == "--screenshot") {
            if (!value(line.screenshot) || line.screenshot.empty()) return fail("--screenshot needs a file name");
        } else if (a == "--size") {
            if (!value(v) || !ParseSize(v, line.width, line.height))
                return fail("--size needs WIDTHxHEIGHT, for example 1280x720");
        } else if (a == "--config") {
            if (!value(line.config) || line.config.empty()) return fail("--config needs a file");
        } else {
            return fail("unknown option: " + a);
        }
    }
    if (!line.screenshot.empty() && !line.seconds) return fail("--screenshot needs --seconds");
    return line;
}

}  // namespace platform
