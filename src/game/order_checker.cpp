#include "game/order_checker.h"

#include "engine/audio.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/physics2d.h"
#include "engine/render/camera.h"
#include "engine/render/texture.h"
#include "game/camera_movement.h"
#include "game/card.h"
#include "game/card_generator.h"
#include "game/cards_in_hand_positioning.h"
#include "game/cursor_sound.h"
#include "game/miss_outline.h"
#include "game/round/round.h"
#include "game/round/row_rules.h"
#include "game/round/score_rules.h"
#include "game/scene_names.h"
#include "game/score_system.h"
#include "game/timeline.h"

#include <algorithm>
#include <string>

namespace {

constexpr int kNoInsertionPoint = -1000;
constexpr float kPointerDepth = 10;
constexpr float kRowFollowRate = 10;  // of the way to the pointer per second
constexpr float kRowScrollSpeed = 4;  // local units per second
constexpr float kCenteringRate = 4;   // a quarter of a second
constexpr float kZoomRate = 0.75f;    // about 1.33 s
constexpr float kJudgedWaitSeconds = 1.35f;
constexpr float kAfterDealWaitSeconds = 0.6f;
constexpr float kVictoryWaitSeconds = 1.5f;

Card* CardOf(engine::Transform* t) { return t ? t->GetGameObject().GetComponent<Card>() : nullptr; }

}  // namespace

// ---- what the cards and the dealer tell ----------------------------------------------------

OrderChecker::OrderChecker() {
    // The list is the row's own and ends with it, so the listener needs no owner of its own.
    news.AddListener([this](Card* card, CardNews what, int detail) { Hear(card, what, detail); });
}

void OrderChecker::Hear(Card* card, CardNews what, int detail) {
    switch (what) {
        case CardNews::LetGo:
            if (card) PlaceNewCard(*card);
            break;
        case CardNews::HandChanged:
            RecalculateCardsInHandPositions();
            break;
        case CardNews::PressedInRow:
            ShiftAlongMouse(true);
            break;
        case CardNews::HeldLeftOfLimits:
            ShiftAlongCard(1);
            break;
        case CardNews::HeldRightOfLimits:
            ShiftAlongCard(-1);
            break;
        case CardNews::HeldWithinLimits:
            StopShiftingAlongCard();
            break;
        case CardNews::OverlapBegan:
        case CardNews::OverlapEnded:
            if (card) UpdateCursorForSelectedPosition(*card, what == CardNews::OverlapBegan);
            break;
        case CardNews::LeftRow:
            if (!card) break;
            DeleteCardFromAddedList(card->CardValue, detail);
            refreshAllPlacedCards();
            // The row closes up: the gap the outline stood in is gone with the card.
            if (MissOutline* outline = missOutline.Get()) outline->Hide();
            break;
        case CardNews::LaidOnTable:
            TakeMarkerYearsFromRound();
            InsertAddedCardValueOnIndex(1, detail);
            break;
        case CardNews::Entered:
            PlaySuccessSound();
            break;
    }
}

// ---- the row's years ------------------------------------------------------------------------

engine::Transform* OrderChecker::RowContainer() const { return GetTransform().GetChild(0); }

const RoundModel::CardRecord* OrderChecker::DeckCard(int number) const {
    const CardGenerator* dealer = cardGenerator.Get();
    const RoundModel::Round* round = dealer ? dealer->CurrentRound() : nullptr;
    if (!round || number < 0 || size_t(number) >= round->Cards().size()) return nullptr;
    return &round->Cards()[size_t(number)];
}

void OrderChecker::TakeMarkerYearsFromRound() {
    const CardGenerator* dealer = cardGenerator.Get();
    const RoundModel::Round* round = dealer ? dealer->CurrentRound() : nullptr;
    // Only the markers stand in the row when its first card is laid; they bracket the round's axis.
    if (!round || addedCardsValues.size() < 2) return;
    const RoundModel::MarkerYears markers = round->Markers();
    addedCardsValues.front() = markers.left;
    addedCardsValues.back() = markers.right;
}

void OrderChecker::InsertAddedCardValueOnIndex(int index, int cardValue) {
    RoundModel::InsertYearAt(addedCardsValues, index, cardValue);
}

void OrderChecker::DeleteCardFromAddedList(int cardValue) { RoundModel::RemoveFirstYear(addedCardsValues, cardValue); }

void OrderChecker::DeleteCardFromAddedList(int cardValue, int rowIndex) {
    RoundModel::RemoveYearAt(addedCardsValues, rowIndex, cardValue);
}

bool OrderChecker::IsCorrectAt(int index, int cardValue) const {
    return RoundModel::FitsAt(addedCardsValues, index, cardValue);
}

std::vector<int> OrderChecker::StayingIndexes() const {
    std::vector<int> staying;
    engine::Transform* container = RowContainer();
    const int n = int(addedCardsValues.size());
    const bool inStep = container && container->ChildCount() == n;
    for (int i = 0; i < n; ++i) {
        const Card* card = inStep ? CardOf(container->GetChild(i)) : nullptr;
        if (!card || card->cardState != Card::CardState::Destroyed) staying.push_back(i);
    }
    return staying;
}

int OrderChecker::CalculateCorrectPositionForCard(const Card& card) const {
    // A wrong card still fading out stands anywhere; the dealt card's place is among the others.
    const std::vector<int> staying = StayingIndexes();
    std::vector<int> years;
    for (int i : staying) years.push_back(addedCardsValues[size_t(i)]);
    const int e = RoundModel::DealtIndexFor(years, card.CardValue);
    return e < int(years.size()) ? staying[size_t(e)] - 1 : -2;
}

bool OrderChecker::FitsAfterChild(int p, int cardValue) const {
    const std::vector<int> staying = StayingIndexes();
    std::vector<int> years;
    for (int i : staying) years.push_back(addedCardsValues[size_t(i)]);
    const auto before = std::count_if(staying.begin(), staying.end(), [p](int i) { return i <= p; });
    return RoundModel::FitsAt(years, int(before), cardValue);
}

int OrderChecker::GapAfterChild(int p) const {
    const std::vector<int> staying = StayingIndexes();
    return int(std::count_if(staying.begin(), staying.end(), [p](int i) { return i >= 1 && i <= p; }));
}

void OrderChecker::ShowWhereItBelonged(const Card& wrong) {
    MissOutline* outline = missOutline.Get();
    if (!outline) return;
    // The wrong card is already out of the staying cards; it still holds its place among the
    // row's children, so the outline stands halfway between the two staying neighbours.
    const std::vector<int> staying = StayingIndexes();
    std::vector<int> years;
    for (int i : staying) years.push_back(addedCardsValues[size_t(i)]);
    const int e = RoundModel::DealtIndexFor(years, wrong.CardValue);
    if (e < 1 || e >= int(staying.size())) return;
    const float left = distanceBetweenPlacedCards * float(staying[size_t(e - 1)] - 1);
    const float right = distanceBetweenPlacedCards * float(staying[size_t(e)] - 1);
    outline->ShowAt((left + right) / 2, wrong.CardValue);
}

// ---- geometry ---------------------------------------------------------------------------------

void OrderChecker::RecalculatePlacedCardPositions(int fromIndex) {
    engine::Transform* container = RowContainer();
    if (!container) return;
    for (int i = std::max(0, fromIndex); i < container->ChildCount(); ++i) {
        Card* card = CardOf(container->GetChild(i));
        if (!card) continue;
        card->ShiftCardToLocalPosition({distanceBetweenPlacedCards * float(i - 1), 0, 0});
        card->cardPositionInRowId = i;
    }
}

void OrderChecker::RecalculatePlacedCardsMin() {
    const float d = distanceBetweenPlacedCards;
    XBorderValues = {d - d * float(int(addedCardsValues.size()) - 2), 0};
}

void OrderChecker::RedrawAllTimelineLines() {
    engine::Transform* container = RowContainer();
    if (!container) return;
    for (int i = 0; i < container->ChildCount(); ++i)
        if (Card* card = CardOf(container->GetChild(i))) card->RedrawLineToTimeLine();
}

void OrderChecker::refreshAllPlacedCards() {
    RecalculatePlacedCardPositions(0);
    RecalculatePlacedCardsMin();
    RedrawAllTimelineLines();
}

void OrderChecker::RecalculateCardsInHandPositions() {
    if (CardsInHandPositioning* hand = cardsInHand.Get()) hand->AssignCardsGoalPositionsAndRotations();
}

void OrderChecker::PlayClip(const engine::AudioClip* clip) {
    auto* source = GetComponent<engine::AudioSource>();
    if (!source || !clip) return;
    source->clip = clip;
    source->Play();
}

void OrderChecker::PlaySuccessSound() { PlayClip(CorrectCardPlacement); }

// ---- judging ------------------------------------------------------------------------------------

void OrderChecker::PlaceNewCard(Card& card) {
    engine::Transform* container = RowContainer();
    if (!container) {
        engine::Debug::LogError("OrderChecker: the row container (child 0) is missing");
        card.SetCardAsReturnedToHand();
        return;
    }
    const bool dealt = card.cardState == Card::CardState::GeneratedToTable;
    // A card dealt in this very frame has not started yet; its year is needed now.
    card.TakeDeckTexts();
    int p;
    if (dealt) {
        p = CalculateCorrectPositionForCard(card);
    } else {
        if (cursorIdForNewPotentialCard == kNoInsertionPoint) {
            StopShiftingAlongCard();
            // The overlaps this card ended as it went back are no longer heard (it is not being
            // dragged any more): forgetting them here keeps a stale card from blocking the cursor
            // for the rest of the round.
            selectedCards.clear();
            if (RoundModel::Round* round = cardGenerator ? cardGenerator->CurrentRound() : nullptr)
                round->PutBack(round->SlotOf(card.CardIndex));
            card.SetCardAsReturnedToHand();
            return;
        }
        p = cursorIdForNewPotentialCard;
    }
    // Nothing goes in front of the left marker or behind the right one: a dealt year outside
    // the marker years is the deck's fault, an insertion point past the row's end a stale one.
    const int last = std::max(0, container->ChildCount() - 2);
    if (p < 0 || p > last) {
        engine::Debug::LogError("Karta roku " + std::to_string(card.CardValue) + " by stala mimo krajni znacky rady (" +
                                std::to_string(p) + ")");
        p = std::clamp(p, 0, last);
    }

    cursorIdForNewPotentialCard = kNoInsertionPoint;
    SetCursorShown(false);
    selectedCards.clear();
    isInMovement = true;

    const int v = card.CardValue;
    card.GetTransform().SetRotation(engine::IdentityRotation());
    const int k = p + 1;
    // The round judges a card it dealt to the hand; a card it does not know (a row without a
    // dealer, a card dealt to the table, which the round has placed already) is judged by the
    // same rule over the years of the cards that stay.
    RoundModel::Round* round = cardGenerator ? cardGenerator->CurrentRound() : nullptr;
    const int slot = round && !dealt ? round->SlotOf(card.CardIndex) : -1;
    std::optional<RoundModel::Placement> placed;
    if (slot >= 0) {
        placed = round->Place(slot, GapAfterChild(p));
        if (!placed) engine::Debug::LogError("Kolo nepřijalo kartu " + std::to_string(card.CardIndex));
    }
    const bool correct = placed ? placed->right : FitsAfterChild(p, v);
    if (!correct)
        if (CardGenerator* generator = cardGenerator.Get()) generator->AddCardToDestroyed(card.CardIndex);

    if (auto* collider = card.GetComponent<engine::Collider2D>()) collider->isTrigger = true;
    InsertAddedCardValueOnIndex(k, v);
    engine::Transform& t = card.GetTransform();
    t.SetParent(container, true);
    t.SetSiblingIndex(k);
    RecalculatePlacedCardPositions(p);
    RecalculatePlacedCardsMin();
    engine::GameObject* dot = nullptr;
    if (Timeline* axis = timeline.Get())
        if (engine::Transform* cardDot = t.GetChild(1))
            dot = axis->ConnectNewPlacedCardWithTimeLine(float(v), cardDot->GetGameObject());
    RedrawAllTimelineLines();

    if (!correct) {
        card.SetCardAsDestroyed(dot);
        ShowWhereItBelonged(card);
        StartRoutine(PlacingRoutine(false, dealt));
        return;
    }
    card.SetCardAsCorrectlyPlaced();
    if (dealt) CenterPlacedCardsToPosition(-card.GetCardGoalPosition().x);
    const CardsInHandPositioning* hand = cardsInHand.Get();
    const bool handEmpty = placed ? round->Finished() : hand && hand->GetTransform().ChildCount() == 0;
    if (handEmpty && !dealt) {
        StartRoutine(VictoryRoutine());
    } else {
        StartRoutine(PlacingRoutine(true, dealt));
    }
}

engine::Routine OrderChecker::PlacingRoutine(bool successful, bool generateNextCard) {
    isInMovement = true;
    SetCursorShown(false);
    ScoreSystem* score = scoreSystem.Get();
    if (!generateNextCard) {
        if (successful) {
            successRowCount = RoundModel::StreakAfter(successRowCount, true);
            if (score) score->ChangeScoreBy(ScoreConstants::points_CardCorrectPlacing, successRowCount);
            PlayClip(CorrectCardPlacement);
        } else {
            successRowCount = RoundModel::StreakAfter(successRowCount, false);
            if (score) score->ChangeScoreBy(ScoreConstants::points_CardWrongPlacing, 0);
            PlayClip(WrongCardPlacement);
        }
    }
    co_await engine::WaitSeconds(kJudgedWaitSeconds);
    if (!generateNextCard) {
        if (CardGenerator* generator = cardGenerator.Get()) {
            if (successful) {
                generator->GenerateCardToPlacedCards();
            } else {
                generator->GenerateCardToHand();
                RecalculateCardsInHandPositions();
            }
        }
    }
    co_await engine::WaitSeconds(kAfterDealWaitSeconds);
    // After the round is won the row stays busy for good, whichever placement ends last.
    if (!victory_) {
        PassTurn();
        isInMovement = false;
    }
}

void OrderChecker::PassTurn() {
    // In a class game the team that placed has seen its points; the next team comes up.
    const CardGenerator* dealer = cardGenerator.Get();
    const RoundModel::Round* round = dealer ? dealer->CurrentRound() : nullptr;
    ScoreSystem* score = scoreSystem.Get();
    if (round && score && round->Teams() > 1) successRowCount = score->ShowTeam(round->Turn(), successRowCount);
}

engine::Routine OrderChecker::VictoryRoutine() {
    victory_ = true;
    isInMovement = true;
    SetCursorShown(false);
    engine::Debug::Log("Vitezstvi!");
    PlayClip(CorrectCardPlacement);
    successRowCount = RoundModel::StreakAfter(successRowCount, true);
    ScoreSystem* score = scoreSystem.Get();
    if (score) score->ChangeScoreBy(ScoreConstants::points_CardCorrectPlacing, successRowCount);

    co_await engine::WaitSeconds(kVictoryWaitSeconds);
    CenterPlacedCardsToPosition((XBorderValues.x + XBorderValues.y) / 2);
    const engine::Transform* container = RowContainer();
    const int children = container ? container->ChildCount() : 2;
    ZoomOrderChecker(1 - scalingConstant * float(children - 2));
    if (engine::Camera* camera = engine::Camera::Main()) {
        if (auto* move = camera->GetGameObject().GetComponent<CameraMovement>())
            move->MoveCameraToEndingScene(cameraGoalY, camera->orthographicSize);
        else
            engine::Debug::LogError("OrderChecker: the main camera has no CameraMovement");
    }
    if (ScoreSystem* finalScore = scoreSystem.Get()) finalScore->SaveHighscore();
    // Once the glides have settled the round ends as a lesson: the row can be dragged to read it.
    co_await engine::WaitUntil([this] { return !isCentering && !isScaling; });
    openForReview = true;
}

// ---- the cursor ---------------------------------------------------------------------------------

void OrderChecker::SetCursorShown(bool shown) {
    if (engine::GameObject* c = cursor.Get()) c->SetActive(shown);
}

void OrderChecker::MoveCursorToX(float x) {
    engine::GameObject* c = cursor.Get();
    if (!c) return;
    engine::Vector3 position = c->GetTransform().Position();
    position.x = x;
    c->GetTransform().SetPosition(position);
}

void OrderChecker::PlayCursorSound(float /*newCursorPosition*/) {
    engine::Transform* container = RowContainer();
    if (!container) return;
    if (auto* sound = container->GetGameObject().GetComponent<CursorSound>()) sound->PlayCursorSound();
}

void OrderChecker::UpdateCursorForSelectedPosition(Card& collidingCard, bool isEntering) {
    std::erase_if(selectedCards, [&](const engine::Ref<Card>& c) { return c.Get() == &collidingCard || !c; });
    if (isEntering) selectedCards.emplace_back(&collidingCard);
    if (isInMovement || isShiftingWithCard) return;

    const float d = distanceBetweenPlacedCards * GetTransform().LossyScale().x;
    if (selectedCards.size() >= 3) {
        const std::string hyphens(52, '-');
        engine::Debug::Log(hyphens);
        for (const auto& c : selectedCards) engine::Debug::Log("Kolidujici karta: " + c->GetGameObject().Name());
        engine::Debug::LogError("Pocet selected cards byl vetsi nez byt mel: ");
        engine::Debug::Log(hyphens);
        return;
    }
    if (selectedCards.size() == 2) {
        Card* a = selectedCards[0].Get();
        Card* b = selectedCards[1].Get();
        const float x = (a->GetTransform().Position().x + b->GetTransform().Position().x) / 2;
        MoveCursorToX(x);
        cursorIdForNewPotentialCard = std::min(a->cardPositionInRowId, b->cardPositionInRowId);
        SetCursorShown(true);
        PlayCursorSound(x);
        return;
    }
    if (selectedCards.size() == 1) {
        Card* c = selectedCards[0].Get();
        const float cx = c->GetTransform().Position().x;
        const std::string& name = c->GetGameObject().Name();
        if (name == names::CardLeft) {
            MoveCursorToX(cx + d / 2);
            cursorIdForNewPotentialCard = 0;
        } else if (name == names::CardRight) {
            MoveCursorToX(cx - d / 2);
            const engine::Transform* container = RowContainer();
            cursorIdForNewPotentialCard = (container ? container->ChildCount() : 2) - 2;
        } else if (collidingCard.GetTransform().Position().x >= cx) {
            MoveCursorToX(cx + d / 2);
            cursorIdForNewPotentialCard = c->cardPositionInRowId;
        } else {
            MoveCursorToX(cx - d / 2);
            cursorIdForNewPotentialCard = c->cardPositionInRowId - 1;
            if (cursorIdForNewPotentialCard < 0) {
                engine::Debug::LogError("spatne urcena pozice!");
                // Nothing may go in front of the left marker.
                cursorIdForNewPotentialCard = 0;
            }
        }
        SetCursorShown(true);
        return;
    }
    SetCursorShown(false);
    cursorIdForNewPotentialCard = kNoInsertionPoint;
}

int OrderChecker::LastGap() const {
    const engine::Transform* container = RowContainer();
    return container ? std::max(0, container->ChildCount() - 2) : 0;
}

void OrderChecker::KeepCursorAtGap(int p) {
    if (const engine::Transform* container = RowContainer())
        MoveCursorToX(container->TransformPoint({distanceBetweenPlacedCards * (float(p) - 0.5f), 0, 0}).x);
}

void OrderChecker::ChooseGap(int p, bool scroll) {
    engine::Transform* container = RowContainer();
    if (!container || isInMovement) return;
    p = std::clamp(p, 0, LastGap());
    cursorIdForNewPotentialCard = p;
    const float local = distanceBetweenPlacedCards * (float(p) - 0.5f);
    const engine::Vector3 world = container->TransformPoint({local, 0, 0});
    // Kept in the middle part of the screen: a gap near an edge brings the row along.
    if (const engine::Camera* camera = scroll ? engine::Camera::Main() : nullptr) {
        const float w = float(GetEngine().ScreenWidth());
        const float x = camera->WorldToScreenPoint(world).x;
        if (w > 0 && (x < 0.2f * w || x > 0.8f * w))
            CenterPlacedCardsToPosition(
                std::clamp(-local, XBorderValues.x, std::max(XBorderValues.x, XBorderValues.y)));
    }
    KeepCursorAtGap(p);
    SetCursorShown(true);
    PlayCursorSound(world.x);
}

// ---- moving the row -----------------------------------------------------------------------------

void OrderChecker::ShiftAlongMouse(bool val) {
    isShiftingWithMouse = val;
    const engine::Vector2 pointer = engine::Input::MousePosition();
    if (engine::Camera* camera = engine::Camera::Main())
        shiftingMouseInitialPosition = camera->ScreenToWorldPoint({pointer.x, pointer.y, kPointerDepth});
    if (engine::Transform* container = RowContainer()) shiftingInitialPlacedCardsPosition = container->Position();
}

void OrderChecker::ShiftAlongCard(int direction) {
    isShiftingWithCard = true;
    shiftingAlongCardDirection = direction;
    SetCursorShown(false);
}

void OrderChecker::StopShiftingAlongCard() {
    shiftingAlongCardDirection = 0;
    isShiftingWithCard = false;
}

void OrderChecker::CenterPlacedCardsToPosition(float goalX) {
    StopShiftingAlongCard();
    engine::Transform* container = RowContainer();
    if (!container) return;
    startCenteringPosition = container->LocalPosition();
    goalCenteringPosition = {goalX, startCenteringPosition.y, startCenteringPosition.z};
    centeringParameter = 0;
    isCentering = true;
}

void OrderChecker::ZoomOrderChecker(float goalZoom) {
    initialScale = GetTransform().LocalScale();
    goalScale = {goalZoom, goalZoom, goalZoom};
    scalingParameter = 0;
    isScaling = true;
}

bool OrderChecker::PrimaryReleasedThisFrame() const {
    const engine::InputState& input = GetEngine().Input();
    if (input.GetMouseButtonUp(0)) return true;
    return input.TouchCount() > 0 && (input.GetTouch(0).phase == engine::TouchPhase::Ended ||
                                      input.GetTouch(0).phase == engine::TouchPhase::Canceled);
}

void OrderChecker::RedrawIfMoved() {
    engine::Transform* container = RowContainer();
    if (!container) return;
    const engine::Vector3 now = container->Position();
    if (now == lastPlacedCardsPositions) return;
    RedrawAllTimelineLines();
    lastPlacedCardsPositions = now;
}

void OrderChecker::Update() {
    engine::Transform* container = RowContainer();
    if (!container) return;
    const float dt = engine::Time::DeltaTime();
    // The lines are redrawn also in the frame a glide ends, or they would stay one step behind.
    const bool gliding = isCentering || isScaling;
    if (isShiftingWithMouse) {
        if (PrimaryReleasedThisFrame()) {
            isShiftingWithMouse = false;
        } else if (engine::Camera* camera = engine::Camera::Main()) {
            const engine::Vector2 pointer = engine::Input::MousePosition();
            const engine::Vector3 p = camera->ScreenToWorldPoint({pointer.x, pointer.y, kPointerDepth});
            const engine::Vector3 current = container->Position();
            movingPosition = {shiftingInitialPlacedCardsPosition.x + (p.x - shiftingMouseInitialPosition.x), current.y,
                              current.z};
            engine::Vector3 next = engine::Lerp(current, movingPosition, dt * kRowFollowRate);
            // The bounds are the container's local x; the row object may be moved or zoomed.
            engine::Vector3 local = container->Parent()->InverseTransformPoint(next);
            local.x = std::clamp(local.x, XBorderValues.x, std::max(XBorderValues.x, XBorderValues.y));
            container->SetLocalPosition(local);
            RedrawIfMoved();
        }
    } else if (isShiftingWithCard) {
        if (PrimaryReleasedThisFrame()) {
            StopShiftingAlongCard();
        } else {
            engine::Vector3 local = container->LocalPosition();
            float x = local.x + dt * kRowScrollSpeed * float(shiftingAlongCardDirection);
            if (x > XBorderValues.y) {
                x = XBorderValues.y;
                StopShiftingAlongCard();
            } else if (x < XBorderValues.x) {
                x = XBorderValues.x;
                StopShiftingAlongCard();
            }
            local.x = x;
            container->SetLocalPosition(local);
            RedrawIfMoved();
        }
    }
    if (isCentering) {
        centeringParameter += dt * kCenteringRate;
        if (centeringParameter < 1) {
            container->SetLocalPosition(
                engine::Lerp(startCenteringPosition, goalCenteringPosition, centeringParameter));
        } else {
            container->SetLocalPosition(goalCenteringPosition);
            isCentering = false;
        }
    }
    if (isScaling) {
        scalingParameter += dt * kZoomRate;
        if (scalingParameter < 1) {
            GetTransform().SetLocalScale(engine::Lerp(initialScale, goalScale, scalingParameter));
        } else {
            GetTransform().SetLocalScale(goalScale);
            isScaling = false;
        }
    }
    if (gliding) RedrawAllTimelineLines();
}
