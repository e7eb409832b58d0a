#include "game/card_generator.h"

#include "engine/animator.h"
#include "engine/audio.h"
#include "engine/log.h"
#include "engine/random.h"
#include "game/app_texts.h"
#include "game/card.h"
#include "game/card_table.h"
#include "game/cards_in_hand_positioning.h"
#include "game/class_teams.h"
#include "game/dealt_in_run.h"
#include "game/round/round.h"
#include "game/score_system.h"
#include "game/timeline.h"

#include <algorithm>
#include <utility>

namespace {

constexpr float kStartingDealGlideSpeed = 2;
constexpr float kDealtToRowGlideSpeed = 2;  // of the way from the pile per second: half a second

// The round draws from the engine's generator, so a seeded run deals as it always has, in step
// with every other number the program draws.
class EngineRandom final : public RoundModel::RandomSource {
public:
    explicit EngineRandom(engine::Random& random) : random_(random) {}
    int Range(int minInclusive, int maxExclusive) override { return random_.Range(minInclusive, maxExclusive); }

private:
    engine::Random& random_;
};

}  // namespace

CardGenerator::CardGenerator() = default;
CardGenerator::~CardGenerator() = default;

void CardGenerator::Start() { Initialize(); }

void CardGenerator::Initialize() {
    BeginRound();
    CardTable* row = orderManager.Get();
    if (Timeline* axis = row ? row->timeline.Get() : nullptr) axis->ChangeMinMaxValuesOfTimeline(minMaxValues);
    StartRoutine(DealingRoutine());
}

void CardGenerator::BeginRound() {
    RoundModel::RoundRules rules;
    rules.handSize = cardCount;
    rules.score.pointsRight = ScoreConstants::points_CardCorrectPlacing;
    rules.score.pointsWrong = ScoreConstants::points_CardWrongPlacing;
    rules.teams = ClassTeams::Count();
    // The range the dealer was made with, as long as the deck fits it; a deck of another era
    // brings its own, and from here on the field shows the round's.
    rules.years = RoundModel::YearRange{int(minMaxValues.x), int(minMaxValues.y)};
    random_ = std::make_unique<EngineRandom>(GetEngine().Rng());
    RoundModel::Deck deck = AppTexts::AsDeck();
    // Cards of the run's earlier rounds wait until the rest of the deck has been dealt.
    if (DealtInRun::Enabled()) rules.leaveOut = DealtInRun::LeaveOut(deck);
    // The deal draws the first card and the whole hand here, in the order the cards are shown;
    // nothing else draws before the dealing routine shows them.
    round_ = std::make_unique<RoundModel::Round>(std::move(deck), *random_, rules);
    if (round_->StartedOver()) engine::Debug::Log("Balíček je celý rozdaný, karty se začínají opakovat");
    DealtInRun::Remember(*round_);
    // A deck that names its cards' pictures shows those; the shipped deck read by the loader
    // keeps the row's numbering of its art.
    if (AppTexts::picturesByRecord)
        if (CardTable* row = orderManager.Get()) row->cardSprites.SetPictures(AppTexts::cardPictures);
    const RoundModel::YearRange years = round_->Years();
    minMaxValues = {float(years.first), float(years.last)};
}

engine::Routine CardGenerator::DealingRoutine() {
    ShowPools();
    SetupStartTable();
    for (int number : round_->Hand()) ShowCardInHand(number);
    for (int i = 0; i < round_->MissingFromDeal(); ++i)
        engine::Debug::LogError("Nezbyvala zadna karta, ktera by mohla byt vygenerovana");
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
    engine::GameObject* first = firstCard.Get();
    if (first)
        if (auto* animator = first->GetComponent<engine::Animator>()) animator->SetEnabled(true);
    if (CardTable* row = orderManager.Get())
        row->Tell(first ? first->GetComponent<Card>() : nullptr, CardTable::CardNews::Entered);
    isFirstCardDeal = false;
}

void CardGenerator::SetupStartTable() {
    engine::GameObject* first = firstCard.Get();
    if (!round_ || round_->Row().empty()) {
        engine::Debug::LogError("Balíček je prázdný, na stůl nejde položit první karta");
        return;
    }
    const int number = round_->Row().front();
    if (!first) return;
    Card* card = first->GetComponent<Card>();
    if (card) card->CardIndex = number;
    if (CardTable* row = orderManager.Get())
        row->Tell(card, CardTable::CardNews::LaidOnTable, round_->Cards()[size_t(number)].year);
    first->SetActive(true);
}

void CardGenerator::ShowPools() {
    if (!round_) return;
    DealtInRun::Remember(*round_);
    freeCardIndexes = round_->Pool().free;
    destroyedCardIndexes = round_->Pool().returned;
    leftOutCardIndexes = round_->Pool().leftOut;
}

Card* CardGenerator::CreateNewCard(const engine::Template& cardTemplate, int number) {
    if (!cardTemplate) {
        engine::Debug::LogError("CardGenerator: a card template is missing");
        return nullptr;
    }
    engine::GameObject& object = GetEngine().Instantiate(cardTemplate);
    Card* card = object.GetComponent<Card>();
    if (!card) {
        engine::Debug::LogError("CardGenerator: the template makes no card");
        GetEngine().Destroy(object);
        return nullptr;
    }
    card->CardIndex = number;
    card->clickedCardSortOrderIndex = cardCount + 4;
    object.SetActive(true);
    return card;
}

void CardGenerator::ShowCardInHand(int number) {
    Card* card = CreateNewCard(isFirstCardDeal ? initialCardTemplate : inHandCardTemplate, number);
    if (!card) return;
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

void CardGenerator::GenerateCardToHand() {
    const std::optional<int> number = round_ ? round_->Deal(RoundModel::DealTo::Hand).card : std::nullopt;
    ShowPools();
    if (!number) {
        engine::Debug::LogError("Nezbyvala zadna karta, ktera by mohla byt vygenerovana");
        return;
    }
    ShowCardInHand(*number);
}

void CardGenerator::GenerateCardToPlacedCards() {
    const std::optional<int> number = round_ ? round_->Deal(RoundModel::DealTo::Row).card : std::nullopt;
    ShowPools();
    if (!number) return;
    Card* card = CreateNewCard(tableCardTemplate, *number);
    if (!card) return;
    // The card glides from the pile to its place slowly enough to be followed, and its back says
    // the game added it, so a child does not take it for one of theirs.
    if (engine::GameObject* pile = dealerPile.Get()) card->GetTransform().SetPosition(pile->GetTransform().Position());
    card->cardShiftingSpeed = kDealtToRowGlideSpeed;
    card->ShowDealtByGame();
    StartRoutine(TableRoutine(engine::Ref<Card>(card)));
    if (auto* source = GetComponent<engine::AudioSource>(); source && newCardToTableSound) {
        source->clip = newCardToTableSound;
        source->Play();
    }
}

void CardGenerator::AddCardToDestroyed(int indexInTable) {
    // The round takes a number back as it judges the card wrong; then the list only shows its pool.
    if (round_ && std::find(round_->Pool().returned.begin(), round_->Pool().returned.end(), indexInTable) !=
                      round_->Pool().returned.end()) {
        ShowPools();
        return;
    }
    destroyedCardIndexes.push_back(indexInTable);
}

engine::Routine CardGenerator::TableRoutine(engine::Ref<Card> card) {
    co_await engine::EndOfFrame();
    Card* dealt = card.Get();
    CardTable* row = orderManager.Get();
    if (!dealt || !row) co_return;
    dealt->cardState = Card::CardState::GeneratedToTable;
    row->Tell(dealt, CardTable::CardNews::LetGo);
}
