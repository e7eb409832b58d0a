// "2 Game"'s screens over the table: the card detail screen, the play-again screen with the back
// button, and the game's effect clips.
//
// The detail screen's canvas keeps the 1280×720 layout's proportions and scales by the mean of the
// width and height ratios, so a 4:3 screen gives about 1110 units across and a 20:9 one about 645
// units high: the panel and its side buttons are sized to fit inside both. The play-again canvas
// is laid out on the table's picture instead, for the back button in the picture's corner.
#include "engine/audio.h"
#include "engine/render/texture.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/audio_helpers.h"
#include "game/back_button.h"
#include "game/class_teams.h"
#include "game/comfort_text.h"
#include "game/detail_canvas.h"
#include "game/game_over.h"
#include "game/picture_area.h"
#include "game/read_aloud.h"
#include "game/scene_names.h"
#include "game/share_result.h"
#include "scenes/game_parts.h"
#include "scenes/scene_parts.h"

#include <string>
#include <vector>

namespace Scenes {
namespace {
using namespace engine;

const Color kNavy = Color::FromHex(0x1F2A44);
const Color kNavySoft = Color::FromHex(0x3A4766);
// The play-again screen's new record, in the leaf green of the play button: good news.
const Color kRecordGreen = Color::FromHex(0x5AA535);
// Dims the table behind the detail screen.
const Color kBackdrop = Color::FromHex(0x1F2A44, 0.55f);

// The click of the screens' buttons; the screens play it themselves (it belongs to what the
// press does, which a refused press does not get).
constexpr const char* kClick = "sfx/button_click";

struct ImageOptions {
    std::string name{};
    std::string picture{};  // empty: a plain colour
    Vector2 anchor{0.5f, 0.5f};
    Vector2 offset{0, 0};
    Vector2 size{100, 100};
    Color color = Color::White();
    bool stretch = false;  // over the whole parent instead of anchor, offset and size
    bool blocksPresses = false;
};

Image& MakeImage(Into parent, const ImageOptions& options) {
    GameObject& object = MakeObject(parent, {.name = options.name});
    object.Add<RectTransform>([&](RectTransform& r) {
        if (options.stretch) {
            r.SetStretched();
        } else {
            r.SetFixed(options.anchor, options.size, options.offset);
        }
    });
    return object.Add<Image>([&](Image& i) {
        if (!options.picture.empty()) i.sprite = Sprite::Load(options.picture);
        i.preserveAspect = !options.picture.empty();
        i.color = options.color;
        i.raycastTarget = options.blocksPresses;
    });
}

// A screen that starts hidden and, when shown, covers the whole canvas with `backdrop`; it takes
// every press that misses its controls, so nothing on the table moves under it.
GameObject& MakeHiddenScreen(Into parent, const std::string& name, Color backdrop) {
    GameObject& screen = MakeObject(parent, {.name = name, .active = false});
    screen.Add<RectTransform>([](RectTransform& r) { r.SetStretched(); });
    MakeImage(screen, {.name = "Backdrop", .color = backdrop, .stretch = true, .blocksPresses = true});
    return screen;
}

Text& MakePanelText(Into parent, const LabelOptions& options, TextAnchor alignment, bool bold = false) {
    Text& label = MakeLabel(parent, options);
    label.alignment = alignment;
    label.bold = bold;
    return label;
}

// The detail panel: panel_detail.svg is 1100×760 with its header band in the top 124; shown at
// 800×553, the header is 90 high.
void MakeCardInfoCanvas(Scene& scene) {
    Canvas& canvas = MakeOverlayCanvas(scene, {.name = names::CardInfoCanvas, .sortingOrder = 30});
    GameObject& screen = MakeHiddenScreen(canvas, "Panel", kBackdrop);
    Image& window = MakeImage(screen, {.name = "Window", .picture = "art/panel_detail", .size = {800, 553}});
    // Clicks on the window itself must not fall through to the table behind.
    window.raycastTarget = true;

    Text& name = MakePanelText(window,
                               {.name = "CardName",
                                .anchor = {0.5f, 1.0f},
                                .offset = {0, -3},
                                .size = {610, 84},
                                .fontSize = 38,
                                .color = kNavy},
                               TextAnchor::MiddleCenter, true);
    Image& picture =
        MakeImage(window, {.name = "Picture", .anchor = {0.0f, 1.0f}, .offset = {36, -112}, .size = {270, 270}});
    Text& year = MakePanelText(window,
                               {.name = "Year",
                                .anchor = {0.0f, 1.0f},
                                .offset = {36, -392},
                                .size = {270, 56},
                                .fontSize = 44,
                                .color = kNavy},
                               TextAnchor::MiddleCenter, true);
    Text& yearsAgo = MakePanelText(window,
                                   {.name = "YearsAgo",
                                    .anchor = {0.0f, 1.0f},
                                    .offset = {36, -448},
                                    .size = {270, 40},
                                    .fontSize = 26,
                                    .color = kNavySoft},
                                   TextAnchor::MiddleCenter);
    Text& explanation = MakePanelText(window,
                                      {.name = "Explanation",
                                       .anchor = {0.0f, 1.0f},
                                       .offset = {334, -112},
                                       .size = {430, 330},
                                       .fontSize = 26,
                                       .color = kNavy},
                                      TextAnchor::UpperLeft);
    explanation.minFontSize = 16;
    // The larger-text choice grows the name and the explanation as far as the panel has room.
    for (Text* label : {&name, &explanation})
        label->GetGameObject().Add<ComfortText>([](ComfortText& c) { c.growBox = false; });
    Text& source = MakePanelText(window,
                                 {.name = "Source",
                                  .anchor = {0.0f, 0.0f},
                                  .offset = {334, 38},
                                  .size = {430, 54},
                                  .fontSize = 19,
                                  .color = kNavySoft},
                                 TextAnchor::LowerLeft);

    Button& close = MakeButton(window, {.name = "CloseButton",
                                        .picture = "art/btn_close",
                                        .anchor = {1.0f, 1.0f},
                                        .offset = {28, 28},
                                        .size = {86, 86},
                                        .clickSound = ""});
    // The speaker in the header's left end, opposite the close button; hidden for a card with no
    // voice to read it.
    Button& speaker = MakeButton(window, {.name = "ReadAloudButton",
                                          .picture = "art/btn_speaker",
                                          .anchor = {0.0f, 1.0f},
                                          .offset = {24, -7},
                                          .size = {76, 76},
                                          .clickSound = ""});
    speaker.GetGameObject().Add<AudioSource>();
    ReadAloud& readAloud = speaker.GetGameObject().Add<ReadAloud>([&](ReadAloud& r) {
        r.button = &speaker;
        r.icon = speaker.GetGameObject().GetComponent<Image>();
    });
    Button& previous = MakeButton(screen, {.name = "PreviousButton",
                                           .picture = "art/btn_prev",
                                           .offset = {-472, 0},
                                           .size = {100, 100},
                                           .clickSound = ""});
    Button& next = MakeButton(
        screen,
        {.name = "NextButton", .picture = "art/btn_next", .offset = {472, 0}, .size = {100, 100}, .clickSound = ""});

    GameObject& object = canvas.GetGameObject();
    object.Add<AudioSource>([](AudioSource& s) { s.clip = AudioClips::Load(kClick); });
    object.Add<DetailCanvas>([&](DetailCanvas& d) {
        d.cardName = &name;
        d.value = &year;
        d.detailInfo = &explanation;
        d.yearsAgo = &yearsAgo;
        d.resource = &source;
        d.detailImage = &picture;
        d.detailCloseBut = &close;
        d.previousBut = &previous;
        d.nextBut = &next;
        d.readAloud = &readAloud;
    });
}

// The play-again panel sits below the finished row, which the camera has just risen to make room
// for, so the row stays in sight: panel_play_again.svg is 900×600 with its header in the top 140,
// shown at 420×280 (header 65), the button inside its lower edge.
void MakeGameOverCanvas(Scene& scene) {
    Canvas& canvas = MakeOverlayCanvas(scene, {.name = names::GameOverCanvas, .sortingOrder = 20});
    GameObject& screen = MakeHiddenScreen(canvas, "PlayAgainScreen", Color::Clear());
    // Nothing on the table moves by itself once the round is over, and the finished row is there
    // to be read: presses beside the panel reach the row (to drag it) and the cards' info buttons.
    if (auto* backdrop = screen.GetTransform().GetChild(0)->GetGameObject().GetComponent<Image>())
        backdrop->raycastTarget = false;
    Image& window = MakeImage(
        screen, {.name = "Window", .picture = "art/panel_play_again", .offset = {0, -160}, .size = {420, 280}});
    window.raycastTarget = true;
    MakePanelText(window,
                  {.name = "Title",
                   .text = "Hurá! Konec kola!",
                   .anchor = {0.5f, 1.0f},
                   .offset = {0, -5},
                   .size = {360, 55},
                   .fontSize = 32,
                   .color = kNavy},
                  TextAnchor::MiddleCenter, true);
    const auto column = [&](Into parent, const char* name, const char* caption, float x) -> Text& {
        MakePanelText(parent,
                      {.name = std::string(name) + "Caption",
                       .text = caption,
                       .anchor = {0.5f, 1.0f},
                       .offset = {x, -78},
                       .size = {190, 28},
                       .fontSize = 21,
                       .color = kNavySoft},
                      TextAnchor::MiddleCenter);
        return MakePanelText(parent,
                             {.name = name,
                              .text = "0",
                              .anchor = {0.5f, 1.0f},
                              .offset = {x, -104},
                              .size = {190, 66},
                              .fontSize = 58,
                              .color = kNavy},
                             TextAnchor::MiddleCenter, true);
    };
    // A single player's score and best; a class game's teams in their place.
    GameObject& single = MakeObject(window, {.name = "SingleResult"});
    single.Add<RectTransform>([](RectTransform& r) { r.SetStretched(); });
    Text& round = column(single, "RoundScore", "Tvoje skóre", -102);
    // The best score before this round, or in its place the line that says this round beat it.
    GameObject& bestColumn = MakeObject(single, {.name = "BestScoreColumn"});
    bestColumn.Add<RectTransform>([](RectTransform& r) { r.SetStretched(); });
    Text& best = column(bestColumn, "BestScore", "Nejlepší skóre", 102);
    Text& newRecord = MakePanelText(single,
                                    {.name = "NewRecord",
                                     .anchor = {0.5f, 1.0f},
                                     .offset = {102, -76},
                                     .size = {170, 100},
                                     .fontSize = 40,
                                     .color = kRecordGreen},
                                    TextAnchor::MiddleCenter, true);
    newRecord.GetGameObject().SetActive(false);
    GameObject& teams = MakeObject(window, {.name = "TeamsResult", .active = false});
    teams.Add<RectTransform>([](RectTransform& r) { r.SetStretched(); });
    Text& winners = MakePanelText(teams,
                                  {.name = "Winners",
                                   .anchor = {0.5f, 1.0f},
                                   .offset = {0, -62},
                                   .size = {380, 36},
                                   .fontSize = 28,
                                   .color = kNavy},
                                  TextAnchor::MiddleCenter, true);
    // Two teams a line, in the order of their turns.
    std::vector<TeamBoard::Chip> teamScores;
    for (int team = 0; team < ClassTeams::kMaxTeams; ++team)
        teamScores.push_back(MakeTeamChip(teams, "TeamResult" + std::to_string(team + 1), {0.5f, 1.0f},
                                          {team % 2 ? 94.0f : -94.0f, -102 - 34.0f * float(team / 2)}, {180, 30}, 19,
                                          true));
    Button& playAgain = MakeButton(window, {.name = "PlayAgainButton",
                                            .picture = "art/btn_play_again",
                                            .anchor = {0.5f, 0.0f},
                                            .offset = {0, 10},
                                            .size = {90, 90},
                                            .clickSound = ""});
    // Below this round's score, clear of the way to the next round. Navy on the green: the word
    // stays readable on both greens of the picture.
    Button& copy = MakeButton(window, {.name = "CopyResultButton",
                                       .picture = "art/btn_wide",
                                       .anchor = {0.5f, 0.0f},
                                       .offset = {-128, 22},
                                       .size = {146, 62}});
    Text& copyWord = MakeLabel(copy, {.name = "Text",
                                      .text = ShareResult::kCopy,
                                      .offset = {0, 2},
                                      .size = {116, 52},
                                      .fontSize = 20,
                                      .color = kNavy});
    copyWord.bold = true;
    // Two lines of its word need a taller button than the wide picture's shape.
    if (auto* picture = copy.GetGameObject().GetComponent<Image>()) picture->preserveAspect = false;

    // After the screen, so that the way home stays on top of it and can still be pressed. In the
    // picture's top left corner on every screen, never out in the bars, and above the row of
    // cards, so that no press meant for a card leaves the round: the opener's twin in the other
    // corner.
    GameObject& picture = MakeObject(canvas, {.name = "Picture"});
    picture.Add<RectTransform>([](RectTransform& r) { r.SetStretched(); });
    picture.Add<PictureArea>();
    Button& back = MakeButton(picture, {.name = names::BackButton,
                                        .picture = "art/btn_back",
                                        .anchor = {0.0f, 1.0f},
                                        .offset = {40, -32},
                                        .size = {96, 96}});
    back.GetGameObject().Add<BackButton>();

    GameObject& object = canvas.GetGameObject();
    object.Add<AudioSource>([](AudioSource& s) { s.clip = AudioClips::Load(kClick); });
    object.Add<GameOver>([&](GameOver& g) {
        g.playAgainButton = &playAgain;
        g.playAgainScreen = &screen;
        g.roundScoreText = &round;
        g.bestScoreText = &best;
        g.bestScoreColumn = &bestColumn;
        g.newRecordText = &newRecord;
        g.singleResult = &single;
        g.teamsResult = &teams;
        g.winnersText = &winners;
        g.teamScores = teamScores;
    });
    object.Add<ShareResult>([&](ShareResult& share) {
        share.copyButton = &copy;
        share.copyLabel = &copyWord;
    });
}

// The effect clips of the round, as scripts/make_sounds.sh names them.
void MakeSoundClips(Scene& scene) {
    MakeObject(scene, {.name = "AudioSFXManager"}).Add<AudioSFXManager>([](AudioSFXManager& m) {
        m.CorrectCardPlacement = AudioClips::Load("sfx/correct");
        m.WrongCardPlacement = AudioClips::Load("sfx/wrong");
        m.NewCardOnTable = AudioClips::Load("sfx/card_to_table");
        m.NewCardInHand = AudioClips::Load("sfx/card_to_hand");
        m.CardsInHandShowUp = AudioClips::Load("sfx/deal_start");
        m.SuccessEnd = AudioClips::Load("sfx/fanfare");
        m.LinePlacement = AudioClips::Load("sfx/cursor_click");
        m.takingCard = AudioClips::Load("sfx/card_taken");
    });
}

}  // namespace

void MakeGameScreens(engine::Scene& scene) {
    MakeCardInfoCanvas(scene);
    MakeGameOverCanvas(scene);
    MakeSoundClips(scene);
}

}  // namespace Scenes
