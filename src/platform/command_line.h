#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// The desktop build's options. The game itself needs none; they serve developers and tests.
struct CommandLine {
    bool help = false;              // print the usage and end
    bool editor = false;            // a developer run, standing for "inside the authoring editor"
    bool headless = false;          // no window; the picture is drawn in software
    std::string scene;              // start in this scene instead of the start scene
    std::optional<double> seconds;  // run this much game time, then end
    std::string screenshot;         // with `seconds`: the last frame as PNG
    int width = 1280;
    int height = 720;
    // --size was given: the window opens at that size in the default place, and the place and
    // size it was left at last time are neither taken nor kept.
    bool sizeGiven = false;
    std::string config;     // another application settings record
    std::string deck;       // play this deck file for the run (a teacher's CSV)
    std::string checkDeck;  // only check this deck file, print what is wrong with it, and end

    // The developer's replay and autoplay options.
    std::optional<uint32_t> seed;   // seeds the game's random source; unseeded without it
    std::optional<float> autoplay;  // a bot plays; the chance (0..1) that it places a card wrongly
    int rounds = 1;                 // with `autoplay`: rounds the bot plays before it stays put
    // With `autoplay`: what the bot plays with, the pointer (drags), the keys alone or taps alone.
    enum class AutoplayWith { Pointer, Keys, Taps };
    AutoplayWith autoplayWith = AutoplayWith::Pointer;
    // A class game of this many teams taking turns (1 to kMaxTeams) for the run, instead of the
    // choice kept on home; no value: the kept choice.
    std::optional<int> teams;
    static constexpr int kMaxTeams = 4;
    std::string record;  // with `seconds`: a folder for a picture every kRecordSeconds
    static constexpr double kRecordSeconds = 0.25;
    static constexpr float kDefaultAutoplayError = 0.2f;
    // Upper bounds: a window side no screen has, and about a day of game time.
    static constexpr int kMaxSide = 8192;
    static constexpr double kMaxSeconds = 86400;

    // No value and `error` set when the arguments are not understood.
    static std::optional<CommandLine> Parse(const std::vector<std::string>& arguments, std::string* error);
    static const char* Usage();
};

}  // namespace platform
