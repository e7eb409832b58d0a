#include "game/card.h"

#include "engine/animator.h"
#include "engine/audio.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/physics2d.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "game/app_texts.h"
#include "game/card_face.h"
#include "game/motion.h"
#include "game/round/deck_check.h"
#include "game/scene_names.h"
#include "game/timeline.h"
#include "halvorn/core/app_platform.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr float kPointerDepth = 10;
constexpr float kFollowRate = 10;  // of the way to the pointer per second
constexpr float kUprightRate = 7;  // of the way back upright per second
constexpr float kDefaultGlideSpeed = 4;
constexpr float kSequenceSeconds = 1.5f;

template <class T>
T* ChildComponent(engine::Transform* parent, int index) {
    engine::Transform* child = parent ? parent->GetChild(index) : nullptr;
    return child ? child->GetGameObject().GetComponent<T>() : nullptr;
}

}  // namespace

std::optional<engine::Sprite> Card::GetCardSprite() const {
    const CardTable* row = orderManager.Get();
    if (CardIndex == -1 || !row) return std::nullopt;
    return row->cardSprites.At(CardIndex);
}

bool Card::HasNoPictureForGood() const {
    const CardTable* row = orderManager.Get();
    if (CardIndex == -1 || !row) return false;
    return !row->cardSprites.At(CardIndex) && !row->cardSprites.Pending(CardIndex);
}

std::optional<engine::Sprite> Card::GeneratedFace() const {
    // The card's group, and the groups of its deck, so that the deck's groups differ by colour.
    std::string group;
    std::vector<std::string> deckGroups;
    if (const CardTable* row = orderManager.Get(); row && row->DeckCard(0)) {
        for (int i = 0; const RoundModel::CardRecord* record = row->DeckCard(i); ++i) {
            deckGroups.push_back(record->group);
            if (i == CardIndex) group = record->group;
        }
    } else {
        deckGroups = AppTexts::cardGroups;
        if (CardIndex >= 0 && size_t(CardIndex) < deckGroups.size()) group = deckGroups[size_t(CardIndex)];
    }
    return engine::Sprite::LoadShared(GeneratedFaceAsset(GeneratedFaceIndex(group, deckGroups)));
}

std::optional<engine::Sprite> Card::GetShownPicture() const {
    if (std::optional<engine::Sprite> own = GetCardSprite()) return own;
    return HasNoPictureForGood() ? GeneratedFace() : std::nullopt;
}

bool Card::HasNoPicture() const {
    const CardTable* row = orderManager.Get();
    if (CardIndex == -1 || !row) return false;
    return row->cardSprites.HasNoPicture(CardIndex);
}

std::string Card::GetAYearWorld(int year) { return year == 1 ? "ROKEM" : "LETY"; }

std::string Card::YearsAgoText(int years) {
    return "(PŘED\n" + std::to_string(years) + " " + GetAYearWorld(years) + ")";
}

void Card::TakeDeckTexts() {
    if (CardIndex == -1 || textsTakenFor_ == CardIndex) return;
    // The row may judge a card before the card's first frame; the card looks its row up then.
    if (!orderManager)
        if (engine::GameObject* row = GetEngine().FindObject(names::OrderChecker))
            orderManager = row->GetComponent<CardTable>();
    if (const CardTable* row = orderManager.Get())
        if (const RoundModel::CardRecord* record = row->DeckCard(CardIndex)) {
            CardName = record->name;
            CardValue = record->year;
            CardExplanation = record->explanation;
            CardResource = record->source;
            CardYearsAgo = YearsAgoText(RoundModel::YearsBetween(CardValue, engine::Time::Today().year));
            textsTakenFor_ = CardIndex;
            return;
        }
    // A card on a table without a round reads the deck's lists themselves.
    if (CardIndex < 0 || size_t(CardIndex) >= AppTexts::cardValues.size() ||
        size_t(CardIndex) >= AppTexts::cardNames.size()) {
        engine::Debug::LogError("Karta " + GetGameObject().Name() + ": v balíčku není karta číslo " +
                                std::to_string(CardIndex));
        return;
    }
    const auto index = size_t(CardIndex);
    CardName = AppTexts::cardNames[index];
    CardValue = AppTexts::cardValues[index];
    CardExplanation = index < AppTexts::cardExplanations.size() ? AppTexts::cardExplanations[index] : std::string();
    CardResource = index < AppTexts::cardResources.size() ? AppTexts::cardResources[index] : std::string();
    CardYearsAgo = YearsAgoText(RoundModel::YearsBetween(CardValue, engine::Time::Today().year));
    textsTakenFor_ = CardIndex;
}

void Card::FillFaces() {
    engine::Image* front = frontCardImage.Get();
    engine::Image* back = backCardImage.Get();
    if (!front && !back) return;
    std::optional<engine::Sprite> picture = GetCardSprite();
    // A card with no picture for good shows its group's face with its name large, never an
    // empty frame.
    generatedFace_ = !picture && HasNoPictureForGood();
    if (generatedFace_) picture = GeneratedFace();
    // A picture still on its way (a web page streams the deck's art): the faces show the name and
    // the back until it arrives, and Update puts it in then.
    pictureMissing_ = !picture;
    arrivalsSeen_ = engine::Resources::Arrivals();
    if (front) {
        engine::Transform* side = front->GetTransform().Parent();
        if (auto* image = ChildComponent<engine::Image>(side, 0)) image->sprite = picture;
        if (auto* name = ChildComponent<engine::Text>(side, 1)) name->text = CardName;
        if (auto* large = ChildComponent<engine::Text>(side, 2)) {
            large->text = generatedFace_ ? CardName : std::string();
            large->GetGameObject().SetActive(generatedFace_);
        }
    }
    if (back) {
        engine::Transform* side = back->GetTransform().Parent();
        if (auto* image = ChildComponent<engine::Image>(side, 0)) image->sprite = picture;
        if (auto* yearsAgo = ChildComponent<engine::Text>(side, 1)) yearsAgo->text = CardYearsAgo;
        if (auto* year = ChildComponent<engine::Text>(side, 2)) year->text = RoundModel::YearText(CardValue);
        engine::Transform* namePlate = side ? side->GetChild(4) : nullptr;
        if (auto* name = ChildComponent<engine::Text>(namePlate, 0)) name->text = CardName;
    }
}

void Card::Start() {
    engine::Transform& t = GetTransform();
    if (engine::GameObject* row = GetEngine().FindObject(names::OrderChecker))
        orderManager = row->GetComponent<CardTable>();
    cardsInHandParent = t.Parent();
    movingPosition = t.Position();
    cardBody = t.GetChild(0);
    if (CardIndex != -1) {
        TakeDeckTexts();
        FillFaces();
    }
    if (GetGameObject().Name() == names::FirstTableCard) {
        CardTable* row = orderManager.Get();
        Timeline* axis = row ? row->timeline.Get() : nullptr;
        engine::Transform* dot = t.GetChild(1);
        if (axis && dot) axis->ConnectNewPlacedCardWithTimeLine(float(CardValue), dot->GetGameObject());
    }
}

void Card::ChangeCardSortingOrderTo(int order) {
    engine::Transform* body = cardBody ? cardBody : GetTransform().GetChild(0);
    for (int side = 0; side < 2; ++side)
        if (auto* canvas = ChildComponent<engine::Canvas>(body, side)) canvas->sortingOrder = order;
    if (auto* sprite = GetComponent<engine::SpriteRenderer>()) sprite->sortingOrder = order;
    if (engine::Transform* dot = GetTransform().GetChild(1)) {
        if (auto* sprite = dot->GetGameObject().GetComponent<engine::SpriteRenderer>())
            sprite->sortingOrder = order + 2;
        if (auto* line = dot->GetGameObject().GetComponent<engine::LineRenderer>()) line->sortingOrder = order + 1;
    }
    // Controls on the card (its info button) stay above its faces, so the card that shows them
    // is the one that takes their presses.
    for (int i = 2; i < GetTransform().ChildCount(); ++i)
        for (engine::Canvas* canvas :
             GetTransform().GetChild(i)->GetGameObject().GetComponentsInChildren<engine::Canvas>(true))
            canvas->sortingOrder = order + 3;
}

void Card::ShiftCardToLocalPosition(engine::Vector3 goalPosition) {
    startShiftingPosition = GetTransform().LocalPosition();
    goalShiftingPosition = goalPosition;
    shiftingParameter = 0;
    isCardShifting = true;
}

void Card::ShiftCardToLocalPositionAndRotation(engine::Vector3 position, engine::Quaternion rotation) {
    ShiftCardToLocalPosition(position);
    startRotation = GetTransform().Rotation();
    goalRotation = rotation;
    rotatingParameter = 0;
    isCardRotating = true;
}

void Card::SetCardAsCorrectlyPlaced() {
    cardState = CardState::Placed;
    StartRoutine(CorrectPlacementSequence());
}

void Card::SetCardAsDestroyed(engine::GameObject* timelineDot) {
    cardState = CardState::Destroyed;
    StartRoutine(WrongPlacementSequence(engine::Ref<engine::GameObject>(timelineDot)));
}

void Card::SetCardAsReturnedToHand() {
    engine::Transform& t = GetTransform();
    t.SetParent(cardsInHandParent, true);
    t.SetAsLastSibling();
    if (CardTable* row = orderManager.Get()) row->Tell(this, CardTable::CardNews::HandChanged);
    cardState = CardState::InHand;
    ChangeCardSortingOrderTo(initialSortOrderIndex);
}

namespace {
// The plate with the dealt card's line on the side that holds `picture`, at child `index`.
engine::GameObject* DealtLineOf(const engine::Image* picture, int index) {
    engine::Transform* side = picture ? picture->GetTransform().Parent() : nullptr;
    engine::Transform* line = side ? side->GetChild(index) : nullptr;
    return line ? &line->GetGameObject() : nullptr;
}
}  // namespace

void Card::ShowDealtByGame() {
    if (engine::GameObject* line = DealtLineOf(frontCardImage.Get(), 3)) line->SetActive(true);
    if (engine::GameObject* line = DealtLineOf(backCardImage.Get(), 5)) line->SetActive(true);
}

bool Card::ShowsDealtByGame() const {
    const engine::GameObject* line = DealtLineOf(backCardImage.Get(), 5);
    return line && line->ActiveSelf();
}

void Card::RedrawLineToTimeLine() {
    engine::Transform* dot = GetTransform().GetChild(1);
    if (!dot || !dot->GetGameObject().ActiveSelf()) return;
    auto* line = dot->GetGameObject().GetComponent<engine::LineRenderer>();
    if (!line) return;
    newDotPosition = dot->Position();
    if (line->PositionCount() < 1) line->SetPositionCount(2);
    const float z = line->GetPosition(0).z;
    line->SetPosition(0, {newDotPosition.x, newDotPosition.y, z});
}

bool Card::IsPointerOverControl() {
    engine::Engine* engine = engine::Engine::CurrentOrNull();
    if (!engine) return false;
    const engine::InputState& input = engine->Input();
    if (Halvorn::Core::AppPlatform::MobilePlatform()) return !engine->Ui().RaycastAll(input.MousePosition()).empty();
    if (engine::UiSystem::IsPointerOverControl()) return true;
    if (input.TouchCount() > 0) {
        const engine::Touch first = input.GetTouch(0);
        if (first.phase == engine::TouchPhase::Began) return engine::UiSystem::IsTouchOverControl(first.fingerId);
    }
    return false;
}

void Card::OnPointerDown(const engine::PointerEventData& /*event*/) {
    CardTable* row = orderManager.Get();
    if (IsPointerOverControl()) return;
    // A finished round's row stays busy for good, but it may still be dragged to read the cards.
    const bool reviewing = row && row->openForReview && cardState == CardState::Placed;
    if (row && row->isInMovement && !reviewing) return;
    if (cardState == CardState::Placed) {
        engine::Transform* container = GetTransform().Parent();
        engine::Transform* rowObject = container ? container->Parent() : nullptr;
        if (auto* holder = rowObject ? rowObject->GetGameObject().GetComponent<CardTable>() : nullptr)
            holder->Tell(this, CardTable::CardNews::PressedInRow);
        return;
    }
    if (cardState != CardState::InHand) return;
    pressPointer_ = engine::Input::MousePosition();
    movedSincePress_ = false;
    handIndexAtPress_ = GetTransform().GetSiblingIndex();
    PickUp(true);
}

void Card::PickUp(bool withSound) {
    if (cardState != CardState::InHand) return;
    GetTransform().SetParent(nullptr, true);
    if (CardTable* row = orderManager.Get()) row->Tell(this, CardTable::CardNews::HandChanged);
    // From here the card follows the pointer; a glide into the fan still under way would pull
    // it back towards the hand.
    isCardShifting = isCardRotating = false;
    cardShiftingSpeed = cardRotatingSpeed = kDefaultGlideSpeed;
    cardState = CardState::Moving;
    ChangeCardSortingOrderTo(clickedCardSortOrderIndex);
    if (withSound) PlayTakenSound();
}

void Card::PlayTakenSound() {
    if (auto* source = GetComponent<engine::AudioSource>(); source && takenCard) {
        source->clip = takenCard;
        source->Play();
    }
}

void Card::OnPointerUp(const engine::PointerEventData& /*event*/) {
    // A press and release without moving is a tap: the card goes back to its place in the hand
    // and stands lifted there, to be laid by a tap on the row (the row tells whoever takes taps).
    const engine::Vector2 pointer = engine::Input::MousePosition();
    if (std::hypot(pointer.x - pressPointer_.x, pointer.y - pressPointer_.y) > CardTable::TapSlop(GetEngine()))
        movedSincePress_ = true;
    if (CardTable* row = orderManager.Get();
        row && row->takesTaps && cardState == CardState::Moving && !movedSincePress_) {
        engine::Transform& t = GetTransform();
        t.SetParent(cardsInHandParent, true);
        if (handIndexAtPress_ >= 0) t.SetSiblingIndex(handIndexAtPress_);
        cardState = CardState::InHand;
        t.SetRotation(zeroRotation);
        ChangeCardSortingOrderTo(initialSortOrderIndex);
        row->Tell(this, CardTable::CardNews::HandChanged);
        row->tapped.Invoke(*this);
        return;
    }
    LetGo();
}

void Card::LetGo() {
    if (cardState != CardState::Moving) return;
    cardState = CardState::Busy;
    GetTransform().SetRotation(zeroRotation);
    if (CardTable* row = orderManager.Get()) {
        row->Tell(this, CardTable::CardNews::LetGo);
    } else {
        engine::Debug::LogError("Karta " + GetGameObject().Name() + " nemá řadu, do které by ji šlo položit");
        SetCardAsReturnedToHand();
    }
}

void Card::Update() {
    if (pictureMissing_ && arrivalsSeen_ != engine::Resources::Arrivals()) FillFaces();
    engine::Transform& t = GetTransform();
    const float dt = engine::Time::DeltaTime();
    if (cardState == CardState::Moving) {
        if (engine::Camera* camera = engine::Camera::Main()) {
            const engine::Vector2 pointer = engine::Input::MousePosition();
            if (std::hypot(pointer.x - pressPointer_.x, pointer.y - pressPointer_.y) > CardTable::TapSlop(GetEngine()))
                movedSincePress_ = true;
            engine::Vector3 target = camera->ScreenToWorldPoint({pointer.x, pointer.y, kPointerDepth});
            CardTable* row = orderManager.Get();
            if (target.x < XBorderValues.x) {
                target.x = XBorderValues.x;
                if (row) row->Tell(this, CardTable::CardNews::HeldLeftOfLimits);
            } else if (target.x > XBorderValues.y) {
                target.x = XBorderValues.y;
                if (row) row->Tell(this, CardTable::CardNews::HeldRightOfLimits);
            } else if (row) {
                row->Tell(this, CardTable::CardNews::HeldWithinLimits);
            }
            target.y = std::clamp(target.y, YBorderValues.x, std::max(YBorderValues.x, YBorderValues.y));
            movingPosition = target;
            t.SetPosition(engine::Lerp(t.Position(), target, std::min(1.0f, dt * kFollowRate)));
            t.SetRotation(engine::Lerp(t.Rotation(), zeroRotation, std::min(1.0f, dt * kUprightRate)));
        }
    }
    if (isCardShifting) {
        shiftingParameter += dt * cardShiftingSpeed * motion::GlidePace();
        if (shiftingParameter < 1) {
            t.SetLocalPosition(engine::Lerp(startShiftingPosition, goalShiftingPosition, shiftingParameter));
        } else {
            t.SetLocalPosition(goalShiftingPosition);
            isCardShifting = false;
            cardShiftingSpeed = kDefaultGlideSpeed;
        }
        RedrawLineToTimeLine();
    }
    if (isCardRotating) {
        rotatingParameter += dt * cardRotatingSpeed * motion::GlidePace();
        if (rotatingParameter < 1) {
            t.SetRotation(engine::Lerp(startRotation, goalRotation, rotatingParameter));
        } else {
            t.SetRotation(goalRotation);
            isCardRotating = false;
            cardRotatingSpeed = kDefaultGlideSpeed;
        }
    }
}

void Card::OverlapChanged(engine::Collider2D& other, bool isEntering) {
    if (cardState != CardState::Placed) return;
    CardTable* row = orderManager.Get();
    if (!row) return;
    const Card* dragged = other.GetGameObject().GetComponent<Card>();
    if (!dragged || dragged->cardState != CardState::Moving) return;
    row->Tell(this, isEntering ? CardTable::CardNews::OverlapBegan : CardTable::CardNews::OverlapEnded);
}

void Card::OnTriggerEnter2D(engine::Collider2D& other) { OverlapChanged(other, true); }

void Card::OnTriggerExit2D(engine::Collider2D& other) { OverlapChanged(other, false); }

engine::Routine Card::CorrectPlacementSequence() {
    const engine::Color frontColor = frontCardImage ? frontCardImage->color : engine::Color::White();
    if (auto* animator = GetComponent<engine::Animator>()) {
        animator->SetEnabled(true);
        animator->Play(names::RotateCardState);
    }
    co_await engine::WaitSeconds(kSequenceSeconds);
    if (auto* sprite = GetComponent<engine::SpriteRenderer>()) sprite->color = frontColor;
    if (engine::Image* back = backCardImage.Get()) back->color = frontColor;
    ChangeCardSortingOrderTo(0);
}

engine::Routine Card::WrongPlacementSequence(engine::Ref<engine::GameObject> timelineDot) {
    if (auto* animator = GetComponent<engine::Animator>()) {
        animator->SetEnabled(true);
        const bool calm = motion::Reduced() && animator->HasState(motion::kWrongTurnCalmState);
        animator->Play(calm ? motion::kWrongTurnCalmState : names::RotateWronglyPlacedCardState);
    }
    co_await engine::WaitSeconds(kSequenceSeconds);
    engine::Transform& t = GetTransform();
    engine::Transform* container = t.Parent();
    // Where the card stands now, so that its own year leaves the row's years, not an equal one.
    const int rowIndex = container ? t.GetSiblingIndex() : -1;
    t.SetParent(nullptr, true);
    if (CardTable* row = orderManager.Get()) row->Tell(this, CardTable::CardNews::LeftRow, rowIndex);
    if (engine::GameObject* dot = timelineDot.Get()) dot->SetActive(false);
    GetGameObject().SetActive(false);
}
