#pragma once
// The dealer of the game scene: sets the time axis range, puts the first card on the table, deals
// the starting hand, and later deals a card to the hand after every wrong placement and one
// straight into the row after every correct one. Cards are drawn at random from the deck without
// repeats; wrongly placed ones wait in a second pool that refills the first once it runs dry.
// The rules of that are the round's (game/round): the dealer starts the round with the deck and
// shows what it deals.
#include "engine/engine.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/routine.h"

#include <memory>
#include <vector>

namespace engine {
struct AudioClip;
}  // namespace engine
namespace RoundModel {
class RandomSource;
class Round;
}  // namespace RoundModel

class Card;
class CardTable;

class CardGenerator : public engine::Component {
public:
    static constexpr int kDefaultHandSize = 5;
    int cardCount = kDefaultHandSize;             // size of the starting hand
    engine::Vector2 minMaxValues{1900, 2025};     // the time axis range: the round's, once it begins
    engine::Ref<engine::GameObject> firstCard;    // authored: "Card0", inactive until dealt
    engine::Template initialCardTemplate;         // authored: the starting hand's cards
    engine::Template tableCardTemplate;           // authored: cards dealt into the row
    engine::Template inHandCardTemplate;          // authored: later hand cards
    engine::Ref<CardTable> orderManager;          // authored: the row
    engine::Ref<engine::GameObject> cardsInHand;  // authored: the hand object
    // Authored: the dealer's pile on the table, where a card the game deals into the row after a
    // right one comes from, in sight; with none it comes from where the template puts it.
    engine::Ref<engine::GameObject> dealerPile;
    const engine::AudioClip* newCardToHandSound = nullptr;
    const engine::AudioClip* newCardToTableSound = nullptr;
    const engine::AudioClip* cardDealing = nullptr;
    std::vector<int> freeCardIndexes;       // deck numbers not dealt yet: the round's pool, shown
    std::vector<int> destroyedCardIndexes;  // deck numbers of wrongly placed cards: the same
    std::vector<int> leftOutCardIndexes;    // deck numbers dealt in earlier rounds of the run: the same
    bool isFirstCardDeal = true;

    CardGenerator();
    ~CardGenerator() override;
    void Start() override;
    void Initialize();
    void GenerateCardToHand();
    void GenerateCardToPlacedCards();
    void AddCardToDestroyed(int indexInTable);
    // The round this dealer deals, from the deck as it stands when the deal begins; none before.
    RoundModel::Round* CurrentRound() const { return round_.get(); }

private:
    // Starts the round with the deck as it stands and takes the axis range from it.
    void BeginRound();
    void SetupStartTable();
    // Makes a card of deck number `number`.
    Card* CreateNewCard(const engine::Template& cardTemplate, int number);
    void ShowCardInHand(int number);
    // The pools' lists show the round's.
    void ShowPools();
    engine::Routine DealingRoutine();
    engine::Routine TableRoutine(engine::Ref<Card> card);

    std::unique_ptr<RoundModel::RandomSource> random_;
    std::unique_ptr<RoundModel::Round> round_;
};
