/*
 * Deals cards from a pool of deck numbers: one random draw for the table, cardCount draws for the
 * hand, then single draws whenever a card is asked for. Start leads through Initialize into
 * DealingRoutine, which fills the pool before anything is drawn and then paces the fan, the sounds
 * and the first card's animator. Later draws ask IsThereAnyFreeCard first, because CreateNewCard
 * indexes the pool without checking that it holds anything. isFirstCardDeal stays true until the
 * routine ends and selects the template and glide speed of hand cards.
 */
#include "game/card_generator.h"

#include "engine/animator.h"
#include "engine/audio.h"
#include "engine/log.h"
#include "game/app_texts.h"
#include "game/card.h"
#include "game/cards_in_hand_positioning.h"
#include "game/order_checker.h"
#include "game/timeline.h"

namespace {
constexpr float kStartingDealGlideSpeed = 2;
}  // namespace

void CardGenerator::Start() { Initialize(); }

void CardGenerator::Initialize() {
    OrderChecker* row = orderManager.Get();
    if (Timeline* axis = row ? row->timeline.Get() : nullptr) axis->ChangeMinMaxValuesOfTimeline(minMaxValues);
    StartRoutine(DealingRoutine());
}

engine::Routine CardGenerator::DealingRoutine() {
    freeCardIndexes.clear();
    for (int i = 0; i < int(AppTexts::cardValues.size()); ++i) freeCardIndexes.push_back(i);
    SetupStartTable();
    for (int i = 0; i < cardCount; ++i) GenerateCardToHand();
    auto* source = GetComponent<engine::AudioSource>();
    if (source) source->Stop();

    co_await engine::WaitSeconds(1.0f);
    if (engine::GameObject* hand = cardsInHand.Get())
        if (auto* fan = hand->GetComponent<CardsInHandPositioning>()) fan->AssignCardsGoalPositionsAndRotations();
    if (source) {
        source->clip = cardDealing;
        source->SetEnabled(true);
        source->Play();
    }

    co_await engine::WaitSeconds(0.5f);
    if (engine::GameObject* first = firstCard.Get())
        if (auto* animator = first->GetComponent<engine::Animator>()) animator->SetEnabled(true);
    if (OrderChecker* row = orderManager.Get()) row->PlaySuccessSound();
    isFirstCardDeal = false;
}

void CardGenerator::SetupStartTable() {
    engine::GameObject* first = firstCard.Get();
    if (freeCardIndexes.empty()) {
        engine::Debug::LogError("Balíček je prázdný, na stůl nejde položit první karta");
        return;
    }
    // r serves as an index, so the upper bound has to be exclusive: with 3 numbers left it may be
    // 0, 1 or 2.
    const int r = GetEngine().Rng().Range(0, int(freeCardIndexes.size()));
    const int number = freeCardIndexes[size_t(r)];
    freeCardIndexes.erase(freeCardIndexes.begin() + r);
    if (!first) return;
    // The number goes onto the card before the object is switched on, because the card looks up
    // its deck texts by CardIndex when it starts.
    if (auto* card = first->GetComponent<Card>()) card->CardIndex = number;
    if (OrderChecker* row = orderManager.Get())
        row->InsertAddedCardValueOnIndex(1, AppTexts::cardValues[size_t(number)]);
    first->SetActive(true);
}

// Refills the pool as a side effect. With no free numbers and 4 and 9 among the destroyed, 4 and 9
// become free, the second pool is emptied and the answer is true; with both empty it is false.
bool CardGenerator::IsThereAnyFreeCard() {
    if (freeCardIndexes.empty()) {
        freeCardIndexes.insert(freeCardIndexes.end(), destroyedCardIndexes.begin(), destroyedCardIndexes.end());
        destroyedCardIndexes.clear();
    }
    return !freeCardIndexes.empty();
}

// Needs a pool that is not empty. The number is taken out only once there is a Card to carry it,
// so a failed creation returns null and the deck loses nothing.
Card* CardGenerator::CreateNewCard(const engine::Template& cardTemplate) {
    if (!cardTemplate) {
        engine::Debug::LogError("CardGenerator: a card template is missing");
        return nullptr;
    }
    const int r = GetEngine().Rng().Range(0, int(freeCardIndexes.size()));
    engine::GameObject& object = GetEngine().Instantiate(cardTemplate);
    Card* card = object.GetComponent<Card>();
    if (!card) {
        engine::Debug::LogError("CardGenerator: the template makes no card");
        GetEngine().Destroy(object);
        return nullptr;
    }
    card->CardIndex = freeCardIndexes[size_t(r)];
    // Keeps a dragged card in front of the fan, whose highest drawing order is n + 2: a hand of 5
    // reaches 7, and this gives 9.
    card->clickedCardSortOrderIndex = cardCount + 4;
    freeCardIndexes.erase(freeCardIndexes.begin() + r);
    object.SetActive(true);
    return card;
}

void CardGenerator::GenerateCardToHand() {
    if (!IsThereAnyFreeCard()) {
        engine::Debug::LogError("Nezbyvala zadna karta, ktera by mohla byt vygenerovana");
        return;
    }
    Card* card = CreateNewCard(isFirstCardDeal ? initialCardTemplate : inHandCardTemplate);
    if (!card) return;
    // The parent is set at once because the card remembers the parent it has when it starts as its
    // hand.
    if (engine::GameObject* hand = cardsInHand.Get()) card->GetTransform().SetParent(&hand->GetTransform(), true);
    if (isFirstCardDeal) {
        card->cardShiftingSpeed = kStartingDealGlideSpeed;
        card->cardRotatingSpeed = kStartingDealGlideSpeed;
    }
    auto* source = GetComponent<engine::AudioSource>();
    if (source && source->Enabled() && newCardToHandSound) {
        source->clip = newCardToHandSound;
        source->Play();
    }
}

void CardGenerator::GenerateCardToPlacedCards() {
    if (!IsThereAnyFreeCard()) return;
    Card* card = CreateNewCard(tableCardTemplate);
    if (!card) return;
    StartRoutine(TableRoutine(engine::Ref<Card>(card)));
    if (auto* source = GetComponent<engine::AudioSource>(); source && newCardToTableSound) {
        source->clip = newCardToTableSound;
        source->Play();
    }
}

// The value later returns to the free pool and becomes a CardIndex, so it must be a deck number,
// not a position in the row.
void CardGenerator::AddCardToDestroyed(int indexInTable) { destroyedCardIndexes.push_back(indexInTable); }

// Holds the card by Ref and looks it up after the wait, since it may be gone by the end of the
// frame. The state is set first so that the row receives a card already marked as dealt.
engine::Routine CardGenerator::TableRoutine(engine::Ref<Card> card) {
    co_await engine::EndOfFrame();
    Card* dealt = card.Get();
    OrderChecker* row = orderManager.Get();
    if (!dealt || !row) co_return;
    dealt->cardState = Card::CardState::GeneratedToTable;
    row->PlaceNewCard(*dealt);
}
