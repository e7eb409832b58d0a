#include "scenes/deck_panel_menu.h"

#include "engine/render/texture.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/deck_panel.h"
#include "game/picture_area.h"
#include "scenes/scene_parts.h"

#include <string>

namespace Scenes {

using engine::Button;
using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::RectTransform;
using engine::Text;
using engine::Vector2;
namespace n = DeckPanelNames;

namespace {

const Color kNavy = Color::FromHex(0x1F2A44);
const Color kWarning = Color::FromHex(0xB8321F);  // a brick red that reads on cream
// The panel's size, and the middle of its two columns (the list left, the groups right).
const Vector2 kPanelSize{1160, 660};
constexpr float kListX = -285;
constexpr float kGroupsLeft = 600;  // from the panel's left edge

Text& LeftLabel(engine::Into parent, const LabelOptions& options) {
    Text& label = MakeLabel(parent, options);
    label.alignment = engine::TextAnchor::MiddleLeft;
    return label;
}

Image& Picture(engine::Into parent, const std::string& name, Vector2 offset, Vector2 size) {
    GameObject& object = MakeObject(parent, {.name = name});
    object.Add<RectTransform>([&](RectTransform& r) { r.SetFixed({0.5f, 0.5f}, size, offset); });
    return object.Add<Image>([](Image& i) {
        i.preserveAspect = true;
        i.raycastTarget = false;  // the row under it takes the press
    });
}

DeckPanel::Row MakeRow(engine::Into panel, int place, float y) {
    Button& button = MakeButton(panel, {.name = n::kRow + std::to_string(place),
                                        .picture = "art/deck_row",
                                        .offset = {kListX, y},
                                        .size = {520, 112}});
    DeckPanel::Row row;
    row.button.Reset(&button);
    row.back.Reset(button.GetComponent<Image>());
    row.sample.Reset(&Picture(button, "Sample", {-200, 2}, {88, 88}));
    row.name.Reset(
        &LeftLabel(button, {.name = "Name", .offset = {25, 27}, .size = {330, 38}, .fontSize = 28, .color = kNavy}));
    row.name->bold = true;
    row.info.Reset(
        &LeftLabel(button, {.name = "Info", .offset = {25, -4}, .size = {330, 30}, .fontSize = 24, .color = kNavy}));
    row.note.Reset(&LeftLabel(
        button, {.name = "Note", .offset = {25, -33}, .size = {330, 30}, .fontSize = 24, .color = kWarning}));
    return row;
}

// A tick box with its words beside it; the whole line takes the press.
Button& TickLine(engine::Into panel, const std::string& name, float y, Vector2 size, int fontSize) {
    Button& button = MakeButton(
        panel,
        {.name = name, .picture = "art/tick_off", .anchor = {0, 0.5f}, .offset = {kGroupsLeft, y}, .size = size});
    LeftLabel(button, {.name = "Text",
                       .anchor = {0, 0.5f},
                       .offset = {size.y + 14, 0},
                       .size = {size.x - size.y - 14, size.y},
                       .fontSize = fontSize,
                       .color = kNavy});
    return button;
}

Button& SmallArrow(engine::Into parent, const std::string& name, const char* picture, Vector2 offset) {
    return MakeButton(parent, {.name = name, .picture = picture, .offset = offset, .size = {60, 60}});
}

}  // namespace

void MakeDeckPanel(engine::Scene& scene, engine::Into homeCanvas) {
    // On home: the button beside play, and, under the hint, the choice when it is not the default.
    Button& opener = MakeButton(
        homeCanvas, {.name = n::kButton, .picture = "art/btn_deck", .offset = {-300, -95}, .size = {130, 130}});
    MakeLabel(homeCanvas,
              {.name = n::kButtonLabel, .text = "Balíček", .offset = {-300, -181}, .size = {220, 40}, .fontSize = 28});
    Text& chosen =
        MakeLabel(homeCanvas, {.name = n::kChosenOnHome, .offset = {0, -290}, .size = {1000, 40}, .fontSize = 26});

    // Over the options menu (200), under the scene's cover (510).
    engine::Canvas& canvas = MakeOverlayCanvas(scene, {.name = n::kRoot, .sortingOrder = 210});
    GameObject& root = canvas.GetGameObject();
    // Over the whole screen, taking every press that misses the panel: one there closes it.
    Button& background = MakeButton(root, {.name = n::kBackground, .picture = "art/menu_dim", .clickSound = ""});
    background.GetComponent<RectTransform>()->SetStretched();
    background.GetComponent<Image>()->preserveAspect = false;
    // A dimming picture, not a control to look at: it keeps its shade when pointed at or pressed.
    background.colors.highlightedColor = background.colors.pressedColor = Color::White();

    // The panel keeps to the 16:9 middle of the screen, at its scale, as home's own controls do.
    GameObject& area = MakeObject(root, {.name = n::kWindow});
    area.Add<RectTransform>([](RectTransform& r) { r.SetStretched(); });
    area.Add<SixteenByNineArea>();
    GameObject& panel = MakeObject(area, {.name = "DeckPanelBody"});
    panel.Add<RectTransform>([](RectTransform& r) { r.SetFixed({0.5f, 0.5f}, kPanelSize, {0, -10}); });
    // The body takes the presses that miss its controls, so they never close the panel.
    panel.Add<Image>([](Image& i) { i.sprite = engine::Sprite::Load("art/panel_deck"); });
    MakeLabel(panel, {.name = "Title",
                      .text = "Vyber balíček karet",
                      .anchor = {0.5f, 1.0f},
                      .offset = {0, -14},
                      .size = {700, 70},
                      .fontSize = 40,
                      .color = kNavy});
    Button& close = MakeButton(
        panel,
        {.name = n::kClose, .picture = "art/btn_close", .anchor = {1.0f, 1.0f}, .offset = {-22, -6}, .size = {84, 84}});

    DeckPanel& deckPanel = root.Add<DeckPanel>([&](DeckPanel& p) {
        p.dim.Reset(&background.GetGameObject());
        p.window.Reset(&area);
        p.chosenOnHome.Reset(&chosen);
        p.rowPlain = engine::Sprite::Load("art/deck_row");
        p.rowChosen = engine::Sprite::Load("art/deck_row_chosen");
        p.tickOn = engine::Sprite::Load("art/tick_on");
        p.tickOff = engine::Sprite::Load("art/tick_off");
        p.noPicture = engine::Sprite::Load("art/card_back");
        p.messageColor = kNavy;
        p.warningColor = kWarning;
    });
    opener.onClick.AddListener(&deckPanel, [&deckPanel] { deckPanel.Open(); });
    close.onClick.AddListener(&deckPanel, [&deckPanel] { deckPanel.Close(); });
    background.onClick.AddListener(&deckPanel, [&deckPanel] { deckPanel.Close(); });

    // The list, four decks to a page, with the page's arrows under it.
    for (int place = 0; place < DeckPanel::kRowsPerPage; ++place) {
        DeckPanel::Row row = MakeRow(panel, place, 172 - 116.0f * float(place));
        row.button->onClick.AddListener(&deckPanel, [&deckPanel, place] { deckPanel.PressRow(place); });
        deckPanel.rows.push_back(row);
    }
    Button& previous = SmallArrow(panel, n::kPreviousPage, "art/btn_prev", {kListX - 110, -274});
    Button& next = SmallArrow(panel, n::kNextPage, "art/btn_next", {kListX + 110, -274});
    previous.onClick.AddListener(&deckPanel, [&deckPanel] { deckPanel.TurnPage(-1); });
    next.onClick.AddListener(&deckPanel, [&deckPanel] { deckPanel.TurnPage(1); });
    deckPanel.previousPage.Reset(&previous);
    deckPanel.nextPage.Reset(&next);
    deckPanel.pageText.Reset(&MakeLabel(
        panel, {.name = n::kPageText, .offset = {kListX, -274}, .size = {140, 44}, .fontSize = 28, .color = kNavy}));

    // The groups of the deck in view: a title line with its own arrows and "all", then the ticks.
    deckPanel.groupsTitle.Reset(&LeftLabel(panel, {.name = n::kGroupsTitle,
                                                   .anchor = {0, 0.5f},
                                                   .offset = {kGroupsLeft, 200},
                                                   .size = {290, 48},
                                                   .fontSize = 28,
                                                   .color = kNavy}));
    Button& previousGroups = SmallArrow(panel, n::kPreviousGroups, "art/btn_prev", {333, 200});
    Button& nextGroups = SmallArrow(panel, n::kNextGroups, "art/btn_next", {393, 200});
    previousGroups.onClick.AddListener(&deckPanel, [&deckPanel] { deckPanel.TurnGroupsPage(-1); });
    nextGroups.onClick.AddListener(&deckPanel, [&deckPanel] { deckPanel.TurnGroupsPage(1); });
    deckPanel.previousGroups.Reset(&previousGroups);
    deckPanel.nextGroups.Reset(&nextGroups);
    Button& all =
        MakeButton(panel, {.name = n::kAllGroups, .picture = "art/btn_wide", .offset = {490, 200}, .size = {130, 50}});
    all.GetComponent<Image>()->preserveAspect = false;
    KeepButtonLook(
        all, MakeLabel(all, {.name = "Text", .text = "Všechny", .offset = {0, 2}, .size = {116, 40}, .fontSize = 24}));
    all.onClick.AddListener(&deckPanel, [&deckPanel] { deckPanel.TickAllGroups(); });
    deckPanel.allGroups.Reset(&all);
    for (int place = 0; place < DeckPanel::kGroupsPerPage; ++place) {
        Button& tick = TickLine(panel, n::kGroup + std::to_string(place), 150 - 44.0f * float(place), {500, 42}, 26);
        tick.onClick.AddListener(&deckPanel, [&deckPanel, place] { deckPanel.PressTick(place); });
        deckPanel.ticks.push_back({.button = engine::Ref<Button>(&tick),
                                   .box = engine::Ref<Image>(tick.GetComponent<Image>()),
                                   .label = engine::Ref<Text>(tick.GetGameObject().GetComponentInChildren<Text>())});
    }

    deckPanel.message.Reset(&LeftLabel(panel, {.name = n::kMessage,
                                               .anchor = {0, 0.5f},
                                               .offset = {kGroupsLeft, -210},
                                               .size = {520, 60},
                                               .fontSize = 24,
                                               .color = kNavy}));
    Button& noRepeats = TickLine(panel, n::kNoRepeats, -276, {520, 56}, 24);
    noRepeats.GetGameObject().GetComponentInChildren<Text>()->text =
        "Karty se neopakují, dokud se neprojde celý balíček";
    noRepeats.onClick.AddListener(&deckPanel, [&deckPanel] { deckPanel.ToggleNoRepeats(); });
    deckPanel.noRepeatsBox.Reset(noRepeats.GetComponent<Image>());
}

}  // namespace Scenes
