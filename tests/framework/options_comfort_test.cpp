// The player's comfort choices: what the preferences store keeps, the browser's wish for reduced
// motion as the default under the player's own choice, and the panel's buttons.
#include "halvorn/options/comfort.h"

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/stores.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "game/comfort_text.h"
#include "halvorn/core/pomvik.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using engine::Preferences;
using Halvorn::Options::Comfort;
using Halvorn::Options::ComfortChoices;
using Halvorn::Options::ComfortSettings;

void Keep(std::string_view key, const std::optional<std::string>& value) {
    if (value) {
        Preferences::Current().Set(key, *value);
    } else {
        Preferences::Current().Delete(key);
    }
}

TEST(ComfortSettingsStore, ReadsWhatIsKeptAndTheBrowsersWishOnlyWhereNothingIs) {
    struct Case {
        std::optional<std::string> motion, text, contrast;
        bool browserAsks;
        ComfortChoices expected;
        bool warns;
    };
    const Case table[] = {
        {std::nullopt, std::nullopt, std::nullopt, false, {false, false, false}, false},
        {std::nullopt, std::nullopt, std::nullopt, true, {true, false, false}, false},
        {"true", "true", "true", false, {true, true, true}, false},
        {"false", "true", "false", true, {false, true, false}, false},  // the player said no
        {"ano", "1", "false", true, {true, false, false}, true},        // unreadable: the defaults
    };
    for (const Case& c : table) {
        Keep(ComfortSettings::keyReducedMotion, c.motion);
        Keep(ComfortSettings::keyLargeText, c.text);
        Keep(ComfortSettings::keyHighContrast, c.contrast);
        engine::CaptureSink log;
        const ComfortChoices read = ComfortSettings::Load(c.browserAsks);
        const std::string what = c.motion.value_or("(none)") + " " + c.text.value_or("(none)") + " " +
                                 c.contrast.value_or("(none)") + (c.browserAsks ? " asked" : "");
        EXPECT_EQ(read, c.expected) << what;
        EXPECT_EQ(log.ContainsPart("comfort setting"), c.warns) << what;
    }
}

TEST(ComfortSettingsStore, WhatIsSavedReadsBackTheSame) {
    const ComfortChoices choices{true, false, true};
    ComfortSettings::Save(choices);
    EXPECT_EQ(ComfortSettings::Load(), choices);
    EXPECT_EQ(Preferences::Current().Get(ComfortSettings::keyReducedMotion), "true");
    EXPECT_EQ(Preferences::Current().Get(ComfortSettings::keyLargeText), "false");
}

TEST(ComfortPanel, EachButtonFlipsItsChoiceKeepsItAndSaysIt) {
    for (const std::string_view key :
         {ComfortSettings::keyReducedMotion, ComfortSettings::keyLargeText, ComfortSettings::keyHighContrast})
        Preferences::Current().Delete(key);
    engine::Engine engine;
    engine::GameObject& panelObject = engine.CreateObject("Panel");
    auto make = [&](const char* name) -> engine::Text& {
        return engine.CreateObject(name, &panelObject.GetTransform()).AddComponent<engine::Text>();
    };
    engine::Text& motion = make("Motion");
    engine::Text& text = make("Text");
    engine::Text& contrast = make("Contrast");
    Comfort& panel = panelObject.AddComponent<Comfort>();
    panel.motionText = &motion;
    panel.textSizeText = &text;
    panel.contrastText = &contrast;
    panel.OnEnable();
    EXPECT_EQ(motion.text, Comfort::kMotionOff);

    const uint64_t before = ComfortSettings::Version();
    panel.ComfortButton_Handler("motion");
    EXPECT_TRUE(ComfortSettings::Current().reducedMotion);
    EXPECT_GT(ComfortSettings::Version(), before);
    EXPECT_EQ(motion.text, Comfort::kMotionOn);
    EXPECT_EQ(Preferences::Current().Get(ComfortSettings::keyReducedMotion), "true");

    panel.ComfortButton_Handler("contrast");
    panel.ComfortButton_Handler("text");
    panel.ComfortButton_Handler("text");
    EXPECT_EQ(ComfortSettings::Current(), (ComfortChoices{true, false, true}));
    EXPECT_EQ(text.text, Comfort::kTextOff);
    EXPECT_EQ(contrast.text, Comfort::kContrastOn);
    EXPECT_EQ(ComfortSettings::Load(), ComfortSettings::Current()) << "every change is kept";

    const ComfortChoices now = ComfortSettings::Current();
    panel.ComfortButton_Handler("volume");  // not one of the panel's
    EXPECT_EQ(ComfortSettings::Current(), now);
}

// The page passes the browser's prefers-reduced-motion; the player's own choice stands over it.
TEST(ComfortFromThePage, ReducedMotionIsTheDefaultTheBrowserAsksFor) {
    Preferences::Current().Delete(ComfortSettings::keyReducedMotion);
    engine::Engine engine;
    Halvorn::Core::Pomvik* made = nullptr;
    {
        engine::BuildScope scope(engine);
        made = &engine.CreateObject("Pomvik").AddComponent<Halvorn::Core::Pomvik>();
        made->applicationConfig.emplace();
    }
    Halvorn::Core::Pomvik& root = *made;
    EXPECT_FALSE(ComfortSettings::Current().reducedMotion) << "nothing asked, nothing kept";
    root.ReducedMotion("true");
    EXPECT_TRUE(ComfortSettings::Current().reducedMotion);
    Preferences::Current().Set(ComfortSettings::keyReducedMotion, "false");
    root.ReducedMotion("true");
    EXPECT_FALSE(ComfortSettings::Current().reducedMotion);
    EXPECT_ANY_THROW(root.ReducedMotion("maybe"));
}

TEST(ComfortAtStart, TheApplicationRootMakesTheKeptChoicesCurrent) {
    ComfortSettings::Save({false, true, true});
    ComfortSettings::SetCurrent({});
    engine::Engine engine;
    {
        engine::BuildScope scope(engine);
        engine.CreateObject("Pomvik").AddComponent<Halvorn::Core::Pomvik>().applicationConfig.emplace();
    }
    EXPECT_EQ(ComfortSettings::Current(), (ComfortChoices{false, true, true}));
}

}  // namespace

namespace {

// A card label grows with the larger-text choice while it is on the table, and comes back.
TEST(ComfortLargeText, ACardLabelsSizesFollowTheChoice) {
    ComfortSettings::SetCurrent({});
    engine::Engine engine;
    engine::GameObject& label = engine.CreateObject("Name");
    engine::Text& text = label.AddComponent<engine::Text>();
    text.maxFontSize = 40;
    text.minFontSize = 20;
    auto& grows = label.AddComponent<ComfortText>();
    ComfortSettings::SetCurrent({.largeText = true});
    grows.Update();
    EXPECT_EQ(text.maxFontSize, 50);
    EXPECT_EQ(text.minFontSize, 25);
    ComfortSettings::SetCurrent({.reducedMotion = true, .largeText = true});  // another change
    grows.Update();
    EXPECT_EQ(text.maxFontSize, 50) << "grown once, from the label's own sizes";
    ComfortSettings::SetCurrent({});
    grows.Update();
    EXPECT_EQ(text.maxFontSize, 40);
    EXPECT_EQ(text.minFontSize, 20);
}

}  // namespace
