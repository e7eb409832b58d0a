#include "scenes/card_templates.h"

#include "engine/animator.h"
#include "engine/audio.h"
#include "engine/physics2d.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/card.h"
#include "game/info_button.h"
#include "game/scene_names.h"
#include "scenes/scene_parts.h"

namespace Scenes {
using namespace engine;

namespace {

// The card artwork's own size; the sides are laid out in its pixels and scaled to the card.
constexpr float kArtWidth = 300;
constexpr float kArtHeight = 420;
constexpr float kArtToWorld = kCardWidth / kArtWidth;
constexpr float kInfoSize = 0.46f;  // world units

const Color kNavy = Color::FromHex(0x1F2A44);
const Color kPlateCream = Color::FromHex(0xFFF6E0);
const Color kWrongTint = Color::FromHex(0xFF8C80);
const Color kWrongMark = Color::FromHex(0xE0584A);

// A control's place in the art's pixels: centre `centre` (from the card's middle, y up), `size`.
void Place(GameObject& object, Vector2 centre, Vector2 size) {
    object.Add<RectTransform>([&](RectTransform& r) { r.SetFixed({0.5f, 0.5f}, size, centre); });
}

// From the art's pixel rows (0 at the top) to the layout's y (0 in the middle, up).
constexpr float FromTop(float artY) { return kArtHeight / 2 - artY; }

Text& MakeCardLabel(GameObject& side, const std::string& name, Vector2 centre, Vector2 size, int maxSize, int minSize,
                    bool bold) {
    GameObject& object = MakeObject(side, {.name = name});
    Place(object, centre, size);
    return object.Add<Text>([&](Text& label) {
        label.fontSize = maxSize;
        label.bestFit = true;
        label.maxFontSize = maxSize;
        label.minFontSize = minSize;
        label.bold = bold;
        label.alignment = TextAnchor::MiddleCenter;
        label.color = kNavy;
        label.lineSpacing = 0.88f;
        label.raycastTarget = false;
    });
}

// A small label on a plate of its own, readable over the patterned back: the plate is the side's
// child and the label the plate's child 0.
Text& MakePlatedLabel(GameObject& side, const std::string& name, Vector2 centre, Vector2 size, Color plateColor,
                      Color textColor, int maxSize) {
    GameObject& plate = MakeObject(side, {.name = name});
    Place(plate, centre, size);
    plate.Add<Image>([&](Image& i) {
        i.color = plateColor;
        i.raycastTarget = false;
    });
    Text& label = MakeCardLabel(plate, "Text", {0, 0}, {size.x - 12, size.y - 6}, maxSize, maxSize / 2, false);
    label.color = textColor;
    return label;
}

Image& MakePicture(GameObject& side, Vector2 centre, Vector2 size) {
    GameObject& object = MakeObject(side, {.name = "Picture"});
    Place(object, centre, size);
    return object.Add<Image>([](Image& i) {
        i.preserveAspect = true;
        i.raycastTarget = false;
    });
}

// One side of the card: a world canvas with the side's artwork, culled when it faces away, so
// that the body turned half round shows the other side.
GameObject& MakeSide(GameObject& body, const std::string& name, const std::string& art, float turn) {
    GameObject& side =
        MakeObject(body, {.name = name, .rotation = {0, turn, 0}, .scale = {kArtToWorld, kArtToWorld, 1}});
    side.Add<RectTransform>([](RectTransform& r) { r.sizeDelta = {kArtWidth, kArtHeight}; });
    side.Add<Canvas>([](Canvas& c) {
        c.renderMode = RenderMode::WorldSpace;
        c.cullBackFace = true;
        c.raycaster = Canvas::Raycaster::Off;
    });
    side.Add<Image>([&](Image& i) {
        i.sprite = Sprite::Load(art);
        i.raycastTarget = false;
    });
    return side;
}

// The wrong card's mark on its back: a red cross where the small picture is, so the card reads
// as wrong without its colour.
void MakeWrongMark(GameObject& back) {
    GameObject& cross = MakeObject(back, {.name = "Cross", .active = false});
    Place(cross, {0, FromTop(56)}, {120, 120});
    cross.Add<Image>([](Image& i) {
        i.sprite = Sprite::Load("art/dot");
        i.color = Color(1, 1, 1, 0.95f);
        i.raycastTarget = false;
    });
    for (float angle : {45.0f, -45.0f}) {
        GameObject& bar = MakeObject(cross, {.name = "Bar", .rotation = {0, 0, angle}});
        Place(bar, {0, 0}, {118, 24});
        bar.Add<Image>([](Image& i) {
            i.color = kWrongMark;
            i.raycastTarget = false;
        });
    }
}

AnimatorState TurnState(const std::string& name) {
    AnimatorState state;
    state.name = name;
    state.clip.length = 1.5f;
    state.clip.tracks.push_back(AnimationTrack::LocalEulerAngles(
        "Body", {{0.0f, {0, 0, 0}}, {0.25f, {0, 20, 0}}, {0.85f, {0, 160, 0}}, {1.15f, {0, 180, 0}}}));
    state.clip.tracks.push_back(
        AnimationTrack::LocalScale("Body", {{0.0f, {1, 1, 1}}, {0.55f, {1.1f, 1.1f, 1}}, {1.15f, {1, 1, 1}}}));
    return state;
}

AnimatorState WrongTurnState() {
    AnimatorState state;
    state.name = names::RotateWronglyPlacedCardState;
    state.clip.length = 1.5f;
    state.clip.tracks.push_back(AnimationTrack::LocalEulerAngles(
        "Body", {{0.0f, {0, 0, 0}}, {0.2f, {0, 25, 0}}, {0.5f, {0, 155, 0}}, {0.65f, {0, 180, 0}}}));
    state.clip.tracks.push_back(
        AnimationTrack::ColorOf("Body/Back", {{0.0f, Color::White()}, {0.6f, Color::White()}, {0.8f, kWrongTint}},
                                AnimationTrack::ColorField<Image>()));
    state.clip.tracks.push_back(AnimationTrack::Active("Body/Back/Cross", {{0.0f, false}, {0.65f, true}}));
    // A shake of the head: no, not here.
    state.clip.tracks.push_back(AnimationTrack::LocalPosition("Body", {{0.8f, {0, 0, 0}},
                                                                       {0.88f, {0.12f, 0, 0}},
                                                                       {0.98f, {-0.12f, 0, 0}},
                                                                       {1.08f, {0.08f, 0, 0}},
                                                                       {1.18f, {-0.05f, 0, 0}},
                                                                       {1.28f, {0, 0, 0}}}));
    return state;
}

std::vector<Vector2> CardOutline() {
    const float x = kCardWidth / 2, y = kCardHeight / 2;
    return {{-x, -y}, {x, -y}, {x, y}, {-x, y}};
}

}  // namespace

Card& MakeCard(Transform* parent, const CardOptions& options) {
    GameObject& card = parent ? GameObject::Create(Into(*parent), options.name) : GameObject::Create(options.name);
    card.GetTransform().SetLocalPosition(options.position);

    GameObject& body = MakeObject(card, {.name = "Body"});
    GameObject& front = MakeSide(body, "Front", "art/card_front", 0);
    Image& frontPicture = MakePicture(front, {0, FromTop(150)}, {256, 256});
    MakeCardLabel(front, "Name", {0, FromTop(346)}, {262, 100}, 40, 20, false);
    // A card without a picture of its own: its name large over its group's generated face.
    Text& faceName = MakeCardLabel(front, "FaceName", {0, FromTop(150)}, {228, 228}, 46, 22, true);
    faceName.GetGameObject().SetActive(false);
    // The same line as on the back, seen while a dealt card glides in from the pile, before it turns.
    Text& frontDealtLine = MakePlatedLabel(front, "DealtLine", {0, FromTop(258)}, {256, 36}, kNavy, kPlateCream, 21);
    frontDealtLine.text = kDealtByGameLine;
    frontDealtLine.GetTransform().Parent()->GetGameObject().SetActive(false);

    GameObject& back = MakeSide(body, "Back", "art/card_back", 180);
    Image& backPicture = MakePicture(back, {0, FromTop(56)}, {84, 84});
    MakeCardLabel(back, "YearsAgo", {0, FromTop(178)}, {236, 76}, 36, 18, true);
    MakeCardLabel(back, "Year", {0, FromTop(244)}, {214, 62}, 54, 30, true);
    MakeWrongMark(back);
    MakePlatedLabel(back, "EventName", {0, FromTop(312)}, {264, 52}, kPlateCream, kNavy, 24);
    Text& dealtLine = MakePlatedLabel(back, "DealtLine", {0, FromTop(374)}, {272, 38}, kNavy, kPlateCream, 21);
    dealtLine.text = kDealtByGameLine;
    dealtLine.GetTransform().Parent()->GetGameObject().SetActive(false);

    GameObject& dot =
        MakeObject(card, {.name = "Dot", .position = {0, -kCardHeight / 2 + 0.04f, -0.01f}, .active = false});
    dot.Add<SpriteRenderer>([](SpriteRenderer& s) {
        s.sprite = Sprite::Load("art/dot");
        s.size = Vector2(0.3f, 0.3f);
        s.color = kDotColor;
    });
    dot.Add<LineRenderer>([](LineRenderer& l) {
        l.positions = {{0, 0, 0}, {0, 0, 0}};
        l.startWidth = 0.07f;
        l.endWidth = 0.04f;
        l.startColor = Color(kDotColor.r, kDotColor.g, kDotColor.b, 0.95f);
        l.endColor = Color(1.0f, 0.965f, 0.878f, 0.6f);
    });

    GameObject& info = MakeObject(card, {.name = "Info",
                                         .position = {kCardWidth / 2 - 0.3f, kCardHeight / 2 - 0.3f, -0.02f},
                                         .scale = {kInfoSize / 160, kInfoSize / 160, 1}});
    info.Add<RectTransform>([](RectTransform& r) { r.sizeDelta = {160, 160}; });
    info.Add<Canvas>([](Canvas& c) {
        c.renderMode = RenderMode::WorldSpace;
        // The card's faces let presses through to the card; this button takes its own.
        c.raycaster = Canvas::Raycaster::On;
    });
    // Silent as a button: the info button sounds itself, and only when it opens the details.
    Button& infoButton =
        MakeButton(info, {.name = "InfoButton", .picture = "art/btn_info", .size = {160, 160}, .clickSound = ""});
    infoButton.GetGameObject().Add<AudioSource>([](AudioSource& s) { s.clip = AudioClips::Load("sfx/button_click"); });
    InfoButton& shows = infoButton.GetGameObject().Add<InfoButton>();

    card.Add<PolygonCollider2D>([&](PolygonCollider2D& c) {
        c.points = CardOutline();
        c.isTrigger = options.trigger;
    });
    card.Add<AudioSource>();
    card.Add<SpriteRenderer>();
    card.Add<Animator>([&](Animator& a) {
        a.AddState(TurnState(names::RotateCardState));
        a.AddState(WrongTurnState());
        if (!options.entranceState.empty()) {
            a.AddState(TurnState(options.entranceState));
            a.defaultState = options.entranceState;
        }
        // Enabled by what plays it: a card turns only once it has been judged (or dealt first).
        a.SetEnabled(false);
    });
    Card& component = card.Add<Card>([&](Card& c) {
        c.cardState = Card::CardState(options.cardState);
        c.frontCardImage = &frontPicture;
        c.backCardImage = &backPicture;
        c.XBorderValues = kDragLimitsX;
        c.YBorderValues = kDragLimitsY;
        c.takenCard = AudioClips::Load("sfx/card_taken");
    });
    shows.card = &component;
    component.ChangeCardSortingOrderTo(options.sortingOrder);
    component.initialSortOrderIndex = options.sortingOrder;
    card.SetActive(options.active);
    return component;
}

Card& MakeRowMarker(Transform& container, const std::string& name, float x) {
    GameObject& marker = MakeObject(container, {.name = name, .position = {x, 0, 0}});
    MakeObject(marker, {.name = "Body"});
    marker.Add<PolygonCollider2D>([](PolygonCollider2D& c) {
        c.points = CardOutline();
        c.isTrigger = true;
    });
    return marker.Add<Card>([](Card& c) {
        c.cardState = Card::CardState::Placed;
        c.XBorderValues = kDragLimitsX;
        c.YBorderValues = kDragLimitsY;
    });
}

Template HandCardTemplate() {
    return [](Transform* parent) -> GameObject& {
        return MakeCard(parent, {.name = "HandCard",
                                 .position = {0, -7.6f, 0},
                                 .cardState = int(Card::CardState::InHand),
                                 .sortingOrder = 3})
            .GetGameObject();
    };
}

Template TableCardTemplate() {
    return [](Transform* parent) -> GameObject& {
        return MakeCard(parent, {.name = "TableCard",
                                 .position = {0, 7.6f, 0},
                                 .cardState = int(Card::CardState::None),
                                 .sortingOrder = 2})
            .GetGameObject();
    };
}

}  // namespace Scenes
