#include "platform/command_line.h"

#include <gtest/gtest.h>

namespace {
using platform::CommandLine;

std::optional<CommandLine> Parse(std::vector<std::string> args, std::string* error = nullptr) {
    std::string ignored;
    return CommandLine::Parse(args, error ? error : &ignored);
}

TEST(CommandLine, NoOptionsIsTheGameAsPlayed) {
    const auto line = Parse({});
    ASSERT_TRUE(line);
    EXPECT_FALSE(line->editor);
    EXPECT_FALSE(line->headless);
    EXPECT_TRUE(line->scene.empty());
    EXPECT_FALSE(line->seconds);
    EXPECT_EQ(line->width, 1280);
    EXPECT_EQ(line->height, 720);
    EXPECT_FALSE(line->seed) << "unseeded unless asked";
    EXPECT_FALSE(line->autoplay);
    EXPECT_EQ(line->rounds, 1);
    EXPECT_FALSE(line->teams) << "the class game kept on home, unless asked";
    EXPECT_TRUE(line->record.empty());
}

TEST(CommandLine, EveryOptionIsRead) {
    const auto line = Parse({"--editor", "--headless", "--scene", "1 Home", "--seconds", "2.5", "--screenshot",
                             "home.png", "--size", "800x600", "--config", "other.json"});
    ASSERT_TRUE(line);
    EXPECT_TRUE(line->editor);
    EXPECT_TRUE(line->headless);
    EXPECT_EQ(line->scene, "1 Home");
    EXPECT_DOUBLE_EQ(*line->seconds, 2.5);
    EXPECT_EQ(line->screenshot, "home.png");
    EXPECT_EQ(line->width, 800);
    EXPECT_EQ(line->height, 600);
    EXPECT_EQ(line->config, "other.json");
}

TEST(CommandLine, DeckFilesAreRead) {
    const auto line = Parse({"--deck", "moje karty.csv", "--autoplay"});
    ASSERT_TRUE(line);
    EXPECT_EQ(line->deck, "moje karty.csv");
    EXPECT_TRUE(line->checkDeck.empty());
    EXPECT_EQ(Parse({"--check-deck", "/tmp/rim.csv"})->checkDeck, "/tmp/rim.csv");
    EXPECT_TRUE(Parse({})->deck.empty());
}

TEST(CommandLine, LimitsAreInclusiveAndHelpIsAnOption) {
    const auto line = Parse({"--headless", "--size", "8192x64", "--seconds", "86400", "--screenshot", "End.PNG"});
    ASSERT_TRUE(line);
    EXPECT_EQ(line->width, 8192);
    EXPECT_DOUBLE_EQ(*line->seconds, 86400);
    EXPECT_TRUE(Parse({"--help"})->help);
    EXPECT_TRUE(Parse({"-h"})->help);
    EXPECT_FALSE(Parse({})->help);
}

TEST(CommandLine, ReplayAndAutoplayOptionsAreRead) {
    const auto line = Parse({"--headless", "--seed", "4294967295", "--autoplay=0.35", "--rounds", "3", "--seconds",
                             "60", "--record", "frames"});
    ASSERT_TRUE(line);
    EXPECT_EQ(line->seed, std::optional<uint32_t>(4294967295u));
    ASSERT_TRUE(line->autoplay);
    EXPECT_FLOAT_EQ(*line->autoplay, 0.35f);
    EXPECT_EQ(line->rounds, 3);
    EXPECT_EQ(line->record, "frames");
    // A class game of so many teams, with or without the bot.
    for (int teams : {1, 2, 4}) EXPECT_EQ(Parse({"--teams", std::to_string(teams)})->teams, teams);

    // A bare --autoplay errs one time in five; the chance may be anything from never to always.
    const struct {
        std::vector<std::string> args;
        float chance;
    } chances[] = {{{"--autoplay"}, 0.2f},
                   {{"--autoplay=0"}, 0.0f},
                   {{"--autoplay=1"}, 1.0f},
                   {{"--autoplay=.5"}, 0.5f},
                   {{"--seed", "0", "--autoplay"}, 0.2f}};
    for (const auto& c : chances) {
        const auto parsed = Parse(c.args);
        ASSERT_TRUE(parsed && parsed->autoplay) << c.args.back();
        EXPECT_FLOAT_EQ(*parsed->autoplay, c.chance) << c.args.back();
    }
    EXPECT_EQ(Parse({"--seed", "0"})->seed, std::optional<uint32_t>(0u));

    using With = platform::CommandLine::AutoplayWith;
    const struct {
        std::vector<std::string> args;
        With with;
    } ways[] = {{{"--autoplay"}, With::Pointer},
                {{"--autoplay", "--autoplay-with", "pointer"}, With::Pointer},
                {{"--autoplay-with", "keys", "--autoplay"}, With::Keys},
                {{"--autoplay=0", "--autoplay-with", "taps"}, With::Taps}};
    for (const auto& w : ways) {
        const auto parsed = Parse(w.args);
        ASSERT_TRUE(parsed) << w.args.back();
        EXPECT_EQ(parsed->autoplayWith, w.with) << w.args.back();
    }
}

TEST(CommandLine, WhatCannotBeUnderstoodIsRefusedWithAReason) {
    const std::vector<std::vector<std::string>> bad = {
        {"--bogus"},
        {"home"},
        {"--scene"},
        {"--seconds"},
        {"--seconds", "soon"},
        {"--seconds", "-1"},
        {"--seconds", "nan"},
        {"--seconds", "2s"},
        {"--size", "1280"},
        {"--size", "1280x"},
        {"--size", "x720"},
        {"--size", "10x10"},
        {"--size", "1280x720x3"},
        {"--size", "99999x720"},
        {"--size", "16384x16384"},  // gigabytes of frame
        {"--size", "8193x720"},
        {"--seconds", "1e308"},  // would never end
        {"--seconds", "86401"},
        {"--headless", "--seconds", "1", "--screenshot", "end.jpg"},  // the picture is PNG data
        {"--headless", "--seconds", "1", "--screenshot", "png"},
        {"--screenshot", "a.png"},  // a picture of when? it needs --seconds
        {"--config"},
        {"--seed"},
        {"--seed", "-1"},
        {"--seed", "4294967296"},  // more than the random source takes
        {"--seed", "7.5"},
        {"--seed", "+7"},
        {"--seed", "seven"},
        {"--autoplay=", "--seconds", "1"},
        {"--autoplay=1.5"},
        {"--autoplay=-0.1"},
        {"--autoplay=nan"},
        {"--autoplay=0.2x"},
        {"--autoplayer"},
        {"--autoplay", "--rounds"},
        {"--autoplay", "--rounds", "0"},
        {"--autoplay", "--rounds", "-2"},
        {"--autoplay", "--rounds", "two"},
        {"--rounds", "2"},  // rounds of whom? it needs --autoplay
        {"--autoplay", "--autoplay-with"},
        {"--autoplay", "--autoplay-with", "mouse"},
        {"--autoplay", "--autoplay-with", "Keys"},
        {"--autoplay-with", "keys"},  // whose keys? it needs --autoplay
        {"--record"},
        {"--record", "frames"},  // pictures until when? it needs --seconds
        {"--teams"},
        {"--teams", "0"},
        {"--teams", "5"},  // more teams than the game has colours for
        {"--teams", "dva"},
        {"--deck"},
        {"--deck", ""},
        {"--check-deck"},
        {"--check-deck", ""},
    };
    for (const auto& args : bad) {
        std::string error;
        EXPECT_FALSE(Parse(args, &error)) << args.front() << " " << args.back();
        EXPECT_FALSE(error.empty()) << args.front() << " " << args.back();
    }
    for (const char* option :
         {"--screenshot", "--seed", "--autoplay", "--rounds", "--teams", "--record", "--deck", "--check-deck"})
        EXPECT_NE(std::string(CommandLine::Usage()).find(option), std::string::npos) << option;
}

}  // namespace
