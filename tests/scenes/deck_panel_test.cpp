// The deck panel of "1 Home" as a teacher works it: the list of decks with a folder of their own
// beside the shipped ones, ticking groups, refused choices with their Czech reasons, the choice
// kept across a restart, the no-repeat switch, and the game dealt from what was chosen (or, with
// no choice made, from the shipped deck as always).
#include "game/deck_panel.h"
#include "bot/autoplay.h"
#include "engine/input.h"
#include "engine/stores.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/app_texts.h"
#include "game/card.h"
#include "game/deck_catalog.h"
#include "game/game_over.h"
#include "game/scene_names.h"
#include "platform/desktop/file_preferences.h"
#include "scenes/deck_panel_menu.h"
#include "scenes/harness.h"
#include "support/png.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

using testing_support::GameApp;
namespace n = Scenes::DeckPanelNames;

namespace {

constexpr double kPastTheCover = 0.8;

// A deck file's lines: `sport` cards of "Sport", `science` of "Věda a technika", and any lines
// given after them as they are.
std::string DeckText(int sport, int science, const std::vector<std::string>& more = {}) {
    std::string text = "nazev,rok,skupina,vysvetleni,zdroj\n";
    for (int i = 0; i < sport; ++i)
        text += "Zápas číslo " + std::to_string(i + 1) + "," + std::to_string(1900 + i) +
                ",Sport,Hráči se sešli na hřišti.,Sport\n";
    for (int i = 0; i < science; ++i)
        text += "Vynález číslo " + std::to_string(i + 1) + "," + std::to_string(1950 + i) +
                ",Věda a technika,Někdo přišel na něco nového.,Věda\n";
    for (const std::string& line : more) text += line + "\n";
    return text;
}

// A teacher's decks folder for the catalog, forgotten again when the test ends.
class DecksFolder {
public:
    DecksFolder() { Reopen(); }
    void Reopen() const { DeckCatalog::SetUserFolder(folder_.Path().string()); }
    ~DecksFolder() { DeckCatalog::SetUserFolder(""); }
    DecksFolder(const DecksFolder&) = delete;
    DecksFolder& operator=(const DecksFolder&) = delete;

    std::string Add(const std::string& fileName, const std::string& text) const {
        const std::filesystem::path path = folder_.Path() / fileName;
        std::ofstream(path, std::ios::binary) << text;
        return "soubor:" + path.string();
    }

private:
    testing_support::TempDir folder_;
};

DeckPanel& Panel(GameApp& app) {
    engine::GameObject* root = app.Find(n::kRoot);
    EXPECT_NE(root, nullptr);
    return *root->GetComponent<DeckPanel>();
}

// Whether the object is there and shown (the engine finds only active objects by name).
bool Shown(GameApp& app, const std::string& name) {
    const engine::GameObject* object = app.Find(name);
    return object && object->ActiveInHierarchy();
}

bool WindowShown(GameApp& app) {
    const engine::GameObject* window = app.Find(n::kWindow);
    return window && window->ActiveInHierarchy();
}

engine::GameObject& Child(GameApp& app, const std::string& parent, const char* child) {
    engine::GameObject* object = app.Find(parent);
    EXPECT_NE(object, nullptr) << parent;
    for (int i = 0; i < object->GetTransform().ChildCount(); ++i) {
        engine::GameObject& candidate = object->GetTransform().GetChild(i)->GetGameObject();
        if (candidate.Name() == child) return candidate;
    }
    ADD_FAILURE() << parent << " has no " << child;
    return *object;
}

std::string TextOf(GameApp& app, const std::string& parent, const char* child) {
    const engine::Text* text = Child(app, parent, child).GetComponent<engine::Text>();
    return text ? text->text : std::string();
}

std::string Row(int place) { return n::kRow + std::to_string(place); }
std::string Group(int place) { return n::kGroup + std::to_string(place); }

// The row of the list page that shows the deck with this name, or -1.
int RowOnThisPage(GameApp& app, const std::string& name) {
    for (int place = 0; place < DeckPanel::kRowsPerPage; ++place)
        if (Shown(app, Row(place)) && TextOf(app, Row(place), "Name") == name) return place;
    return -1;
}

// The same after turning to the page that shows the deck (the shipped decks may fill the first).
int RowShowing(GameApp& app, const std::string& name) {
    if (const int place = RowOnThisPage(app, name); place >= 0) return place;
    DeckPanel& panel = *app.Find(n::kRoot)->GetComponent<DeckPanel>();
    panel.TurnPage(-panel.Page());
    for (;;) {
        if (const int place = RowOnThisPage(app, name); place >= 0) return place;
        const int before = panel.Page();
        if (!Shown(app, n::kNextPage)) return -1;
        app.Click(n::kNextPage);
        if (panel.Page() == before) return -1;
    }
}

bool BoxTicked(GameApp& app, const std::string& name) {
    const engine::Image* box = app.Find(name)->GetComponent<engine::Image>();
    const DeckPanel& panel = Panel(app);
    return box->sprite && panel.tickOn && box->sprite->texture == panel.tickOn->texture;
}

std::string Stored(const char* key) { return engine::Preferences::Current().GetString(key, "(none)"); }

GameApp& OpenHome(GameApp& app) {
    app.Start(names::HomeScene);
    app.Step(kPastTheCover);
    app.Click(n::kButton);
    EXPECT_TRUE(WindowShown(app));
    return app;
}

std::vector<std::string> NamesOf(const RoundModel::Deck& deck) {
    std::vector<std::string> names;
    for (const RoundModel::CardRecord& card : deck) names.push_back(card.name);
    return names;
}

TEST(DeckPanel, OpensOverHomeListsEveryDeckWithItsCardsAndClosesEachWay) {
    const DecksFolder folder;
    folder.Add("trida.csv", DeckText(6, 12));
    folder.Add("chyby.csv", DeckText(0, 11, {"Bez roku,,Sport,Nic.,Nic", "Jen jméno"}));
    GameApp app;
    OpenHome(app);
    DeckPanel& panel = Panel(app);
    const std::vector<DeckEntry>& decks = panel.Decks();
    ASSERT_GE(decks.size(), 3u);
    EXPECT_EQ(decks.front().id, "karty") << "the shipped decks come first";

    // Nothing chosen yet: the shipped deck of today is the chosen one, whole.
    EXPECT_EQ(panel.Choice(), DeckChoice{});
    const int shipped = RowShowing(app, "Od roku 1900 po dnešek");
    ASSERT_EQ(shipped, 0);
    EXPECT_EQ(app.Find(Row(0))->GetComponent<engine::Image>()->sprite->texture, panel.rowChosen->texture);
    EXPECT_EQ(TextOf(app, Row(0), "Info"),
              decks.front().era + " · " + DeckWords::Cards(int(decks.front().checked.cards.size())));
    EXPECT_EQ(panel.MessageText(), DeckWords::InChoice(int(decks.front().checked.cards.size())));
    EXPECT_FALSE(panel.MessageIsWarning());

    // The teacher's decks, each with its era and cards; the one with bad lines says how many.
    const int trida = RowShowing(app, "trida");
    ASSERT_GE(trida, 0);
    EXPECT_EQ(TextOf(app, Row(trida), "Info"), "1900–1961 · 18 karet");
    EXPECT_EQ(TextOf(app, Row(trida), "Note"), "");
    const int chyby = RowShowing(app, "chyby");
    ASSERT_GE(chyby, 0);
    EXPECT_EQ(TextOf(app, Row(chyby), "Info"), "1950–1960 · 11 karet");
    EXPECT_EQ(TextOf(app, Row(chyby), "Note"), "2 řádky s chybou vynechány");

    // Escape, the close button and a press beside the panel each close it, choosing nothing.
    struct Way {
        const char* what;
        std::function<void()> close;
    };
    const std::vector<Way> ways = {
        {"Escape",
         [&] {
             app.Engine().Input().Key(engine::Key::Escape, true);
             app.Frames(1);
             app.Engine().Input().Key(engine::Key::Escape, false);
             app.Frames(1);
         }},
        {"close button", [&] { app.Click(n::kClose); }},
        {"beside the panel",
         [&] {
             app.ClickAt({12, 12});
         }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.what);
        if (!WindowShown(app)) app.Click(n::kButton);
        ASSERT_TRUE(WindowShown(app));
        // A press on the panel between its controls is no press beside it.
        app.Click("DeckPanelBody");
        ASSERT_TRUE(WindowShown(app));
        way.close();
        EXPECT_FALSE(WindowShown(app));
        EXPECT_FALSE(panel.IsOpen());
    }
    EXPECT_EQ(Stored("deck.id"), "(none)") << "looking is not choosing";
    ASSERT_TRUE(DeckPanel::Applied());
    EXPECT_EQ(*DeckPanel::Applied(), DeckChoice{}) << "nothing chosen: the run plays the shipped deck";
    for (const auto& entry : app.Log().Entries())
        EXPECT_EQ(entry.text.find("Hraje se balíček"), std::string::npos) << "the game loads its deck as always";
    EXPECT_EQ(app.ActiveScene(), names::HomeScene);
}

TEST(DeckPanel, TickingGroupsChangesTheCountAndStoresTheChoiceWhileARoundCanStillBeDealt) {
    const DecksFolder folder;
    const std::string id = folder.Add("trida.csv", DeckText(6, 12));
    GameApp app;
    OpenHome(app);
    DeckPanel& panel = Panel(app);
    app.Click(Row(RowShowing(app, "trida")));
    ASSERT_EQ(panel.Choice().deckId, id);
    EXPECT_EQ(Stored("deck.id"), id);
    EXPECT_EQ(TextOf(app, Group(0), "Text"), "Sport  (6)");
    EXPECT_EQ(TextOf(app, Group(1), "Text"), "Věda a technika  (12)");
    EXPECT_FALSE(Shown(app, Group(2))) << "two groups, two ticks";

    const DeckEntry trida = *DeckCatalog::Find(id);
    const int need = RoundModel::CardsForARound(5);
    ASSERT_LT(6, need);  // "Sport" alone is too few for a round
    ASSERT_GE(12, need);
    // Press by press: the group pressed, then what is stored, the count, and whether it was refused.
    struct Press {
        const char* control;
        std::string groups;  // stored, "\n"-joined; "" for all
        int cards;
        bool refused;
        std::string why;  // part of the message when refused
    };
    const std::vector<Press> presses = {
        {"DeckGroup0", "Věda a technika", 12, false, ""},                    // "Sport" off
        {"DeckGroup1", "Věda a technika", 12, true, "Aspoň jedna skupina"},  // the last one stays
        {"DeckGroup0", "", 18, false, ""},                                   // both again: stored as "all"
        {"DeckGroup1", "", 18, true, DeckCatalog::WhyNotPlayable(trida, {"Sport"}, 5)},
        {"DeckGroup0", "Věda a technika", 12, false, ""},
        {"DeckGroupsAll", "", 18, false, ""},
    };
    for (size_t i = 0; i < presses.size(); ++i) {
        const Press& press = presses[i];
        SCOPED_TRACE("press " + std::to_string(i + 1) + " on " + press.control);
        const std::string before = panel.MessageText();
        app.Click(press.control);
        EXPECT_EQ(Stored("deck.groups"), press.groups);
        EXPECT_EQ(panel.ChosenCards(), press.cards);
        EXPECT_EQ(panel.MessageIsWarning(), press.refused) << panel.MessageText();
        if (press.refused) {
            ASSERT_FALSE(press.why.empty());
            EXPECT_NE(panel.MessageText().find(press.why), std::string::npos) << panel.MessageText();
        } else {
            EXPECT_EQ(panel.MessageText(), DeckWords::InChoice(press.cards));
        }
        EXPECT_EQ(BoxTicked(app, Group(0)), press.groups.empty());
        EXPECT_TRUE(BoxTicked(app, Group(1)));
        EXPECT_EQ(app.Find(n::kMessage)->GetComponent<engine::Text>()->text, panel.MessageText());
    }
    EXPECT_EQ(Stored("deck.id"), id) << "the deck stayed chosen through every press";

    // The game scene began loading as home came up; the round still deals what was chosen since.
    app.Click(Group(0));
    app.Click(n::kClose);
    app.Click(names::PlayButton);
    app.Step(3.0);
    ASSERT_EQ(app.ActiveScene(), names::GameScene);
    EXPECT_EQ(NamesOf(AppTexts::AsDeck()), NamesOf(DeckCatalog::CardsOf(trida, {"Věda a technika"})));
}

// A file given with --deck is what the run plays, and the panel shows it chosen.
TEST(DeckPanel, ADeckGivenForTheRunShowsAsChosen) {
    const DecksFolder folder;
    folder.Add("ve_slozce.csv", DeckText(0, 12));
    const testing_support::TempDir elsewhere;
    const std::string path = elsewhere.File("z_prikazu.csv");
    std::ofstream(path, std::ios::binary) << DeckText(5, 10);
    DeckCatalog::SetCommandLineDeck(path);
    GameApp app;
    OpenHome(app);
    const DeckPanel& panel = Panel(app);
    EXPECT_EQ(panel.Choice(), DeckCatalog::ChoiceForTheRun());
    const int row = RowShowing(app, "z_prikazu");
    ASSERT_GE(row, 0);
    EXPECT_EQ(app.Find(Row(row))->GetComponent<engine::Image>()->sprite->texture, panel.rowChosen->texture);
    EXPECT_EQ(panel.MessageText(), DeckWords::InChoice(15));
    EXPECT_EQ(TextOf(app, "Canvas_Home", n::kChosenOnHome), "Balíček: z_prikazu");
}

TEST(DeckPanel, ADeckWithTooFewCardsCannotBePickedAndSaysWhyInCzech) {
    const DecksFolder folder;
    const std::string id = folder.Add("male.csv", DeckText(3, 2));
    GameApp app;
    OpenHome(app);
    DeckPanel& panel = Panel(app);
    const int row = RowShowing(app, "male");
    ASSERT_GE(row, 0);
    EXPECT_EQ(TextOf(app, Row(row), "Note"), "Nedá se hrát, klepni a uvidíš proč.");

    app.Click(Row(row));
    const std::string why = DeckCatalog::WhyNotPlayable(*DeckCatalog::Find(id), {}, 5);
    ASSERT_FALSE(why.empty());
    EXPECT_TRUE(panel.MessageIsWarning());
    EXPECT_EQ(panel.MessageText(), "Balíček „male“ se nedá hrát. " + why);
    EXPECT_EQ(panel.Choice().deckId, "karty") << "the choice stays where it was";
    EXPECT_EQ(Stored("deck.id"), "(none)");
    // Its groups show, but cannot be ticked: no part of it is enough either.
    EXPECT_TRUE(Shown(app, Group(0)));
    EXPECT_FALSE(app.Find(Group(0))->GetComponent<engine::Button>()->interactable);
    EXPECT_EQ(app.Find(Row(row))->GetComponent<engine::Image>()->sprite->texture, panel.rowPlain->texture);
}

// A stored deck whose file has gone: the panel says so and shows the shipped deck chosen, which is
// what the run plays; the stored choice waits for the file to come back or another to be made.
TEST(DeckPanel, AStoredDeckThatIsGoneFallsBackToTheShippedDeckAndSaysSo) {
    const DecksFolder folder;
    const std::string id = folder.Add("zmizely.csv", DeckText(0, 12));
    DeckChoice{.deckId = id, .groups = {}, .noRepeats = true}.Save();
    std::filesystem::remove(id.substr(std::string("soubor:").size()));
    GameApp app;
    OpenHome(app);
    const DeckPanel& panel = Panel(app);
    EXPECT_TRUE(panel.MessageIsWarning());
    EXPECT_EQ(panel.MessageText(), "Vybraný balíček už tu není. Hraje se „Od roku 1900 po dnešek“.");
    EXPECT_EQ(panel.Choice().deckId, "karty");
    EXPECT_EQ(app.Find(Row(0))->GetComponent<engine::Image>()->sprite->texture, panel.rowChosen->texture);
    EXPECT_EQ(Stored("deck.id"), id);
    app.Click(n::kClose);
    app.Click(names::PlayButton);
    app.Step(3.0);
    ASSERT_EQ(app.ActiveScene(), names::GameScene);
    EXPECT_EQ(NamesOf(AppTexts::AsDeck()), NamesOf(DeckCatalog::CardsOf(*DeckCatalog::Find("karty"), {})));
}

TEST(DeckPanel, ManyDecksArePagedFourToAPage) {
    const DecksFolder folder;
    for (int i = 0; i < 9; ++i) folder.Add("trida_" + std::to_string(i) + ".csv", DeckText(4, 10));
    GameApp app;
    OpenHome(app);
    DeckPanel& panel = Panel(app);
    const int decks = int(panel.Decks().size());
    const int pages = (decks + 3) / 4;
    ASSERT_GE(pages, 3);
    EXPECT_EQ(TextOf(app, "DeckPanelBody", n::kPageText), "1 / " + std::to_string(pages));
    EXPECT_FALSE(app.Find(n::kPreviousPage)->GetComponent<engine::Button>()->interactable);
    for (int page = 1; page < pages; ++page) {
        app.Click(n::kNextPage);
        EXPECT_EQ(panel.Page(), page);
        for (int place = 0; place < 4; ++place) {
            const int index = page * 4 + place;
            EXPECT_EQ(Shown(app, Row(place)), index < decks) << "page " << page << " row " << place;
            if (index < decks) {
                EXPECT_EQ(TextOf(app, Row(place), "Name"), panel.Decks()[size_t(index)].name);
            }
        }
    }
    EXPECT_FALSE(app.Find(n::kNextPage)->GetComponent<engine::Button>()->interactable);
    // A row of a later page chooses the deck it shows.
    app.Click(Row(0));
    EXPECT_EQ(panel.Choice().deckId, panel.Decks()[size_t((pages - 1) * 4)].id);
    app.Click(n::kPreviousPage);
    EXPECT_EQ(panel.Page(), pages - 2);
}

// A deck of many groups shows them eight to a page; a tick on a later page is its own group's.
TEST(DeckPanel, ManyGroupsArePagedAndATickOnALaterPageTicksItsOwnGroup) {
    const DecksFolder folder;
    std::vector<std::string> lines;
    for (int group = 1; group <= 10; ++group)
        for (int card = 0; card < 2; ++card)
            lines.push_back("Událost " + std::to_string(group) + "-" + std::to_string(card) + "," +
                            std::to_string(1800 + group * 10 + card) + ",Skupina " + std::to_string(group) +
                            ",Něco se stalo.,Kronika");
    const std::string id = folder.Add("skupiny.csv", DeckText(0, 0, lines));
    GameApp app;
    OpenHome(app);
    DeckPanel& panel = Panel(app);
    app.Click(Row(RowShowing(app, "skupiny")));
    ASSERT_EQ(panel.Choice().deckId, id);
    EXPECT_EQ(TextOf(app, "DeckPanelBody", n::kGroupsTitle), "Skupiny (1/2)");
    EXPECT_EQ(TextOf(app, Group(7), "Text"), "Skupina 8  (2)");
    EXPECT_FALSE(app.Find(n::kPreviousGroups)->GetComponent<engine::Button>()->interactable);
    app.Click(n::kNextGroups);
    EXPECT_EQ(TextOf(app, "DeckPanelBody", n::kGroupsTitle), "Skupiny (2/2)");
    EXPECT_EQ(TextOf(app, Group(0), "Text"), "Skupina 9  (2)");
    EXPECT_EQ(TextOf(app, Group(1), "Text"), "Skupina 10  (2)");
    EXPECT_FALSE(Shown(app, Group(2)));
    app.Click(Group(1));  // "Skupina 10" off
    std::string expected;
    for (int group = 1; group <= 9; ++group) expected += (group > 1 ? "\n" : "") + ("Skupina " + std::to_string(group));
    EXPECT_EQ(Stored("deck.groups"), expected);
    EXPECT_EQ(panel.ChosenCards(), 18);
    EXPECT_FALSE(BoxTicked(app, Group(1)));
    EXPECT_TRUE(BoxTicked(app, Group(0)));
}

TEST(DeckPanel, TheNoRepeatSwitchStoresOneAndZero) {
    GameApp app;
    OpenHome(app);
    EXPECT_EQ(Stored("deck.noRepeats"), "(none)");
    EXPECT_TRUE(BoxTicked(app, n::kNoRepeats)) << "on by default";
    for (const char* expected : {"0", "1", "0"}) {
        app.Click(n::kNoRepeats);
        EXPECT_EQ(Stored("deck.noRepeats"), expected);
        EXPECT_EQ(BoxTicked(app, n::kNoRepeats), std::string(expected) == "1");
        EXPECT_EQ(Panel(app).Choice().noRepeats, std::string(expected) == "1");
    }
    app.Click(n::kClose);
    ASSERT_TRUE(DeckPanel::Applied());
    EXPECT_FALSE(DeckPanel::Applied()->noRepeats) << "closing hands the switch on to the rounds";
}

TEST(DeckPanel, TheChoiceSurvivesARestart) {
    const DecksFolder folder;
    const std::string id = folder.Add("trida.csv", DeckText(6, 12));
    const testing_support::TempDir config;
    {
        engine::Preferences::Install(std::make_unique<platform::FilePreferences>(config.Path()));
        GameApp app;
        OpenHome(app);
        app.Click(Row(RowShowing(app, "trida")));
        app.Click(Group(0));  // "Sport" off
        app.Click(n::kNoRepeats);
        app.Click(n::kClose);
    }
    // The next run of the program: nothing of the first one is left but its files.
    GameApp::ResetRunState();
    folder.Reopen();
    engine::Preferences::Install(std::make_unique<platform::FilePreferences>(config.Path()));
    GameApp app;
    app.Start(names::HomeScene);
    app.Step(kPastTheCover);
    // The run plays it from the start, and home says which it is.
    const DeckChoice expected{.deckId = id, .groups = {"Věda a technika"}, .noRepeats = false};
    ASSERT_TRUE(DeckPanel::Applied());
    EXPECT_EQ(*DeckPanel::Applied(), expected);
    EXPECT_EQ(TextOf(app, "Canvas_Home", n::kChosenOnHome), "Balíček: trida (Věda a technika)");
    app.Click(n::kButton);
    const DeckPanel& panel = Panel(app);
    EXPECT_EQ(panel.Choice(), expected);
    const int row = RowShowing(app, "trida");
    ASSERT_GE(row, 0);
    EXPECT_EQ(app.Find(Row(row))->GetComponent<engine::Image>()->sprite->texture, panel.rowChosen->texture);
    EXPECT_FALSE(BoxTicked(app, Group(0)));
    EXPECT_TRUE(BoxTicked(app, Group(1)));
    EXPECT_FALSE(BoxTicked(app, n::kNoRepeats));

    app.Click(n::kClose);
    app.Click(names::PlayButton);
    app.Step(3.0);
    ASSERT_EQ(app.ActiveScene(), names::GameScene);
    EXPECT_EQ(NamesOf(AppTexts::AsDeck()), NamesOf(DeckCatalog::CardsOf(*DeckCatalog::Find(id), expected.groups)));
    EXPECT_FALSE(AppTexts::noRepeats);
}

// With nothing chosen, home looks as it always has and the game deals from the shipped deck.
TEST(DeckPanel, WithNoChoiceTheGameDealsFromTheShippedDeck) {
    GameApp app;
    app.Seed(7);
    app.Start(names::HomeScene);
    app.Step(kPastTheCover);
    EXPECT_EQ(TextOf(app, "Canvas_Home", n::kChosenOnHome), "");
    EXPECT_FALSE(WindowShown(app));
    app.Click(names::PlayButton);
    app.Step(3.0);
    ASSERT_EQ(app.ActiveScene(), names::GameScene);
    const std::vector<std::string> shipped = NamesOf(DeckCatalog::CardsOf(*DeckCatalog::Find("karty"), {}));
    EXPECT_EQ(NamesOf(AppTexts::AsDeck()), shipped);
    const std::set<std::string> known(shipped.begin(), shipped.end());
    int cards = 0;
    for (const Card* card : app.Engine().FindObjectsOfType<Card>()) {
        if (card->CardName.empty()) continue;  // the row's end markers
        ++cards;
        EXPECT_TRUE(known.count(card->CardName)) << card->CardName;
    }
    EXPECT_GE(cards, 6) << "the first card and the hand are dealt";
}

// The bot goes from home to the game past the closed panel and plays the stored choice.
TEST(DeckPanel, TheBotPlaysAStoredChoiceToThePlayAgainScreen) {
    const DecksFolder folder;
    const std::string id = folder.Add("trida.csv", DeckText(6, 12));
    DeckChoice{.deckId = id, .groups = {"Věda a technika"}, .noRepeats = true}.Save();
    const std::vector<std::string> chosen = NamesOf(DeckCatalog::CardsOf(*DeckCatalog::Find(id), {"Věda a technika"}));
    const std::set<std::string> known(chosen.begin(), chosen.end());

    GameApp app;
    app.Seed(11);
    Bot::Autoplay bot({.errorChance = 0.2f, .rounds = 1});
    app.Start();
    std::set<std::string> seen;
    for (int frame = 0; frame < 60 * 240 && !bot.Finished(); ++frame) {
        bot.BeforeFrame(app.Engine());
        app.Frames(1);
        ASSERT_FALSE(WindowShown(app)) << "the bot never opens the deck panel";
        for (const Card* card : app.Engine().FindObjectsOfType<Card>())
            if (!card->CardName.empty()) seen.insert(card->CardName);
    }
    ASSERT_TRUE(bot.Finished());
    const GameOver* gameOver = app.Find(names::GameOverCanvas)->GetComponent<GameOver>();
    EXPECT_TRUE(gameOver->playAgainScreen->ActiveInHierarchy());
    ASSERT_FALSE(seen.empty());
    for (const std::string& name : seen) EXPECT_TRUE(known.count(name)) << name << " is not of the chosen groups";
}

// The pictures go to DEJINY_SCREENSHOT_DIR when it is set (to keep and look at them), otherwise
// to a folder of the test's own.
TEST(DeckPanel, TheListAtAWideScreenAndAPhoneHeldSideways) {
    const DecksFolder folder;
    folder.Add("Moje třída.csv", DeckText(6, 12));
    folder.Add("Chybný soubor.csv", DeckText(0, 11, {"Bez roku,,Sport,Nic.,Nic"}));
    folder.Add("Malý.csv", DeckText(2, 2));
    const testing_support::TempDir temp;
    const char* dir = std::getenv("DEJINY_SCREENSHOT_DIR");
    if (dir) std::filesystem::create_directories(dir);
    for (const auto& [width, height] : {std::pair{1280, 720}, std::pair{844, 390}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        GameApp::ResetRunState();
        folder.Reopen();
        GameApp app({}, GameApp::Picture::Software, width, height);
        OpenHome(app);
        const std::string size = std::to_string(width) + "x" + std::to_string(height);
        auto shoot = [&](const std::string& what) {
            app.Frames(2);
            const std::string name = "deck_" + what + "_" + size + ".png";
            const std::string file = dir ? (std::filesystem::path(dir) / name).string() : temp.File(name);
            std::string error;
            ASSERT_TRUE(app.SaveScreenshot(file, &error)) << error;
            const auto picture = testing_support::ReadPng(file, &error);
            ASSERT_TRUE(picture) << error;
            EXPECT_GT(picture->DistinctColours(), 200u);
        };
        shoot("list");  // the first page: the shipped decks first, the first one chosen
        app.Click(Row(RowShowing(app, "Moje třída")));
        app.Click(Group(0));
        shoot("groups");
        app.Click(Row(RowShowing(app, "Malý")));
        shoot("refused");
        // The whole panel lies on the screen, its close button and switch with it.
        for (const char* part : {"DeckPanelBody", n::kClose, n::kNoRepeats, n::kAllGroups}) {
            const engine::GameObject* object = app.Find(part);
            ASSERT_NE(object, nullptr) << part;
            for (const engine::Vector3& corner : object->GetComponent<engine::RectTransform>()->GetWorldCorners()) {
                EXPECT_GE(corner.x, -0.5f) << part;
                EXPECT_LE(corner.x, float(width) + 0.5f) << part;
                EXPECT_GE(corner.y, -0.5f) << part;
                EXPECT_LE(corner.y, float(height) + 0.5f) << part;
            }
        }
    }
}

}  // namespace
