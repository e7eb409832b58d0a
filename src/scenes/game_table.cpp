// "2 Game"'s table: the row, the hand, the dealer, the time axis, the cursor and the score.
#include "engine/animator.h"
#include "engine/audio.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/vector_image.h"
#include "game/camera_movement.h"
#include "game/card.h"
#include "game/card_generator.h"
#include "game/cards_in_hand_positioning.h"
#include "game/class_teams.h"
#include "game/cursor_sound.h"
#include "game/keyboard_play.h"
#include "game/miss_outline.h"
#include "game/order_checker.h"
#include "game/picture_area.h"
#include "game/round/deck.h"
#include "game/round_narration.h"
#include "game/scene_names.h"
#include "game/score_system.h"
#include "game/team_board.h"
#include "game/timeline.h"
#include "scenes/card_templates.h"
#include "scenes/game_parts.h"
#include "scenes/scene_parts.h"

#include <cstdio>
#include <string>

namespace Scenes {
using namespace engine;

namespace {

// Where the table's parts lie, in world units (the camera shows ±8.9 by ±5 at 16:9). The row's
// cards keep below the corner buttons (home and the options opener, 96 of the 720 reference
// pixels from 32 under the top): whatever the row's scroll, a press on a row card, its info
// button included, can only reach the card.
constexpr float kRowY = 1.55f;
// At the end of the round the camera rises until the finished row stands this far over the middle
// of the view, above the play-again panel.
constexpr float kFinishedRowOverMiddle = 0.9f;
constexpr float kCardSpacing = kCardWidth + 0.15f;
constexpr float kAxisY = -0.72f;
constexpr float kAxisWidth = 15.0f;
// The axis artwork is 1800 pixels wide with its end ticks 30 pixels in from either side.
constexpr float kAxisEnd = kAxisWidth * (900.0f - 30.0f) / 1800.0f;
// The fan's ends tilt the outer cards; they still keep clear of the frame's wood below.
constexpr float kHandY = -2.85f;

const Color kNavy = Color::FromHex(0x1F2A44);
const Color kNavySoft = Color::FromHex(0x3A4766);
const Color kSunflower = Color::FromHex(0xFFC93C);
// A tick label is quieter than the end labels: smaller, and the cream a little see-through.
constexpr float kTickLabelOverAxis = 0.4f;
const Color kTickLabelColor = Color(1.0f, 0.965f, 0.878f, 0.8f);

Text& MakeWorldLabel(Into parent, const std::string& name, Vector3 position, TextAnchor alignment, int fontSize,
                     Vector2 size = {150, 60}) {
    constexpr float kUnitsToWorld = 0.01f;
    GameObject& holder =
        MakeObject(parent, {.name = name + "Canvas", .position = position, .scale = {kUnitsToWorld, kUnitsToWorld, 1}});
    holder.Add<RectTransform>([&](RectTransform& r) { r.sizeDelta = size; });
    holder.Add<Canvas>([](Canvas& c) {
        c.renderMode = RenderMode::WorldSpace;
        c.sortingOrder = 1;
    });
    GameObject& object = MakeObject(holder, {.name = name});
    object.Add<RectTransform>([](RectTransform& r) { r.SetStretched(); });
    return object.Add<Text>([&](Text& t) {
        t.fontSize = fontSize;
        t.bold = true;
        t.alignment = alignment;
        t.color = kLabelCream;
        t.wrapping = false;
        t.raycastTarget = false;
    });
}

// A tick across the axis bar, drawn over it: the bar's art has only its end ticks. In the art's
// pixels (1800 x 60, scaled to kAxisWidth) the year ticks reach from y 9 to 51, 6 wide, the small
// ones from 22 to 38, 3 wide, as the drawn ticks of the axis always were.
GameObject& MakeTick(Transform* parent, const std::string& name, float artHalfHeight, float artWidth, Color color) {
    constexpr float kArtToWorld = kAxisWidth / 1800.0f;
    GameObject& tick = parent ? GameObject::Create(Into(*parent), name) : GameObject::Create(name);
    tick.GetTransform().SetLocalPosition({0, 0, -0.005f});
    tick.Add<LineRenderer>([&](LineRenderer& l) {
        l.useWorldSpace = false;
        l.positions = {{0, -artHalfHeight * kArtToWorld, 0}, {0, artHalfHeight * kArtToWorld, 0}};
        l.startWidth = l.endWidth = artWidth * kArtToWorld;
        l.startColor = l.endColor = color;
        l.sortingOrder = 1;
    });
    return tick;
}

Timeline& MakeTimeline(Scene& scene) {
    // Behind the cards' lines and dots, over the cloth.
    GameObject& axis = MakeObject(scene, {.name = names::Timeline, .position = {0, kAxisY, 0.2f}});
    axis.Add<SpriteRenderer>([](SpriteRenderer& s) {
        s.sprite = Sprite::Load("art/time_axis_bar");
        s.size = Vector2(kAxisWidth, kAxisWidth * 60.0f / 1800.0f);
    });
    // Each end label's box keeps its edge by the axis where it always was (0.2 beyond the end
    // tick) and reaches no further out than the table's cloth. A year before the common era
    // ("800 / př. n. l.", on two lines) gets smaller there instead of running off the table.
    constexpr float kEndBoxWidth = 1.1f;
    const Vector2 endBox{kEndBoxWidth * 100, 60};
    Text& minText = MakeWorldLabel(axis, "MinYear", {-kAxisEnd - 0.2f - kEndBoxWidth / 2, 0, 0},
                                   TextAnchor::MiddleRight, 34, endBox);
    Text& maxText =
        MakeWorldLabel(axis, "MaxYear", {kAxisEnd + 0.2f + kEndBoxWidth / 2, 0, 0}, TextAnchor::MiddleLeft, 34, endBox);
    for (Text* end : {&minText, &maxText}) {
        end->bestFit = true;
        end->maxFontSize = 34;
        end->minFontSize = 14;
        end->lineSpacing = 0.85f;
    }
    const Vector3 axisPosition = axis.GetTransform().Position();
    return axis.Add<Timeline>([&](Timeline& t) {
        t.minValueText = &minText;
        t.maxValueText = &maxText;
        t.minMaxTimelineDotPosition = {-kAxisEnd, kAxisEnd};
        // A round year's label stands over its tick, clear of the row's cards above.
        t.tickTemplate = [](Transform* parent) -> GameObject& {
            GameObject& tick = MakeTick(parent, "Tick", 21, 6, kNavy);
            Text& label = MakeWorldLabel(tick, "TickLabel", {0, kTickLabelOverAxis, 0}, TextAnchor::MiddleCenter, 22);
            label.color = kTickLabelColor;
            return tick;
        };
        t.minorTickTemplate = [](Transform* parent) -> GameObject& {
            return MakeTick(parent, "MinorTick", 8, 3, kNavySoft);
        };
        t.tickLabelGap = 0.35f;
        // A dot is made where the axis lies and then put on it.
        t.dotTemplate = [axisPosition](Transform* parent) -> GameObject& {
            GameObject& dot =
                parent ? GameObject::Create(Into(*parent), "TimelineDot") : GameObject::Create("TimelineDot");
            dot.GetTransform().SetPosition({axisPosition.x, axisPosition.y, axisPosition.z - 0.01f});
            dot.Add<SpriteRenderer>([](SpriteRenderer& s) {
                s.sprite = Sprite::Load("art/dot");
                s.size = Vector2(0.26f, 0.26f);
                s.sortingOrder = 2;
            });
            return dot;
        };
    });
}

GameObject& MakeCursor(Scene& scene, CursorSound& sound) {
    GameObject& cursor = MakeObject(scene, {.name = names::Cursor, .position = {0, kRowY, -0.5f}, .active = false});
    cursor.Add<SpriteRenderer>([](SpriteRenderer& s) {
        s.sprite = Sprite::Load("art/cursor");
        s.size = Vector2(0.5f, 0.5f * 320.0f / 48.0f);
        s.sortingOrder = 8;
    });
    cursor.Add<CursorActivatorChecker>([&](CursorActivatorChecker& c) { c.cursorSound = &sound; });
    return cursor;
}

// Where a wrong card belonged: a dark slot framed in the gap with the year in it, and an arrow
// down into it, each a light stroke on a dark one, so it shows on the table and on the cards alike.
MissOutline& MakeMissOutline(GameObject& rowObject) {
    GameObject& outline = MakeObject(rowObject, {.name = "MissOutline", .position = {0, 0, -0.4f}, .active = false});
    // Narrow enough to leave the neighbours' years and most of their years-ago lines in sight.
    const float x = 0.55f, y = kCardHeight / 2 + 0.12f;
    const Color shade(0.07f, 0.1f, 0.2f, 0.92f);
    GameObject& slot = MakeObject(outline, {.name = "Slot", .scale = {0.01f, 0.01f, 1}});
    slot.Add<RectTransform>([&](RectTransform& r) { r.sizeDelta = {200 * x, 200 * y}; });
    slot.Add<Canvas>([](Canvas& c) {
        c.renderMode = RenderMode::WorldSpace;
        c.raycaster = Canvas::Raycaster::Off;
        c.sortingOrder = 9;
    });
    slot.Add<Image>([&](Image& i) {
        i.color = Color(shade.r, shade.g, shade.b, 0.6f);
        i.raycastTarget = false;
    });
    Text& year = MakeLabel(slot, {.name = "YearText", .offset = {0, 50}, .size = {200 * x - 16, 120}, .fontSize = 36});
    year.bold = true;
    // A year before Christ ("753 př. n. l.") takes two lines and a smaller size in the slot.
    year.bestFit = true;
    year.minFontSize = 18;
    year.maxFontSize = 36;
    year.raycastTarget = false;
    const auto stroke = [&](GameObject& group, const std::string& name, std::vector<Vector3> points) {
        for (int layer = 0; layer < 2; ++layer) {
            GameObject& line = MakeObject(group, {.name = name + (layer == 0 ? "Shade" : "")});
            line.Add<LineRenderer>([&](LineRenderer& l) {
                l.useWorldSpace = false;
                l.positions = points;
                l.startWidth = l.endWidth = layer == 0 ? 0.2f : 0.1f;
                l.startColor = l.endColor = layer == 0 ? shade : kLabelCream;
                l.sortingOrder = 10 + layer;
            });
        }
    };
    GameObject& frame = MakeObject(outline, {.name = "Frame"});
    stroke(frame, "Frame", {{-x, -y, 0}, {x, -y, 0}, {x, y, 0}, {-x, y, 0}, {-x, -y, 0}});
    // The arrow turns about its middle, so that pointing sideways it stays over the slot.
    const float tip = y + 0.12f, top = tip + 0.7f, middle = (tip + top) / 2;
    GameObject& arrow = MakeObject(outline, {.name = "Arrow", .position = {0, middle, 0}});
    stroke(arrow, "Shaft", {{0, top - middle, 0}, {0, tip - middle + 0.05f, 0}});
    stroke(arrow, "Head", {{-0.32f, tip - middle + 0.34f, 0}, {0, tip - middle, 0}, {0.32f, tip - middle + 0.34f, 0}});
    return outline.Add<MissOutline>([&](MissOutline& m) {
        m.yearText = &year;
        m.frame = &frame;
        m.arrow = &arrow;
        m.halfWidth = x;
    });
}

// The dealer's pile: a few card backs at the table's left, where the cards the game deals into
// the row come from.
GameObject& MakeDealerPile(Scene& scene) {
    GameObject& pile = MakeObject(scene, {.name = "DealerPile", .position = {-7.4f, kHandY + 0.2f, 0.2f}});
    for (int i = 0; i < 3; ++i) {
        GameObject& back = MakeObject(pile, {.name = "PileCard",
                                             .position = {0.06f * float(i), 0.06f * float(i), -0.01f * float(i)},
                                             .rotation = {0, 0, -6.0f + 4.0f * float(i)}});
        back.Add<SpriteRenderer>([&](SpriteRenderer& s) {
            s.sprite = Sprite::Load("art/card_back");
            s.size = Vector2(kCardWidth * 0.7f, kCardHeight * 0.7f);
            s.sortingOrder = 1;  // under a card leaving it; the stack by depth
        });
    }
    return pile;
}

// A label that pops up for a moment after each judged card.
GameObject& MakeShowUpLabel(Into parent, const std::string& name, Vector2 offset, Vector2 size, int fontSize,
                            Color color) {
    Text& label = MakeLabel(
        parent,
        {.name = name, .anchor = {0.5f, 1.0f}, .offset = offset, .size = size, .fontSize = fontSize, .color = color});
    label.bold = true;
    GameObject& object = label.GetGameObject();
    const Color clear(color.r, color.g, color.b, 0);
    object.Add<Animator>([&](Animator& a) {
        AnimatorState state;
        state.name = names::ScoreShowUpState;
        state.clip.tracks.push_back(AnimationTrack::ColorOf(
            "", {{0.0f, clear}, {0.15f, color}, {1.6f, color}, {2.1f, clear}}, AnimationTrack::ColorField<Text>()));
        state.clip.tracks.push_back(
            AnimationTrack::LocalScale("", {{0.0f, {0.6f, 0.6f, 1}}, {0.15f, {1.12f, 1.12f, 1}}, {0.3f, {1, 1, 1}}}));
        a.AddState(std::move(state));
        a.SetEnabled(false);
    });
    // Nothing shows before the first card is judged.
    label.color = clear;
    return object;
}

// A class game's banner over the score and its board of teams in the corner (game/team_board.h).
void MakeTeamBoard(GameObject& picture, ScoreSystem& score, std::vector<Ref<GameObject>> singlePlayerDisplays) {
    TeamBoard& board = picture.Add<TeamBoard>([&](TeamBoard& b) {
        b.scoreSystem = &score;
        b.singlePlayerDisplays = std::move(singlePlayerDisplays);
    });
    // Where the caption "SKÓRE" stands in a single player's game, a little larger.
    board.banner = MakeTeamChip(picture, "TeamBanner", {0.5f, 1.0f}, {0, -10}, {320, 44}, 24, false);
    // Left of the options opener, down to the row's cards: four teams one under another.
    for (int team = 0; team < ClassTeams::kMaxTeams; ++team)
        board.board.push_back(MakeTeamChip(picture, "TeamScore" + std::to_string(team + 1), {1.0f, 1.0f},
                                           {-150, -12 - 31.0f * float(team)}, {196, 29}, 18, true));
}

ScoreSystem& MakeScoreCanvas(Scene& scene) {
    Canvas& canvas = MakeOverlayCanvas(scene, {.name = names::ScoreCanvas, .sortingOrder = 10});
    // The labels hang from the top of the table's picture, not from the screen's, which on a
    // screen narrower than 16:9 is a black bar.
    GameObject& picture = MakeObject(canvas, {.name = "Picture"});
    picture.Add<RectTransform>([](RectTransform& r) { r.SetStretched(); });
    picture.Add<PictureArea>();
    Text& caption = MakeLabel(picture, {.name = "ScoreCaption",
                                        .text = "SKÓRE",
                                        .anchor = {0.5f, 1.0f},
                                        .offset = {0, -22},
                                        .size = {240, 30},
                                        .fontSize = 22,
                                        .color = kSunflower});
    Text& score = MakeLabel(
        picture,
        {.name = "Score", .text = "0", .anchor = {0.5f, 1.0f}, .offset = {0, -62}, .size = {240, 56}, .fontSize = 50});
    score.bold = true;
    GameObject& best = MakeObject(picture, {.name = "BestScore"});
    // Left of the options opener in the corner.
    best.Add<RectTransform>([](RectTransform& r) { r.SetFixed({1.0f, 1.0f}, {130, 110}, {-146, -20}); });
    MakeLabel(best, {.name = "BestCaption",
                     .text = "NEJLEPŠÍ",
                     .anchor = {0.5f, 1.0f},
                     .offset = {0, -2},
                     .size = {130, 30},
                     .fontSize = 22,
                     .color = kSunflower});
    Text& bestValue = MakeLabel(
        best,
        {.name = "BestScoreValue", .anchor = {0.5f, 1.0f}, .offset = {0, -40}, .size = {130, 50}, .fontSize = 42});
    bestValue.bold = true;
    // The deck's lasting record, kept from run to run, beside the run's best (left of it, clear of
    // the row and of the points that pop up right of the score).
    GameObject& record = MakeObject(picture, {.name = "DeckRecord"});
    record.Add<RectTransform>([](RectTransform& r) { r.SetFixed({1.0f, 1.0f}, {110, 110}, {-276, -20}); });
    MakeLabel(record, {.name = "DeckRecordCaption",
                       .text = "REKORD",
                       .anchor = {0.5f, 1.0f},
                       .offset = {0, -2},
                       .size = {110, 30},
                       .fontSize = 22,
                       .color = kSunflower});
    Text& recordValue = MakeLabel(
        record,
        {.name = "DeckRecordValue", .anchor = {0.5f, 1.0f}, .offset = {0, -40}, .size = {110, 50}, .fontSize = 42});
    recordValue.bold = true;
    record.SetActive(false);
    // Beside the score, clear of the row below it: the points on its right, the phrase on its left.
    GameObject& points = MakeShowUpLabel(picture, "PointDifference", {230, -58}, {220, 50}, 36, kSunflower);
    GameObject& phrase = MakeShowUpLabel(picture, "CatchPhrase", {-300, -58}, {380, 56}, 38, kLabelCream);

    canvas.GetGameObject().Add<AudioSource>();
    ScoreSystem& system = canvas.GetGameObject().Add<ScoreSystem>([&](ScoreSystem& s) {
        s.currentScoreText = &score;
        s.highScoreText = &bestValue;
        s.deckRecordText = &recordValue;
        s.pointDifferenceObj = &points;
        s.pointCatchPhrase = &phrase;
        char name[32];
        for (int i = 0; i < 13; ++i) {
            std::snprintf(name, sizeof name, "voice/success_%02d", i);
            s.successAudios.push_back(AudioClips::Load(name));
        }
        for (int i = 0; i < 7; ++i) {
            std::snprintf(name, sizeof name, "voice/fail_%02d", i);
            s.failAudios.push_back(AudioClips::Load(name));
        }
    });
    MakeTeamBoard(picture, system,
                  {Ref<GameObject>(&caption.GetGameObject()), Ref<GameObject>(&best), Ref<GameObject>(&record)});
    return system;
}

void AddCameraMovement(Scene& scene) {
    for (GameObject* root : scene.RootObjects()) {
        if (root->Name() != names::MainCamera) continue;
        root->Add<AudioSource>([](AudioSource& s) { s.clip = AudioClips::Load("sfx/fanfare"); });
        root->Add<CameraMovement>();
        return;
    }
}

}  // namespace

TeamBoard::Chip MakeTeamChip(Into parent, const std::string& name, Vector2 anchor, Vector2 offset, Vector2 size,
                             int fontSize, bool withScore) {
    GameObject& root = MakeObject(parent, {.name = name, .active = false});
    root.Add<RectTransform>([&](RectTransform& r) { r.SetFixed(anchor, size, offset); });
    Image& back = root.Add<Image>([](Image& i) {
        i.sprite = Sprite::Load("art/team_chip");
        i.raycastTarget = false;
    });
    const float markSide = size.y - 8;
    GameObject& markObject = MakeObject(root, {.name = "Mark"});
    markObject.Add<RectTransform>([&](RectTransform& r) {
        r.SetFixed({0, 0.5f}, {markSide, markSide}, {size.y * 0.3f, 0});
    });
    VectorImage& mark = markObject.Add<VectorImage>([](VectorImage& v) {
        v.preserveAspect = true;
        v.raycastTarget = false;
    });
    const float nameLeft = size.y * 0.3f + markSide + 6;
    const float scoreWidth = withScore ? 56 : 0;
    Text& label = MakeLabel(root, {.name = "Name",
                                   .anchor = {0, 0.5f},
                                   .offset = {nameLeft, 1},
                                   .size = {size.x - nameLeft - scoreWidth - 12, size.y - 4},
                                   .fontSize = fontSize});
    label.alignment = TextAnchor::MiddleLeft;
    label.bold = true;
    label.raycastTarget = false;
    TeamBoard::Chip chip{.root = Ref<GameObject>(&root),
                         .back = Ref<Image>(&back),
                         .mark = Ref<VectorImage>(&mark),
                         .name = Ref<Text>(&label),
                         .score = {}};
    if (withScore) {
        Text& points = MakeLabel(root, {.name = "Points",
                                        .anchor = {1, 0.5f},
                                        .offset = {-14, 1},
                                        .size = {scoreWidth, size.y - 4},
                                        .fontSize = fontSize + 2});
        points.alignment = TextAnchor::MiddleRight;
        points.bold = true;
        points.raycastTarget = false;
        chip.score.Reset(&points);
    }
    return chip;
}

void MakeGameTable(Scene& scene) {
    AddCameraMovement(scene);
    Timeline& timeline = MakeTimeline(scene);
    ScoreSystem& score = MakeScoreCanvas(scene);

    GameObject& rowObject = MakeObject(scene, {.name = names::OrderChecker, .position = {0, kRowY, 0}});
    rowObject.Add<AudioSource>();
    GameObject& container = MakeObject(rowObject, {.name = names::RowContainer});
    container.Add<AudioSource>([](AudioSource& s) { s.clip = AudioClips::Load("sfx/cursor_click"); });
    CursorSound& cursorSound = container.Add<CursorSound>();
    Card& left = MakeRowMarker(container.GetTransform(), names::CardLeft, -kCardSpacing);
    Card& first = MakeCard(&container.GetTransform(), {.name = names::FirstTableCard,
                                                       .cardState = int(Card::CardState::Placed),
                                                       .sortingOrder = 0,
                                                       .trigger = true,
                                                       .active = false,
                                                       .entranceState = "Entrance"});
    Card& right = MakeRowMarker(container.GetTransform(), names::CardRight, kCardSpacing);
    left.cardPositionInRowId = 0;
    first.cardPositionInRowId = 1;
    right.cardPositionInRowId = 2;
    GameObject& cursor = MakeCursor(scene, cursorSound);
    MissOutline& missOutline = MakeMissOutline(rowObject);

    GameObject& hand = MakeObject(scene, {.name = names::Hand, .position = {0, kHandY, 0}});
    CardsInHandPositioning& fan = hand.Add<CardsInHandPositioning>([](CardsInHandPositioning& h) {
        h.defaultBezierCardCount = 5;
        h.bezierControlP0 = {-4.5f, 0.05f};
        h.bezierControlP1 = {0, 0.4f};
        h.bezierControlP2 = {4.5f, 0.05f};
    });

    GameObject& pile = MakeDealerPile(scene);
    GameObject& dealer = MakeObject(scene, {.name = names::CardGenerator});
    dealer.Add<AudioSource>([](AudioSource& s) { s.SetEnabled(false); });
    CardGenerator& generator = dealer.Add<CardGenerator>([&](CardGenerator& g) {
        g.firstCard = &first.GetGameObject();
        g.initialCardTemplate = HandCardTemplate();
        g.inHandCardTemplate = HandCardTemplate();
        g.tableCardTemplate = TableCardTemplate();
        g.cardsInHand = &hand;
        g.dealerPile = &pile;
        g.newCardToHandSound = AudioClips::Load("sfx/card_to_hand");
        g.newCardToTableSound = AudioClips::Load("sfx/card_to_table");
        g.cardDealing = AudioClips::Load("sfx/deal_start");
    });

    OrderChecker& row = rowObject.Add<OrderChecker>([&](OrderChecker& o) {
        o.cardSprites.SetNumbered("art/cards/card_", 3);
        // The markers bracket the dealer's range; the round's deck sets both as the deal begins.
        const RoundModel::MarkerYears markers =
            RoundModel::MarkersFor({int(generator.minMaxValues.x), int(generator.minMaxValues.y)});
        o.addedCardsValues = {markers.left, markers.right};
        o.distanceBetweenPlacedCards = kCardSpacing;
        o.cameraGoalY = kRowY - kFinishedRowOverMiddle;
        o.timeline = &timeline;
        o.cursor = &cursor;
        o.cardGenerator = &generator;
        o.cardsInHand = &fan;
        o.scoreSystem = &score;
        o.missOutline = &missOutline;
        o.CorrectCardPlacement = AudioClips::Load("sfx/correct");
        o.WrongCardPlacement = AudioClips::Load("sfx/wrong");
    });
    generator.orderManager = &row;
    rowObject.Add<RoundNarration>([&](RoundNarration& n) {
        n.row = &row;
        n.score = &score;
    });

    MakeObject(scene, {.name = names::KeyboardPlay}).Add<KeyboardPlay>([&](KeyboardPlay& k) {
        k.row = &row;
        k.hand = &hand;
    });
}

}  // namespace Scenes
