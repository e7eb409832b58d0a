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
        {"--screenshot", "a.png"},  // a picture of when? it needs --seconds
        {"--config"},
    };
    for (const auto& args : bad) {
        std::string error;
        EXPECT_FALSE(Parse(args, &error)) << args.front();
        EXPECT_FALSE(error.empty()) << args.front();
    }
    EXPECT_NE(std::string(CommandLine::Usage()).find("--screenshot"), std::string::npos);
}

}  // namespace
