#include "bot/autoplay.h"

#include "engine/engine.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/physics2d.h"
#include "engine/render/camera.h"
#include "engine/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "game/card.h"
#include "game/detail_canvas.h"
#include "game/game_over.h"
#include "game/info_button.h"
#include "game/keyboard_play.h"
#include "game/order_checker.h"
#include "game/scene_names.h"
#include "game/score_system.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace Bot {
namespace {

using engine::Vector2;
using engine::Vector3;

// How a child at the screen takes its time: a look before the first move in a scene, a breath
// after each gesture, a while on a detail screen.
constexpr float kLookAtNewSceneMin = 0.6f, kLookAtNewSceneMax = 1.2f;
constexpr float kAfterGestureMin = 0.15f, kAfterGestureMax = 0.4f;
constexpr float kReadingMin = 1.2f, kReadingMax = 2.5f;
constexpr float kBetweenKeysMin = 0.08f, kBetweenKeysMax = 0.3f;
// A card let go is judged, and the row deals after it or closes up, within this time.
constexpr double kOutcomeSeconds = 2.0;
constexpr float kFingerChance = 0.25f;
// Row drags made to bring a wanted gap into reach before the bot picks another card.
constexpr int kScrollsPerPlacement = 3;
// Points on a card or a control tried for a press, from the middle outwards.
constexpr std::array<float, 7> kSamples = {0.5f, 0.38f, 0.62f, 0.26f, 0.74f, 0.15f, 0.85f};

double Now(engine::Engine& engine) {
    // Between frames: the time the coming frame starts at.
    return engine.Time().unscaledTime + double(engine.Time().unscaledDeltaTime);
}

float Uniform(engine::Engine& engine, float low, float high) { return low + (high - low) * engine.Rng().Value(); }

bool OnScreen(const engine::Engine& engine, Vector2 p, float margin) {
    const float w = float(engine.ScreenWidth()), h = float(engine.ScreenHeight());
    return p.x >= margin * w && p.x <= (1 - margin) * w && p.y >= margin * h && p.y <= (1 - margin) * h;
}

std::optional<Vector2> ToScreen(Vector3 world) {
    const engine::Camera* camera = engine::Camera::Main();
    if (!camera) return std::nullopt;
    const Vector3 s = camera->WorldToScreenPoint(world);
    if (!std::isfinite(s.x) || !std::isfinite(s.y)) return std::nullopt;
    return Vector2{s.x, s.y};
}

// A point of the screen where a press lands on `control` and nothing above it.
std::optional<Vector2> PressPointOnControl(engine::Engine& engine, engine::GameObject& control) {
    auto* rect = control.GetComponent<engine::RectTransform>();
    if (!rect || !control.ActiveInHierarchy()) return std::nullopt;
    const engine::Canvas* canvas = control.GetComponentInParent<engine::Canvas>();
    if (canvas) canvas = const_cast<engine::Canvas*>(canvas)->RootCanvas();
    const bool overlay = !canvas || canvas->renderMode == engine::RenderMode::ScreenSpaceOverlay;
    const auto corners = rect->GetWorldCorners();  // lower-left, upper-left, upper-right, lower-right
    for (float fy : kSamples)
        for (float fx : kSamples) {
            const Vector3 world = corners[0] + (corners[3] - corners[0]) * fx + (corners[1] - corners[0]) * fy;
            // An overlay canvas's world space is the screen's pixels.
            const std::optional<Vector2> screen = overlay ? Vector2{world.x, world.y} : ToScreen(world);
            if (!screen || !OnScreen(engine, *screen, 0)) continue;
            if (engine.Ui().RaycastControl(*screen) == &control) return screen;
        }
    return std::nullopt;
}

// A point of the screen where a press lands on the card itself: on its area, above whatever it
// covers, and not on a control (its info button), which the card would leave alone.
std::optional<Vector2> PressPointOnCard(engine::Engine& engine, Card& card) {
    auto* area = card.GetComponent<engine::Collider2D>();
    if (!area || !area->Participates()) return std::nullopt;
    const engine::Bounds2D bounds = area->WorldBounds();
    const float z = card.GetTransform().Position().z;
    for (float fy : kSamples)
        for (float fx : kSamples) {
            const Vector2 world = bounds.min + (bounds.max - bounds.min) * Vector2{fx, fy};
            if (!area->OverlapPoint(world)) continue;
            const std::optional<Vector2> screen = ToScreen({world.x, world.y, z});
            if (!screen || !OnScreen(engine, *screen, 0.01f)) continue;
            if (engine.Ui().RaycastControl(*screen)) continue;
            if (engine.Physics().RaycastPointer(*screen) == &card.GetGameObject()) return screen;
        }
    return std::nullopt;
}

OrderChecker* FindRow(engine::Engine& engine) {
    engine::GameObject* object = engine.FindObject(names::OrderChecker);
    return object ? object->GetComponent<OrderChecker>() : nullptr;
}

template <class T>
T* FindOn(engine::Engine& engine, const char* name) {
    engine::GameObject* object = engine.FindObject(name);
    return object ? object->GetComponent<T>() : nullptr;
}

// The row's cards in their order, end markers included.
std::vector<Card*> RowCards(const OrderChecker& row) {
    std::vector<Card*> cards;
    const engine::Transform* container = row.GetTransform().GetChild(0);
    if (!container) return cards;
    for (int i = 0; i < container->ChildCount(); ++i)
        if (Card* card = container->GetChild(i)->GetGameObject().GetComponent<Card>()) cards.push_back(card);
    return cards;
}

bool IsMarker(const Card& card) {
    const std::string& name = card.GetGameObject().Name();
    return name == names::CardLeft || name == names::CardRight;
}

std::vector<Card*> HandCards(engine::Engine& engine) {
    std::vector<Card*> cards;
    engine::GameObject* hand = engine.FindObject(names::Hand);
    if (!hand) return cards;
    const engine::Transform& t = hand->GetTransform();
    for (int i = 0; i < t.ChildCount(); ++i) {
        Card* card = t.GetChild(i)->GetGameObject().GetComponent<Card>();
        if (card && card->GetGameObject().ActiveInHierarchy() && card->cardState == Card::CardState::InHand)
            cards.push_back(card);
    }
    return cards;
}

bool Settled(const Card* card) { return !card->isCardShifting && !card->isCardRotating; }

// The middle of the gap after row card `gap`, where a card let go overlaps both its neighbours.
std::optional<Vector3> GapPoint(const std::vector<Card*>& row, int gap) {
    if (gap < 0 || gap + 1 >= int(row.size())) return std::nullopt;
    return (row[size_t(gap)]->GetTransform().Position() + row[size_t(gap) + 1]->GetTransform().Position()) * 0.5f;
}

// Room between two row cards, in world units.
float Spacing(const std::vector<Card*>& row) {
    if (row.size() < 2) return 0;
    return std::abs(row[1]->GetTransform().Position().x - row[0]->GetTransform().Position().x);
}

// Whether a card dragged to `point` gets there: inside its drag limits, well on the screen.
bool Reachable(const engine::Engine& engine, const Card& card, Vector3 point, float spacing) {
    const float inset = 0.2f * spacing;
    if (point.x < card.XBorderValues.x + inset || point.x > card.XBorderValues.y - inset) return false;
    if (point.y < card.YBorderValues.x || point.y > card.YBorderValues.y) return false;
    const std::optional<Vector2> screen = ToScreen(point);
    return screen && OnScreen(engine, *screen, 0.05f);
}

// The years the row shows, with the markers' places left open.
bool Fits(const std::vector<Card*>& row, int gap, int year) {
    for (size_t j = 0; j < row.size(); ++j) {
        const Card& other = *row[j];
        if (IsMarker(other) || other.cardState == Card::CardState::Destroyed) continue;
        if (int(j) <= gap ? other.CardValue > year : other.CardValue < year) return false;
    }
    return true;
}

}  // namespace

Autoplay::Autoplay(AutoplayOptions options) : options_(options) {
    options_.errorChance = std::clamp(options_.errorChance, 0.0f, 1.0f);
    options_.rounds = std::max(1, options_.rounds);
    options_.detailsChance = std::clamp(options_.detailsChance, 0.0f, 1.0f);
    options_.rowLookChance = std::clamp(options_.rowLookChance, 0.0f, 1.0f - options_.detailsChance);
}

void Autoplay::BeforeFrame(engine::Engine& engine) {
    const double now = Now(engine);
    if (heldKey_) {
        engine.Input().Key(*heldKey_, false);
        heldKey_.reset();
        PauseFor(engine, now, kBetweenKeysMin, kBetweenKeysMax);
        return;
    }
    if (gesture_) {
        // A scene that went away under the hand: the hand comes up.
        if (!sceneAnchor_) {
            gesture_->Abandon(engine.Input());
            gesture_.reset();
            outcomeAfterGesture_ = false;
        } else {
            if (!gesture_->Feed(engine.Input())) {
                gesture_.reset();
                if (outcomeAfterGesture_) outcomeSeenAt_ = now + kOutcomeSeconds;
                outcomeAfterGesture_ = false;
                PauseFor(engine, now, kAfterGestureMin, kAfterGestureMax);
            }
            return;
        }
    }
    if (now < resumeAt_) return;
    Decide(engine, now);
    // A gesture decided on presses in this very frame.
    if (gesture_) gesture_->Feed(engine.Input());
}

void Autoplay::Decide(engine::Engine& engine, double now) {
    const engine::Scene* scene = engine.ActiveScene();
    if (!scene) return;
    if (scene->Name() == names::HomeScene)
        OnHome(engine, now);
    else if (scene->Name() == names::GameScene)
        OnGame(engine, now);
}

void Autoplay::OnHome(engine::Engine& engine, double now) {
    engine::GameObject* play = engine.FindObject(names::PlayButton);
    if (!play) return;
    if (sceneAnchor_.Get() != play) {
        sceneAnchor_.Reset(play);
        PauseFor(engine, now, kLookAtNewSceneMin, kLookAtNewSceneMax);
        return;
    }
    // Pressed again only if the game has not come after a while.
    if (WithKeys() ? PressWithKeys(engine, *play) : Tap(engine, *play)) resumeAt_ = now + 3.0;
}

void Autoplay::OnGame(engine::Engine& engine, double now) {
    OrderChecker* row = FindRow(engine);
    if (!row) return;
    if (sceneAnchor_.Get() != &row->GetGameObject()) {
        // A new round.
        sceneAnchor_.Reset(&row->GetGameObject());
        roundCounted_ = false;
        placement_.reset();
        details_ = Details::Closed;
        detailsThisRound_ = 0;
        PauseFor(engine, now, kLookAtNewSceneMin, kLookAtNewSceneMax);
        return;
    }
    if (OnPlayAgain(engine, now)) return;
    if (OnDetails(engine, now)) return;
    Play(engine, *row, now);
}

bool Autoplay::OnPlayAgain(engine::Engine& engine, double now) {
    GameOver* gameOver = FindOn<GameOver>(engine, names::GameOverCanvas);
    engine::GameObject* screen = gameOver ? gameOver->playAgainScreen.Get() : nullptr;
    if (!screen || !screen->ActiveInHierarchy()) return false;
    if (!roundCounted_) {
        roundCounted_ = true;
        ++stats_.roundsPlayed;
        const ScoreSystem* score = FindOn<ScoreSystem>(engine, names::ScoreCanvas);
        engine::Debug::Log("Autoplay: round " + std::to_string(stats_.roundsPlayed) + " of " +
                           std::to_string(options_.rounds) + " played, score " +
                           std::to_string(score ? score->currentScore : 0));
        finished_ = stats_.roundsPlayed >= options_.rounds;
        PauseFor(engine, now, 1.0f, 2.0f);
        return true;
    }
    if (finished_) return true;
    engine::Button* again = gameOver->playAgainButton.Get();
    // The fade and the reload follow the press; it is pressed again only if they do not come.
    if (again && (WithKeys() ? PressWithKeys(engine, again->GetGameObject()) : Tap(engine, again->GetGameObject())))
        resumeAt_ = now + 3.0;
    return true;
}

bool Autoplay::OnDetails(engine::Engine& engine, double now) {
    DetailCanvas* details = FindOn<DetailCanvas>(engine, names::CardInfoCanvas);
    const engine::Transform* panel = details ? details->GetTransform().GetChild(0) : nullptr;
    const bool open = panel && panel->GetGameObject().ActiveInHierarchy();
    auto close = [&] {
        engine::Button* button = details->detailCloseBut.Get();
        if (button && WithKeys()) PressKey(engine, engine::Key::Escape);
        if (button && (WithKeys() || Tap(engine, button->GetGameObject()))) {
            details_ = Details::Closing;
            detailsUntil_ = now + 1.0;
        }
    };
    switch (details_) {
        case Details::Closed:
            if (!open) return false;
            // Open without the bot's asking: read it all the same, then close it.
            details_ = Details::Reading;
            detailsUntil_ = now + Uniform(engine, kReadingMin, kReadingMax);
            return true;
        case Details::Opening:
            if (open) {
                ++stats_.detailScreens;
                details_ = Details::Reading;
                detailsUntil_ = now + Uniform(engine, kReadingMin, kReadingMax);
                return true;
            }
            if (now >= detailsUntil_) {
                details_ = Details::Closed;  // the card was busy: no screen came
                return false;
            }
            return true;
        case Details::Reading:
            if (!open) {
                details_ = Details::Closed;
                return false;
            }
            if (now < detailsUntil_) return true;
            if (engine.Rng().Value() < 0.5f) {
                engine::Button* first = details->nextBut.Get();
                engine::Button* second = details->previousBut.Get();
                if (engine.Rng().Value() < 0.5f) std::swap(first, second);
                for (engine::Button* browse : {first, second})
                    if (browse && browse->IsInteractable() &&
                        (WithKeys() ? (PressKey(engine, browse == details->nextBut.Get() ? engine::Key::RightArrow
                                                                                         : engine::Key::LeftArrow),
                                       true)
                                    : Tap(engine, browse->GetGameObject()))) {
                        details_ = Details::Browsed;
                        detailsUntil_ = now + Uniform(engine, 0.8f, 1.6f);
                        return true;
                    }
            }
            close();
            return true;
        case Details::Browsed:
            if (!open) {
                details_ = Details::Closed;
                return false;
            }
            if (now >= detailsUntil_) close();
            return true;
        case Details::Closing:
            if (!open) {
                details_ = Details::Closed;
                PauseFor(engine, now, kAfterGestureMin, kAfterGestureMax);
                return true;
            }
            if (now >= detailsUntil_) close();
            return true;
    }
    return false;
}

void Autoplay::Play(engine::Engine& engine, OrderChecker& row, double now) {
    // A busy row takes no card: wait until it is still.
    if (row.isInMovement || row.isCentering || row.isScaling || row.isShiftingWithMouse || row.isShiftingWithCard)
        return;
    const std::vector<Card*> hand = HandCards(engine);
    if (hand.empty()) return;
    const std::vector<Card*> cards = RowCards(row);
    if (!std::all_of(hand.begin(), hand.end(), Settled) || !std::all_of(cards.begin(), cards.end(), Settled)) return;
    // The last card's outcome is seen through before the next is picked up: its turn, a card
    // dealt after it or a wrong one leaving the row. The row's busy flag alone does not say so:
    // the end of a dealt card's placing clears it while a later placement still runs.
    if (now < outcomeSeenAt_) return;
    if (std::any_of(cards.begin(), cards.end(),
                    [](const Card* c) { return c->cardState == Card::CardState::Destroyed; }))
        return;

    if (WithKeys()) {
        PlayWithKeys(engine, row, now);
        return;
    }
    if (options_.playWith == PlayWith::Taps) {
        PlayWithTaps(engine, row, now);
        return;
    }
    if (placement_) {
        TryPlacing(engine, row);
        return;
    }
    const float choice = engine.Rng().Value();
    if (choice < options_.detailsChance && detailsThisRound_ < options_.detailsPerRound && OpenDetails(engine, row))
        return;
    if (choice < options_.detailsChance + options_.rowLookChance) {
        const int realCards = int(cards.size()) - 2;
        const float spacing = Spacing(cards);
        if (realCards >= 3 && spacing > 0) {
            const float dx = Uniform(engine, 1.0f, 3.0f) * spacing * (engine.Rng().Value() < 0.5f ? -1.0f : 1.0f);
            if (DragRowBy(engine, row, dx)) return;
        }
    }
    placement_ = ChoosePlacement(engine, row, hand);
    if (!placement_) return;
    TryPlacing(engine, row);
}

void Autoplay::TryPlacing(engine::Engine& engine, OrderChecker& row) {
    // Kept while the row is being dragged towards the gap; done once the card is on its way.
    if (Place(engine, row, *placement_) != PlaceStep::RowDragged) placement_.reset();
}

std::optional<Autoplay::Placement> Autoplay::ChoosePlacement(engine::Engine& engine, const OrderChecker& row,
                                                             const std::vector<Card*>& hand) const {
    Card* card = hand[size_t(engine.Rng().Range(0, int(hand.size())))];
    bool wrong = engine.Rng().Value() < options_.errorChance;
    std::optional<int> gap = ChooseGap(engine, row, *card, wrong);
    if (!gap && wrong) {
        wrong = false;
        gap = ChooseGap(engine, row, *card, false);
    }
    if (!gap) return std::nullopt;
    return Placement{engine::Ref<Card>(card), *gap, wrong, 0};
}

std::optional<int> Autoplay::ChooseGap(engine::Engine& engine, const OrderChecker& row, const Card& card,
                                       bool wrong) const {
    const std::vector<Card*> cards = RowCards(row);
    const float spacing = Spacing(cards);
    std::vector<int> inReach, elsewhere;
    for (int gap = 0; gap + 1 < int(cards.size()); ++gap) {
        if (Fits(cards, gap, card.CardValue) == wrong) continue;
        const std::optional<Vector3> point = GapPoint(cards, gap);
        (point && Reachable(engine, card, *point, spacing) ? inReach : elsewhere).push_back(gap);
    }
    // A gap in reach first, as a child would take; one further along the row when none is.
    const std::vector<int>& from = inReach.empty() ? elsewhere : inReach;
    if (from.empty()) return std::nullopt;
    return from[size_t(engine.Rng().Range(0, int(from.size())))];
}

Autoplay::PlaceStep Autoplay::Place(engine::Engine& engine, OrderChecker& row, Placement& placement) {
    Card* card = placement.card.Get();
    if (!card || card->cardState != Card::CardState::InHand) return PlaceStep::Failed;
    const std::vector<Card*> cards = RowCards(row);
    const std::optional<Vector3> point = GapPoint(cards, placement.gap);
    const float spacing = Spacing(cards);
    if (!point || spacing <= 0) return PlaceStep::Failed;
    if (!Reachable(engine, *card, *point, spacing)) {
        // The gap is off to the side: the row is dragged until it comes into reach.
        const engine::Camera* camera = engine::Camera::Main();
        if (!camera || placement.scrolls >= kScrollsPerPlacement) return PlaceStep::Failed;
        ++placement.scrolls;
        return DragRowBy(engine, row, camera->GetTransform().Position().x - point->x) ? PlaceStep::RowDragged
                                                                                      : PlaceStep::Failed;
    }
    const std::optional<Vector2> press = PressPointOnCard(engine, *card);
    const std::optional<Vector2> target = ToScreen(*point);
    if (!press || !target) return PlaceStep::Failed;

    // Up from the hand in a slight arc, quicker or slower, then held over the gap until the
    // cursor shows it there and the card has caught up with the pointer.
    const int frames = engine.Rng().Range(14, 29);
    const float arc = Uniform(engine, 0.0f, 60.0f);
    std::vector<Vector2> path;
    for (int i = 0; i <= frames; ++i) {
        const float t = float(i) / float(frames);
        Vector2 at = *press + (*target - *press) * t;
        at.y += arc * std::sin(std::numbers::pi_v<float> * t);
        path.push_back(at);
    }
    PointerGesture::Options options = Hand(engine);
    options.minHoldFrames = 6;
    options.maxHoldFrames = 200;
    // Over the gap with no cursor there (the row was busy when the card got there): pulled down
    // off the row and brought back, so that the cursor is worked out anew.
    const float down = card->GetComponent<engine::Collider2D>()
                           ? 1.6f * (card->GetComponent<engine::Collider2D>()->WorldBounds().max.y -
                                     card->GetComponent<engine::Collider2D>()->WorldBounds().min.y)
                           : 4.0f;
    if (const std::optional<Vector2> below = ToScreen(*point - Vector3{0, down, 0})) options.nudge = *below - *target;
    options.nudgeEvery = 45;
    options.nudgeFrames = 15;
    options.mayRelease = [rowRef = engine::Ref<OrderChecker>(&row), cardRef = placement.card, gap = placement.gap,
                          goal = *point, spacing] {
        const OrderChecker* r = rowRef.Get();
        const Card* c = cardRef.Get();
        if (!r || !c) return true;
        const Vector3 at = c->GetTransform().Position();
        const bool there = std::abs(at.x - goal.x) < 0.3f * spacing && std::abs(at.y - goal.y) < 0.6f * spacing;
        return there && r->cursorIdForNewPotentialCard == gap;
    };
    ++stats_.placements;
    if (placement.wrong) ++stats_.aimedWrong;
    outcomeAfterGesture_ = true;
    Begin(PointerGesture(std::move(path), std::move(options)));
    return PlaceStep::CardDragged;
}

bool Autoplay::DragRowBy(engine::Engine& engine, OrderChecker& row, float worldDx) {
    std::vector<Card*> cards = RowCards(row);
    std::erase_if(cards, [](const Card* c) { return IsMarker(*c) || c->cardState != Card::CardState::Placed; });
    if (cards.empty()) return false;
    const size_t first = size_t(engine.Rng().Range(0, int(cards.size())));
    for (size_t k = 0; k < cards.size(); ++k) {
        Card& card = *cards[(first + k) % cards.size()];
        const std::optional<Vector2> press = PressPointOnCard(engine, card);
        if (!press) continue;
        const std::optional<Vector2> from = ToScreen(card.GetTransform().Position());
        const std::optional<Vector2> to = ToScreen(card.GetTransform().Position() + Vector3{worldDx, 0, 0});
        if (!from || !to) return false;
        const float w = float(engine.ScreenWidth());
        const float endX = std::clamp(press->x + (to->x - from->x), 0.03f * w, 0.97f * w);
        if (std::abs(endX - press->x) < 4) continue;
        const int frames = engine.Rng().Range(16, 31);
        std::vector<Vector2> path;
        for (int i = 0; i <= frames; ++i)
            path.push_back({press->x + (endX - press->x) * float(i) / float(frames), press->y});
        PointerGesture::Options options = Hand(engine);
        // The row follows the pointer with a lag: held until it has caught up.
        options.minHoldFrames = 30;
        options.maxHoldFrames = 30;
        ++stats_.rowDrags;
        Begin(PointerGesture(std::move(path), std::move(options)));
        return true;
    }
    return false;
}

bool Autoplay::OpenDetails(engine::Engine& engine, OrderChecker& row) {
    std::vector<Card*> candidates = HandCards(engine);
    for (Card* card : RowCards(row))
        if (!IsMarker(*card) && card->cardState == Card::CardState::Placed) candidates.push_back(card);
    if (candidates.empty()) return false;
    const size_t first = size_t(engine.Rng().Range(0, int(candidates.size())));
    for (size_t k = 0; k < candidates.size(); ++k) {
        InfoButton* info =
            candidates[(first + k) % candidates.size()]->GetGameObject().GetComponentInChildren<InfoButton>();
        if (info && Tap(engine, info->GetGameObject())) {
            details_ = Details::Opening;
            detailsUntil_ = Now(engine) + 1.0;
            ++detailsThisRound_;
            return true;
        }
    }
    return false;
}

bool Autoplay::Tap(engine::Engine& engine, engine::GameObject& control) {
    const std::optional<Vector2> at = PressPointOnControl(engine, control);
    if (!at) return false;
    PointerGesture::Options options = Hand(engine);
    options.minHoldFrames = engine.Rng().Range(1, 4);
    options.maxHoldFrames = options.minHoldFrames;
    Begin(PointerGesture({*at}, std::move(options)));
    return true;
}

void Autoplay::Begin(PointerGesture gesture) { gesture_.emplace(std::move(gesture)); }

void Autoplay::PressKey(engine::Engine& engine, engine::Key key) {
    engine.Input().Key(key, true);
    heldKey_ = key;
    ++stats_.keyPresses;
}

void Autoplay::TapAt(engine::Engine& engine, engine::Vector2 at) {
    PointerGesture::Options options = Hand(engine);
    options.minHoldFrames = engine.Rng().Range(1, 4);
    options.maxHoldFrames = options.minHoldFrames;
    Begin(PointerGesture({at}, std::move(options)));
}

void Autoplay::PlayWithTaps(engine::Engine& engine, OrderChecker& row, double now) {
    KeyboardPlay* lift = FindOn<KeyboardPlay>(engine, names::KeyboardPlay);
    if (!lift) return;
    if (!placement_) {
        if (!lift->Lifted() && engine.Rng().Value() < options_.detailsChance &&
            detailsThisRound_ < options_.detailsPerRound && OpenDetails(engine, row))
            return;
        const std::vector<Card*> hand = HandCards(engine);
        if (hand.empty()) return;
        placement_ = ChoosePlacement(engine, row, hand);
        if (!placement_) return;
    }
    Card* card = placement_->card.Get();
    if (!card || card->cardState != Card::CardState::InHand) {
        placement_.reset();
        return;
    }
    if (lift->Lifted() != card) {
        // A tap on the card lifts it (and puts back any other that was lifted).
        const std::optional<Vector2> press = PressPointOnCard(engine, *card);
        if (!press) {
            placement_.reset();
            return;
        }
        TapAt(engine, *press);
        return;
    }
    const std::vector<Card*> cards = RowCards(row);
    const std::optional<Vector3> point = GapPoint(cards, placement_->gap);
    const std::optional<Vector2> target = point ? ToScreen(*point) : std::nullopt;
    if (!target) {
        placement_.reset();
        return;
    }
    if (!OnScreen(engine, *target, 0.05f)) {
        // Off to the side: the row is dragged to bring it in, the card staying lifted.
        const engine::Camera* camera = engine::Camera::Main();
        if (!camera || placement_->scrolls >= kScrollsPerPlacement ||
            !DragRowBy(engine, row, camera->GetTransform().Position().x - point->x))
            placement_.reset();
        else
            ++placement_->scrolls;
        return;
    }
    TapAt(engine, *target);
    ++stats_.placements;
    if (placement_->wrong) ++stats_.aimedWrong;
    outcomeAfterGesture_ = true;
    outcomeSeenAt_ = now + kOutcomeSeconds;
    placement_.reset();
}

bool Autoplay::PressWithKeys(engine::Engine& engine, engine::GameObject& button) {
    if (!button.ActiveInHierarchy()) return false;
    const engine::Selectable* selected = engine.Ui().Selected();
    if (selected && &selected->GetGameObject() == &button) {
        PressKey(engine, engine::Key::Return);
        return true;
    }
    PressKey(engine, engine::Key::Tab);
    return false;
}

void Autoplay::PlayWithKeys(engine::Engine& engine, OrderChecker& row, double now) {
    KeyboardPlay* keys = FindOn<KeyboardPlay>(engine, names::KeyboardPlay);
    if (!keys) return;
    if (!placement_) {
        if (!keys->Lifted() && engine.Rng().Value() < options_.detailsChance &&
            detailsThisRound_ < options_.detailsPerRound && keys->Chosen()) {
            PressKey(engine, engine::Key::I);
            details_ = Details::Opening;
            detailsUntil_ = now + 1.0;
            ++detailsThisRound_;
            return;
        }
        const std::vector<Card*> hand = keys->HandCards();
        if (hand.empty()) return;
        placement_ = ChoosePlacement(engine, row, hand);
        if (!placement_) return;
    }
    Card* card = placement_->card.Get();
    if (!card || card->cardState != Card::CardState::InHand) {
        placement_.reset();
        return;
    }
    const engine::Key confirm = engine.Rng().Value() < 0.5f ? engine::Key::Return : engine::Key::Space;
    if (!keys->Lifted()) {
        if (keys->Chosen() == card) {
            PressKey(engine, confirm);
            return;
        }
        const std::vector<Card*> hand = keys->HandCards();
        const auto want = std::find(hand.begin(), hand.end(), card);
        const auto chosen = std::find(hand.begin(), hand.end(), keys->Chosen());
        if (want == hand.end()) {
            placement_.reset();
            return;
        }
        PressKey(engine, want < chosen ? engine::Key::LeftArrow : engine::Key::RightArrow);
        return;
    }
    if (keys->Lifted() != card) {
        PressKey(engine, engine::Key::Escape);
        return;
    }
    if (keys->Gap() != placement_->gap) {
        PressKey(engine, placement_->gap < keys->Gap() ? engine::Key::LeftArrow : engine::Key::RightArrow);
        return;
    }
    PressKey(engine, confirm);
    ++stats_.placements;
    if (placement_->wrong) ++stats_.aimedWrong;
    outcomeSeenAt_ = now + kOutcomeSeconds;
    placement_.reset();
}

void Autoplay::PauseFor(engine::Engine& engine, double now, float minSeconds, float maxSeconds) {
    // A longer wait already decided on stands.
    resumeAt_ = std::max(resumeAt_, now + double(Uniform(engine, minSeconds, maxSeconds)));
}

PointerGesture::Options Autoplay::Hand(engine::Engine& engine) {
    PointerGesture::Options options;
    if (engine.Rng().Value() < kFingerChance) options.via = PointerGesture::Via::Finger;
    return options;
}

}  // namespace Bot
