// The comfort choices as a player meets them: every word on a button reads against the face it
// is drawn on, with and without high contrast; reduced motion shortens the round's movement but
// not what the round comes to; the panel in the options menu.
#include "halvorn/options/comfort.h"
#include "bot/autoplay.h"
#include "engine/render/texture.h"
#include "engine/stores.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/comfort_text.h"
#include "game/order_checker.h"
#include "game/scene_names.h"
#include "game/score_system.h"
#include "halvorn/options/options.h"
#include "scenes/harness.h"
#include "scenes/options_menu.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

using Halvorn::Options::ComfortChoices;
using Halvorn::Options::ComfortSettings;
using testing_support::GameApp;
namespace n = Scenes::options_names;

namespace {

// WCAG 2 relative luminance and contrast ratio.
double Channel(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }
double Luminance(engine::Color c) { return 0.2126 * Channel(c.r) + 0.7152 * Channel(c.g) + 0.0722 * Channel(c.b); }
double Contrast(engine::Color a, engine::Color b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST(Contrast, KnownPairs) {
    EXPECT_NEAR(Contrast(engine::Color::White(), engine::Color::Black()), 21.0, 0.01);
    // The measurement that started it: white on the menu buttons' leaf green.
    EXPECT_NEAR(Contrast(engine::Color::White(), engine::Color::FromHex(0x7BC950)), 2.0, 0.1);
}

struct Worst {
    double ratio = 100;
    std::string where;
};

// The button's picture under a horizontal line through the middle of the word (the middle 60%
// of the word's box), each opaque pixel as drawn (picture × the image's colour × the button's
// tint for the state), against the word's drawn colour.
void MeasureButton(const engine::Button& button, const std::string& scene, Worst& worst, int& words) {
    const auto* face = button.GetGameObject().GetComponent<engine::Image>();
    if (!face || !face->sprite) return;
    const engine::TextureData* pixels = engine::Textures::Get(face->sprite->texture);
    ASSERT_NE(pixels, nullptr) << button.GetGameObject().Name();
    const engine::Rect area = face->sprite->PixelRect();
    const auto* frame = button.GetGameObject().GetComponent<engine::RectTransform>();
    const auto b = frame->GetWorldCorners();  // bottom-left, top-left, top-right, bottom-right
    const engine::ColorBlock& states = button.colors;
    for (const engine::Text* text : button.GetGameObject().GetComponentsInChildren<engine::Text>(true)) {
        if (text->text.empty()) continue;
        ++words;
        const auto t = text->GetGameObject().GetComponent<engine::RectTransform>()->GetWorldCorners();
        const float width = b[2].x - b[0].x, height = b[2].y - b[0].y;
        const float v = 1 - (((t[0].y + t[1].y) / 2) - b[0].y) / height;  // from the top
        for (int step = 0; step <= 40; ++step) {
            const float x = t[0].x + (t[2].x - t[0].x) * (0.2f + 0.6f * float(step) / 40);
            const float u = (x - b[0].x) / width;
            if (u < 0 || u > 1) continue;
            const int px = std::clamp(int(area.x + u * area.width), 0, pixels->width - 1);
            const int py = std::clamp(int(area.y + v * area.height), 0, pixels->height - 1);
            const uint8_t* p = &pixels->rgba[size_t(py * pixels->width + px) * 4];
            if (p[3] < 230) continue;  // an antialiased rim, not the face
            const engine::Color picture{p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1};
            const struct {
                const char* name;
                engine::Color tint;
            } looks[] = {{"normal", states.normalColor},
                         {"hovered", states.highlightedColor},
                         {"pressed", states.pressedColor},
                         {"focused", states.selectedColor},
                         {"disabled", states.disabledColor}};
            for (const auto& look : looks) {
                // The tint as RefreshTint draws it; a face that turns see-through would be read
                // against whatever lies behind it, so every state keeps it opaque.
                const float m = states.colorMultiplier;
                const engine::Color tint{std::min(1.0f, look.tint.r * m), std::min(1.0f, look.tint.g * m),
                                         std::min(1.0f, look.tint.b * m), std::min(1.0f, look.tint.a * m)};
                const engine::Color drawn = picture * face->color * tint;
                const double ratio = drawn.a < 0.99f ? 0 : Contrast(drawn, text->color);
                if (ratio < worst.ratio) {
                    worst.ratio = ratio;
                    worst.where = scene + ": '" + text->text + "' on " + button.GetGameObject().Name() + ", " +
                                  look.name + (drawn.a < 0.99f ? " (see-through)" : "");
                }
            }
        }
    }
}

TEST(ButtonWords, EveryWordOnAButtonReachesFourAndAHalfToOneInEverySetting) {
    for (const bool highContrast : {false, true}) {
        for (const char* scene : {names::HomeScene, names::GameScene, names::ControllerScene}) {
            SCOPED_TRACE(std::string(scene) + (highContrast ? ", high contrast" : ""));
            GameApp::ResetRunState();
            engine::Preferences::Current().Set(ComfortSettings::keyHighContrast, highContrast ? "true" : "false");
            GameApp app;
            app.Start(scene);
            // What the start scene's application root does on a real start, which a scene
            // started on its own skips.
            ComfortSettings::SetCurrent(ComfortSettings::Load());
            app.Step(0.5);
            ASSERT_EQ(ComfortSettings::Current().highContrast, highContrast);
            Worst worst;
            int words = 0;
            for (const engine::Button* button : app.Engine().FindObjectsOfType<engine::Button>(true))
                MeasureButton(*button, scene, worst, words);
            EXPECT_GT(words, 0);
            EXPECT_GE(worst.ratio, 4.5) << worst.where;
        }
    }
}

// Where the pictures go: DEJINY_SCREENSHOT_DIR when it is set (to keep and look at them),
// otherwise a folder of the test's own.
std::string ShotFile(const testing_support::TempDir& temp, const std::string& name) {
    if (const char* dir = std::getenv("DEJINY_SCREENSHOT_DIR")) {
        std::filesystem::create_directories(dir);
        return (std::filesystem::path(dir) / name).string();
    }
    return temp.File(name);
}

// Switching high contrast on in the panel turns the buttons already on the screen.
TEST(ButtonWords, HighContrastFromThePanelTurnsTheButtonsOnScreen) {
    engine::Preferences::Current().Delete(ComfortSettings::keyHighContrast);
    const testing_support::TempDir temp;
    GameApp app({}, GameApp::Picture::Software);
    auto shoot = [&](const std::string& name) {
        std::string error;
        EXPECT_TRUE(app.SaveScreenshot(ShotFile(temp, name), &error)) << error;
    };
    app.Start(names::HomeScene);
    app.Step(0.5);
    app.Click("OptionsOpenerRing");
    app.Click(n::MenuComfortButton);
    ASSERT_EQ(Halvorn::Options::Options::Instance()->State(), Halvorn::Options::Options::MenuState::Comfort);
    const engine::Text* word =
        app.Find(n::HighContrast)->GetTransform().GetChild(0)->GetGameObject().GetComponent<engine::Text>();
    const engine::Color before = word->color;
    shoot("comfort_panel.png");
    app.Click(n::HighContrast);
    app.Frames(1);
    EXPECT_TRUE(ComfortSettings::Current().highContrast);
    EXPECT_EQ(engine::Preferences::Current().Get(ComfortSettings::keyHighContrast), "true");
    EXPECT_NE(word->color, before);
    EXPECT_EQ(word->text, Halvorn::Options::Comfort::kContrastOn);
    shoot("comfort_panel_high_contrast.png");
    app.Click("OptionsOpenerRing");  // back to the menu
    app.Frames(1);
    shoot("comfort_menu_high_contrast.png");
}

// A seeded bot round: the row as it ends, the score, and how many frames it took.
struct RoundEnd {
    std::vector<int> row;
    int score = -1;
    uint64_t frames = 0;
};

RoundEnd PlayRound(bool reducedMotion) {
    GameApp::ResetRunState();
    engine::Preferences::Current().Set(ComfortSettings::keyReducedMotion, reducedMotion ? "true" : "false");
    GameApp app;
    app.Seed(7);
    app.SetDeviceDate({2026, 6, 1});
    Bot::Autoplay bot;
    app.Start();
    for (int frame = 0; frame < 60 * 120 && !bot.Finished(); ++frame) {
        bot.BeforeFrame(app.Engine());
        app.Frames(1);
    }
    EXPECT_TRUE(bot.Finished());
    EXPECT_EQ(ComfortSettings::Current().reducedMotion, reducedMotion);
    RoundEnd end;
    if (engine::GameObject* row = app.Find(names::OrderChecker))
        if (const auto* checker = row->GetComponent<OrderChecker>()) end.row = checker->addedCardsValues;
    if (engine::GameObject* canvas = app.Find(names::ScoreCanvas))
        if (const auto* score = canvas->GetComponent<ScoreSystem>()) end.score = score->currentScore;
    end.frames = app.Engine().Time().frameCount;
    return end;
}

TEST(ReducedMotion, ASeededRoundEndsTheSameOnlySooner) {
    const RoundEnd moving = PlayRound(false);
    const RoundEnd calm = PlayRound(true);
    ASSERT_FALSE(moving.row.empty());
    EXPECT_EQ(calm.row, moving.row);
    EXPECT_EQ(calm.score, moving.score);
    EXPECT_LT(calm.frames, moving.frames) << "the glides and the closing camera move take less time";
}

}  // namespace

namespace {

// The card labels of a dealt hand, as laid out: the sizes they came to, in total.
int CardTextSizes(bool largeText) {
    GameApp::ResetRunState();
    engine::Preferences::Current().Set(ComfortSettings::keyLargeText, largeText ? "true" : "false");
    GameApp app;
    app.Seed(11);
    app.SetDeviceDate({2026, 6, 1});
    app.Start(names::GameScene);
    ComfortSettings::SetCurrent(ComfortSettings::Load());  // as the start scene's root does
    app.Step(2.0);
    int total = 0;
    for (ComfortText* label : app.Engine().FindObjectsOfType<ComfortText>())
        if (auto* text = label->GetComponent<engine::Text>(); text && !text->text.empty())
            total += text->CurrentLayout().fontSize;
    return total;
}

TEST(LargeText, TheCardsOnTheTableShowTheirWordsLarger) {
    const int normal = CardTextSizes(false);
    const int large = CardTextSizes(true);
    ASSERT_GT(normal, 0);
    EXPECT_GT(large, normal * 11 / 10) << normal << " -> " << large;
}

}  // namespace
