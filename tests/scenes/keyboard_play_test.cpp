// The round played with the keys alone: by the bot from the home scene to the play-again screen,
// and key by key on a fresh round.
#include "game/keyboard_play.h"
#include "bot/autoplay.h"
#include "engine/input.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "engine/ui/ui_system.h"
#include "game/button_keys.h"
#include "game/card.h"
#include "game/detail_canvas.h"
#include "game/game_over.h"
#include "game/order_checker.h"
#include "game/round_narration.h"
#include "game/scene_names.h"
#include "game/score_system.h"
#include "halvorn/options/options.h"
#include "halvorn/options/sound.h"
#include "scenes/harness.h"
#include "scenes/options_menu.h"
#include "scenes/round_checks.h"
#include "scenes/round_screens.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using testing_support::DetailsShown;
using testing_support::FindOn;
using testing_support::GameApp;
using testing_support::PlayAgainShown;

namespace {

// One key down for a frame, then up for a frame.
void Press(GameApp& app, engine::Key key) {
    app.Engine().Input().Key(key, true);
    app.Frames(1);
    app.Engine().Input().Key(key, false);
    app.Frames(1);
}

TEST(KeyboardRounds, ASeededKeyboardRoundFromHomeReachesPlayAgainWithRowDeckAndScoreInStep) {
    GameApp app;
    app.Seed(77);
    app.SetDeviceDate({2026, 6, 1});
    Bot::Autoplay bot({.errorChance = 0.3f, .rounds = 1, .detailsChance = 0.3f, .playWith = Bot::PlayWith::Keyboard});
    app.Start();

    std::vector<std::string> scenes;
    bool ringSeen = false, liftedSeen = false;
    int frame = 0;
    for (; frame < 60 * 300 && !bot.Finished(); ++frame) {
        bot.BeforeFrame(app.Engine());
        app.Frames(1);
        if (scenes.empty() || scenes.back() != app.ActiveScene()) scenes.push_back(app.ActiveScene());
        const std::vector<std::string> faults = testing_support::RoundFaults(app.Engine());
        ASSERT_TRUE(faults.empty()) << "frame " << frame << ": " << faults.front();
        if (const KeyboardPlay* keys = FindOn<KeyboardPlay>(app, names::KeyboardPlay)) {
            ringSeen = ringSeen || keys->RingShown();
            liftedSeen = liftedSeen || keys->Lifted();
        }
    }
    ASSERT_TRUE(bot.Finished()) << "the round was not played in " << frame / 60 << " s of game time";
    EXPECT_TRUE(PlayAgainShown(app));
    EXPECT_EQ(scenes, (std::vector<std::string>{names::StartScene, names::HomeScene, names::GameScene}));

    const Bot::AutoplayStats& stats = bot.Stats();
    EXPECT_EQ(stats.roundsPlayed, 1);
    EXPECT_GE(stats.placements, 5);
    EXPECT_GE(stats.aimedWrong, 1);
    EXPECT_GE(stats.detailScreens, 1);
    EXPECT_GT(stats.keyPresses, stats.placements * 2);
    EXPECT_TRUE(ringSeen);
    EXPECT_TRUE(liftedSeen);
    for (const auto& entry : app.Log().Entries()) EXPECT_NE(entry.level, engine::LogLevel::Error) << entry.text;
}

// Choosing, lifting, moving the cursor to either end, putting back, then laying a card where it
// fits: each key does what it says and nothing else.
TEST(KeyboardRounds, KeysChooseLiftMoveTheCursorPutBackAndPlace) {
    GameApp app;
    app.Seed(3);
    app.SetDeviceDate({2026, 6, 1});
    app.Start(names::GameScene);
    app.Step(5);
    KeyboardPlay* keys = FindOn<KeyboardPlay>(app, names::KeyboardPlay);
    OrderChecker* row = FindOn<OrderChecker>(app, names::OrderChecker);
    const ScoreSystem* score = FindOn<ScoreSystem>(app, names::ScoreCanvas);
    ASSERT_TRUE(keys && row && score);
    ASSERT_FALSE(row->isInMovement);
    const std::vector<Card*> hand = keys->HandCards();
    ASSERT_GE(hand.size(), 3u);
    EXPECT_FALSE(keys->RingShown()) << "no ring before a key is used";

    struct Step {
        engine::Key key;
        size_t chosen;
    };
    for (const Step step :
         {Step{engine::Key::RightArrow, 1}, Step{engine::Key::RightArrow, 2}, Step{engine::Key::LeftArrow, 1},
          Step{engine::Key::LeftArrow, 0}, Step{engine::Key::LeftArrow, 0}}) {
        Press(app, step.key);
        EXPECT_EQ(keys->Chosen(), hand[step.chosen]);
    }
    EXPECT_TRUE(keys->RingShown());

    Press(app, engine::Key::Return);
    ASSERT_EQ(keys->Lifted(), hand[0]);
    EXPECT_TRUE(row->cursor->ActiveSelf());
    EXPECT_EQ(row->cursorIdForNewPotentialCard, keys->Gap());
    for (int i = 0; i < row->LastGap() + 2; ++i) Press(app, engine::Key::LeftArrow);
    EXPECT_EQ(keys->Gap(), 0) << "the cursor stops at the first gap";
    for (int i = 0; i < row->LastGap() + 2; ++i) Press(app, engine::Key::RightArrow);
    EXPECT_EQ(keys->Gap(), row->LastGap()) << "and at the last";
    EXPECT_EQ(row->cursorIdForNewPotentialCard, keys->Gap());

    const int scoreBefore = score->currentScore;
    Press(app, engine::Key::Escape);
    EXPECT_EQ(keys->Lifted(), nullptr);
    EXPECT_EQ(hand[0]->cardState, Card::CardState::InHand);
    EXPECT_FALSE(row->cursor->ActiveSelf());
    EXPECT_EQ(keys->HandCards().size(), hand.size()) << "put back, not played";
    app.Step(1);
    EXPECT_EQ(score->currentScore, scoreBefore);

    // I shows the chosen card's details; Escape closes them, and the round goes on.
    Press(app, engine::Key::I);
    app.Step(1);
    ASSERT_TRUE(DetailsShown(app));
    EXPECT_EQ(FindOn<DetailCanvas>(app, names::CardInfoCanvas)->displayedCard.Get(), keys->Chosen());
    Press(app, engine::Key::Return);
    EXPECT_EQ(keys->Lifted(), nullptr) << "the details take the keys while they are open";
    Press(app, engine::Key::Escape);
    app.Step(1);
    EXPECT_FALSE(DetailsShown(app));

    Card* card = keys->Chosen();
    ASSERT_NE(card, nullptr);
    Press(app, engine::Key::Space);
    ASSERT_EQ(keys->Lifted(), card);
    int fitting = -1;
    for (int p = 0; p <= row->LastGap() && fitting < 0; ++p)
        if (row->FitsAfterChild(p, card->CardValue)) fitting = p;
    ASSERT_GE(fitting, 0);
    while (keys->Gap() != fitting) Press(app, keys->Gap() < fitting ? engine::Key::RightArrow : engine::Key::LeftArrow);
    Press(app, engine::Key::Space);
    EXPECT_EQ(card->cardState, Card::CardState::Placed);
    EXPECT_EQ(keys->HandCards().size(), hand.size() - 1);
    app.Step(3);
    EXPECT_GT(score->currentScore, scoreBefore);
    for (const auto& entry : app.Log().Entries()) EXPECT_NE(entry.level, engine::LogLevel::Error) << entry.text;
}

}  // namespace

namespace {

// Tab visits every button a press would reach, Enter presses the selected one, and Escape closes
// the options menu that Enter opened.
TEST(ButtonKeysOnHome, TabReachesPlayAndTheOptionsOpenerEnterPressesAndEscapeClosesTheMenu) {
    GameApp app;
    app.Start(names::HomeScene);
    app.Step(2);
    ButtonKeys* keys = app.Engine().FindObjectOfType<ButtonKeys>();
    ASSERT_NE(keys, nullptr);
    const engine::Transform& play = app.Find(names::PlayButton)->GetTransform();
    const float playScale = play.LocalScale().x;
    std::vector<std::string> reached;
    for (const engine::Button* button : keys->ReachableButtons()) reached.push_back(button->GetGameObject().Name());
    for (const std::string& name : {std::string(names::PlayButton), std::string("OptionsOpenerRing")})
        EXPECT_NE(std::find(reached.begin(), reached.end(), name), reached.end()) << name;

    auto selectedName = [&] {
        const engine::Selectable* s = app.Engine().Ui().Selected();
        return s ? s->GetGameObject().Name() : std::string();
    };
    // A whole lap of Tab comes back to the first button; Shift+Tab goes back one.
    std::vector<std::string> visited;
    for (size_t i = 0; i <= reached.size(); ++i) {
        Press(app, engine::Key::Tab);
        visited.push_back(selectedName());
    }
    EXPECT_EQ(visited.front(), reached.front());
    EXPECT_EQ(visited.back(), reached.front());
    app.Engine().Input().Key(engine::Key::LeftShift, true);
    Press(app, engine::Key::Tab);
    app.Engine().Input().Key(engine::Key::LeftShift, false);
    EXPECT_EQ(selectedName(), reached.back());

    // The button Tab chose stands larger, and only while it is chosen.
    while (selectedName() != names::PlayButton) Press(app, engine::Key::Tab);
    EXPECT_GT(play.LocalScale().x, playScale);
    while (selectedName() != "OptionsOpenerRing") Press(app, engine::Key::Tab);
    EXPECT_FLOAT_EQ(play.LocalScale().x, playScale);
    Press(app, engine::Key::Return);
    app.Step(1);
    ASSERT_TRUE(keys->MenuOpen());
    EXPECT_EQ(app.ActiveScene(), names::HomeScene);
    Press(app, engine::Key::Escape);
    app.Step(1);
    EXPECT_FALSE(keys->MenuOpen());
    EXPECT_EQ(app.ActiveScene(), names::HomeScene);
}

// The open options menu with the keys alone: Tab goes round each panel's controls and the
// opener ring, Enter presses, Escape leads back a panel and then closes, and a field reached by
// Tab takes what is typed while the Tab itself types nothing.
TEST(ButtonKeysInTheMenu, TabGoesRoundEachPanelEnterPressesEscapeLeadsBack) {
    namespace o = Scenes::options_names;
    GameApp app;
    app.Start(names::HomeScene);
    app.Step(2);
    ButtonKeys* keys = app.Engine().FindObjectOfType<ButtonKeys>();
    ASSERT_NE(keys, nullptr);
    auto selectedName = [&] {
        const engine::Selectable* s = app.Engine().Ui().Selected();
        return s ? s->GetGameObject().Name() : std::string();
    };
    auto shiftTab = [&] {
        app.Engine().Input().Key(engine::Key::LeftShift, true);
        Press(app, engine::Key::Tab);
        app.Engine().Input().Key(engine::Key::LeftShift, false);
    };
    for (int i = 0; i < 20 && selectedName() != "OptionsOpenerRing"; ++i) Press(app, engine::Key::Tab);
    ASSERT_EQ(selectedName(), "OptionsOpenerRing");
    Press(app, engine::Key::Return);
    ASSERT_TRUE(keys->MenuOpen());

    const std::string ring = "OptionsOpenerRing";
    const struct {
        const char* openWith;  // the menu button Enter presses to open the panel
        std::vector<std::string> loop;
    } panels[] = {
        {nullptr, {o::MenuUserButton, o::MenuSoundButton, o::MenuComfortButton, ring}},
        {o::MenuSoundButton, {o::MusicDown, o::MusicUp, o::EffectsDown, o::EffectsUp, o::Mute, ring}},
        {o::MenuComfortButton, {o::ReducedMotion, o::LargeText, o::HighContrast, ring}},
        {o::MenuUserButton, {o::UserNameField, o::PasswordField, o::LoginButton, ring}},
    };
    for (const auto& panel : panels) {
        SCOPED_TRACE(panel.openWith ? panel.openWith : "menu");
        if (panel.openWith) {
            for (size_t i = 0; i < 4 && selectedName() != panel.openWith; ++i) Press(app, engine::Key::Tab);
            ASSERT_EQ(selectedName(), panel.openWith);
            Press(app, engine::Key::Return);
        }
        // The panel that opens has the selection; a lap of Tab comes back to it, Shift+Tab goes back.
        std::vector<std::string> visited{selectedName()};
        for (size_t i = 0; i < panel.loop.size(); ++i) {
            Press(app, engine::Key::Tab);
            visited.push_back(selectedName());
        }
        std::vector<std::string> expected = panel.loop;
        expected.push_back(panel.loop.front());
        EXPECT_EQ(visited, expected);
        shiftTab();
        EXPECT_EQ(selectedName(), panel.loop.back());
        Press(app, engine::Key::Tab);
        if (!panel.openWith) continue;
        Press(app, engine::Key::Escape);
        ASSERT_TRUE(keys->MenuOpen());
        EXPECT_EQ(Halvorn::Options::Options::Instance()->State(), Halvorn::Options::Options::MenuState::Menu);
        EXPECT_EQ(selectedName(), panel.openWith) << "back on the button that opened the panel";
    }

    // Enter presses the selected button: "+" of the music after "−" lowered it.
    Press(app, engine::Key::Tab);  // Zvuk
    Press(app, engine::Key::Return);
    ASSERT_EQ(selectedName(), o::MusicDown);
    const int before = Halvorn::Options::SoundSettings::Load().music;
    Press(app, engine::Key::Return);
    EXPECT_EQ(Halvorn::Options::SoundSettings::Load().music, before - 1);
    Press(app, engine::Key::Tab);
    Press(app, engine::Key::Return);
    EXPECT_EQ(Halvorn::Options::SoundSettings::Load().music, before);
    Press(app, engine::Key::Escape);

    // Typing into the form: the name field edits when the panel opens, Tab leaves it untouched.
    shiftTab();  // Uživatel
    ASSERT_EQ(selectedName(), o::MenuUserButton);
    Press(app, engine::Key::Return);
    auto* name = app.Find(o::UserNameField)->GetComponent<engine::InputField>();
    auto* password = app.Find(o::PasswordField)->GetComponent<engine::InputField>();
    ASSERT_TRUE(name->IsEditing());
    app.Engine().Input().TextInput("Eva");
    app.Frames(1);
    Press(app, engine::Key::Tab);
    EXPECT_EQ(name->text, "Eva");
    EXPECT_TRUE(password->IsEditing());
    EXPECT_EQ(password->text, "");

    // Escape: back to the menu, then shut, with the selection on the ring again.
    Press(app, engine::Key::Escape);
    EXPECT_EQ(selectedName(), o::MenuUserButton);
    Press(app, engine::Key::Escape);
    EXPECT_FALSE(keys->MenuOpen());
    EXPECT_EQ(selectedName(), ring);
    EXPECT_EQ(app.ActiveScene(), names::HomeScene);
}

// The menu opened and shut with the pointer leaves no selection behind: Enter lifts a card
// after it, as before the menu was opened.
TEST(ButtonKeysInTheMenu, OpenedAndShutWithThePointerItLeavesEnterToTheCards) {
    GameApp app;
    app.Seed(5);
    app.Start(names::GameScene);
    app.Step(2);
    KeyboardPlay* keys = FindOn<KeyboardPlay>(app, names::KeyboardPlay);
    ASSERT_NE(keys, nullptr);
    app.Click("OptionsOpenerRing");
    app.Click("OptionsOpenerRing");
    ASSERT_FALSE(app.Engine().FindObjectOfType<ButtonKeys>()->MenuOpen());
    EXPECT_EQ(app.Engine().Ui().Selected(), nullptr);
    Press(app, engine::Key::Return);
    EXPECT_NE(keys->Lifted(), nullptr);
}

}  // namespace

namespace {

// A tap with the mouse or a finger: press and release at one point.
void TapAt(GameApp& app, engine::Vector2 at, bool finger) {
    if (!finger) {
        app.ClickAt(at);
        return;
    }
    app.TouchDown(3, at);
    app.TouchUp(3, at);
    app.Frames(1);
}

// The middle of the gap after row child `p`.
engine::Vector3 GapPoint(const OrderChecker& row, int p) {
    const engine::Transform* container = row.RowContainer();
    return (container->GetChild(p)->Position() + container->GetChild(p + 1)->Position()) * 0.5f;
}

class TapRounds : public testing::TestWithParam<bool> {};

// A tap lifts a hand card where it stands, a tap on the row lays it at the gap under the tap,
// and a tap on the lifted card or on the table puts it back where it was.
TEST_P(TapRounds, ATapLiftsATapOnTheRowPlacesAndATapElsewherePutsBack) {
    const bool finger = GetParam();
    GameApp app;
    app.Seed(11);
    app.SetDeviceDate({2026, 6, 1});
    app.Start(names::GameScene);
    app.Step(5);
    KeyboardPlay* keys = FindOn<KeyboardPlay>(app, names::KeyboardPlay);
    OrderChecker* row = FindOn<OrderChecker>(app, names::OrderChecker);
    const ScoreSystem* score = FindOn<ScoreSystem>(app, names::ScoreCanvas);
    ASSERT_TRUE(keys && row && score);
    const std::vector<Card*> hand = keys->HandCards();
    ASSERT_GE(hand.size(), 3u);

    // Put back by a tap on the card itself, then by one on the empty table between row and hand.
    Card* card = hand[1];
    const int place = card->GetTransform().GetSiblingIndex();
    const engine::Vector2 onTable = app.ScreenPointOf(engine::Vector3{0, -0.6f, 0});
    for (const bool onCard : {true, false}) {
        SCOPED_TRACE(onCard ? "tap on the lifted card" : "tap on the table");
        TapAt(app, app.ScreenPointOf(card->GetGameObject()), finger);
        app.Step(1);
        ASSERT_EQ(keys->Lifted(), card) << "a tap lifts the card";
        EXPECT_EQ(card->cardState, Card::CardState::InHand);
        EXPECT_EQ(card->GetTransform().GetSiblingIndex(), place) << "in its own place, not at the end";
        EXPECT_TRUE(keys->RingShown());
        TapAt(app, onCard ? app.ScreenPointOf(card->GetGameObject()) : onTable, finger);
        app.Step(1);
        EXPECT_EQ(keys->Lifted(), nullptr);
        EXPECT_EQ(card->cardState, Card::CardState::InHand);
        EXPECT_EQ(card->GetTransform().GetSiblingIndex(), place);
        EXPECT_FALSE(row->cursor->ActiveSelf());
    }

    const int scoreBefore = score->currentScore;
    TapAt(app, app.ScreenPointOf(card->GetGameObject()), finger);
    app.Step(1);
    ASSERT_EQ(keys->Lifted(), card);
    int fitting = -1;
    for (int p = 0; p <= row->LastGap() && fitting < 0; ++p)
        if (row->FitsAfterChild(p, card->CardValue)) fitting = p;
    ASSERT_GE(fitting, 0);
    TapAt(app, app.ScreenPointOf(GapPoint(*row, fitting)), finger);
    EXPECT_EQ(card->cardState, Card::CardState::Placed) << "laid at the gap under the tap, where it fits";
    EXPECT_EQ(card->GetTransform().Parent(), row->RowContainer());
    EXPECT_EQ(card->GetTransform().GetSiblingIndex(), fitting + 1);
    app.Step(3);
    EXPECT_GT(score->currentScore, scoreBefore);
    for (const auto& entry : app.Log().Entries()) EXPECT_NE(entry.level, engine::LogLevel::Error) << entry.text;
}

INSTANTIATE_TEST_SUITE_P(MouseAndFinger, TapRounds, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& param) { return param.param ? "Finger" : "Mouse"; });

}  // namespace

namespace {

TEST(TapRoundsByTheBot, ASeededRoundOfTapsAloneReachesPlayAgainWithRowDeckAndScoreInStep) {
    GameApp app;
    app.Seed(123);
    app.SetDeviceDate({2026, 6, 1});
    Bot::Autoplay bot({.errorChance = 0.3f, .rounds = 1, .detailsChance = 0.1f, .playWith = Bot::PlayWith::Taps});
    app.Start();
    int frame = 0;
    bool liftedSeen = false;
    for (; frame < 60 * 300 && !bot.Finished(); ++frame) {
        bot.BeforeFrame(app.Engine());
        app.Frames(1);
        const std::vector<std::string> faults = testing_support::RoundFaults(app.Engine());
        ASSERT_TRUE(faults.empty()) << "frame " << frame << ": " << faults.front();
        if (const KeyboardPlay* lift = FindOn<KeyboardPlay>(app, names::KeyboardPlay))
            liftedSeen = liftedSeen || lift->Lifted();
    }
    ASSERT_TRUE(bot.Finished()) << "the round was not played in " << frame / 60 << " s of game time";
    EXPECT_TRUE(PlayAgainShown(app));
    const Bot::AutoplayStats& stats = bot.Stats();
    EXPECT_EQ(stats.roundsPlayed, 1);
    EXPECT_GE(stats.placements, 5);
    EXPECT_GE(stats.aimedWrong, 1);
    EXPECT_TRUE(liftedSeen);
    for (const auto& entry : app.Log().Entries()) EXPECT_NE(entry.level, engine::LogLevel::Error) << entry.text;
}

}  // namespace

namespace {

// The narration says a card lifted with the keys is held, the gap it rests at, its judgement, and
// that a card put back with Escape is back in the hand: the same lines as for a drag.
TEST(KeyboardNarration, LiftGapPutBackAndPlaceAreSaidAsForADrag) {
    std::vector<std::string> said;
    RoundNarration::SetListener([&said](const std::string& line) { said.push_back(line); });
    {
        GameApp app;
        app.Seed(3);
        app.SetDeviceDate({2026, 6, 1});
        app.Start(names::GameScene);
        app.Step(5);
        KeyboardPlay* keys = FindOn<KeyboardPlay>(app, names::KeyboardPlay);
        OrderChecker* row = FindOn<OrderChecker>(app, names::OrderChecker);
        ASSERT_TRUE(keys && row);
        auto saidWith = [&](const std::string& part) {
            return std::any_of(said.begin(), said.end(),
                               [&](const std::string& line) { return line.find(part) != std::string::npos; });
        };
        said.clear();
        Press(app, engine::Key::Return);
        Card* card = keys->Lifted();
        ASSERT_NE(card, nullptr);
        EXPECT_TRUE(saidWith("Držíš kartu")) << "lifted";
        app.Step(1);
        EXPECT_TRUE(saidWith("řad")) << "the gap it rests at";
        Press(app, engine::Key::Escape);
        EXPECT_TRUE(saidWith("zpátky v ruce"));
        said.clear();
        Press(app, engine::Key::Return);
        int fitting = -1;
        for (int p = 0; p <= row->LastGap() && fitting < 0; ++p)
            if (row->FitsAfterChild(p, keys->Lifted()->CardValue)) fitting = p;
        while (keys->Gap() != fitting)
            Press(app, keys->Gap() < fitting ? engine::Key::RightArrow : engine::Key::LeftArrow);
        Press(app, engine::Key::Return);
        app.Step(3);
        EXPECT_TRUE(saidWith("Správně")) << "judged as a drag is";
    }
    RoundNarration::SetListener({});
}

}  // namespace
