#include "platform/command_line.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>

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
    // Smaller than a thumbnail or larger than any screen is a typing error, not a wish; a
    // frame of 16384 × 16384 alone would take gigabytes.
    if (w < 64 || h < 64 || w > CommandLine::kMaxSide || h > CommandLine::kMaxSide) return false;
    width = w;
    height = h;
    return true;
}

// Digits only: a sign, a fraction or trailing letters are typing errors.
template <class Int>
bool ParseWhole(const std::string& text, Int& out) {
    if (text.empty() || text[0] < '0' || text[0] > '9') return false;
    Int value = 0;
    auto r = std::from_chars(text.data(), text.data() + text.size(), value);
    if (r.ec != std::errc() || r.ptr != text.data() + text.size()) return false;
    out = value;
    return true;
}

// The whole text as a decimal number, as std::from_chars reads one. The web toolchain's library
// has no from_chars for floating point; strtod reads the same texts once those from_chars refuses
// (blanks, a plus sign, hexadecimal) are turned away first.
bool ParseDecimal(const std::string& text, double& out) {
    if (text.empty()) return false;
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
    auto r = std::from_chars(text.data(), text.data() + text.size(), out);
    return r.ec == std::errc() && r.ptr == text.data() + text.size();
#else
    if (std::isspace(static_cast<unsigned char>(text[0])) || text[0] == '+' ||
        text.find_first_of("xXpP") != std::string::npos)
        return false;
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(text.c_str(), &end);
    if (errno == ERANGE || end != text.c_str() + text.size()) return false;
    out = value;
    return true;
#endif
}

bool ParseProbability(const std::string& text, float& out) {
    double value = 0;
    if (!ParseDecimal(text, value) || !(value >= 0 && value <= 1)) return false;
    out = float(value);
    return true;
}

bool EndsWithPng(const std::string& name) {
    if (name.size() < 5) return false;
    std::string end = name.substr(name.size() - 4);
    for (char& c : end) c = char(std::tolower(static_cast<unsigned char>(c)));
    return end == ".png";
}

bool ParseSeconds(const std::string& text, double& seconds) {
    double value = 0;
    if (!ParseDecimal(text, value) || !std::isfinite(value) || value < 0 || value > CommandLine::kMaxSeconds)
        return false;
    seconds = value;
    return true;
}
}  // namespace

const char* CommandLine::Usage() {
    return "usage: dejiny [--help] [--editor] [--headless] [--scene NAME] [--seconds S] [--screenshot FILE.png] "
           "[--size WxH] [--config FILE] [--seed N] [--autoplay[=ERR]] [--rounds N] [--autoplay-with "
           "pointer|keys|taps] [--teams N] [--record DIR] [--deck FILE.csv] "
           "[--check-deck FILE.csv]";
}

std::optional<CommandLine> CommandLine::Parse(const std::vector<std::string>& arguments, std::string* error) {
    CommandLine line;
    bool roundsGiven = false;
    bool withGiven = false;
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
        if (a == "--help" || a == "-h") {
            line.help = true;
        } else if (a == "--editor") {
            line.editor = true;
        } else if (a == "--headless") {
            line.headless = true;
        } else if (a == "--scene") {
            if (!value(line.scene) || line.scene.empty()) return fail("--scene needs a scene name");
        } else if (a == "--seconds") {
            double s = 0;
            if (!value(v) || !ParseSeconds(v, s))
                return fail("--seconds needs a number of seconds, from 0 to " + std::to_string(int(kMaxSeconds)));
            line.seconds = s;
        } else if (a == "--screenshot") {
            if (!value(line.screenshot) || line.screenshot.empty()) return fail("--screenshot needs a file name");
            // The picture is always PNG data; another extension would mislabel it.
            if (!EndsWithPng(line.screenshot))
                return fail("--screenshot writes PNG pictures: give a name ending in .png");
        } else if (a == "--size") {
            if (!value(v) || !ParseSize(v, line.width, line.height))
                return fail("--size needs WIDTHxHEIGHT from 64 to " + std::to_string(kMaxSide) +
                            " on each side, for example 1280x720");
            line.sizeGiven = true;
        } else if (a == "--config") {
            if (!value(line.config) || line.config.empty()) return fail("--config needs a file");
        } else if (a == "--seed") {
            uint32_t seed = 0;
            if (!value(v) || !ParseWhole(v, seed)) return fail("--seed needs a whole number from 0 to 4294967295");
            line.seed = seed;
        } else if (a == "--autoplay") {
            line.autoplay = kDefaultAutoplayError;
        } else if (a.starts_with("--autoplay=")) {
            float chance = 0;
            if (!ParseProbability(a.substr(std::string_view("--autoplay=").size()), chance))
                return fail("--autoplay=ERR needs a chance of a wrong placement from 0 to 1, for example 0.2");
            line.autoplay = chance;
        } else if (a == "--autoplay-with") {
            if (!value(v)) return fail("--autoplay-with needs pointer, keys or taps");
            if (v == "pointer")
                line.autoplayWith = AutoplayWith::Pointer;
            else if (v == "keys")
                line.autoplayWith = AutoplayWith::Keys;
            else if (v == "taps")
                line.autoplayWith = AutoplayWith::Taps;
            else
                return fail("--autoplay-with needs pointer, keys or taps, not " + v);
            withGiven = true;
        } else if (a == "--rounds") {
            int rounds = 0;
            if (!value(v) || !ParseWhole(v, rounds) || rounds < 1)
                return fail("--rounds needs a number of rounds, 1 or more");
            line.rounds = rounds;
            roundsGiven = true;
        } else if (a == "--teams") {
            int teams = 0;
            if (!value(v) || !ParseWhole(v, teams) || teams < 1 || teams > kMaxTeams)
                return fail("--teams needs a number of teams from 1 to " + std::to_string(kMaxTeams));
            line.teams = teams;
        } else if (a == "--deck") {
            if (!value(line.deck) || line.deck.empty()) return fail("--deck needs a deck file (CSV)");
        } else if (a == "--check-deck") {
            if (!value(line.checkDeck) || line.checkDeck.empty()) return fail("--check-deck needs a deck file (CSV)");
        } else if (a == "--record") {
            if (!value(line.record) || line.record.empty()) return fail("--record needs a folder");
        } else {
            return fail("unknown option: " + a);
        }
    }
    if (!line.screenshot.empty() && !line.seconds) return fail("--screenshot needs --seconds");
    if (!line.record.empty() && !line.seconds) return fail("--record needs --seconds");
    if (roundsGiven && !line.autoplay) return fail("--rounds needs --autoplay");
    if (withGiven && !line.autoplay) return fail("--autoplay-with needs --autoplay");
    return line;
}

}  // namespace platform
