#pragma once
// The table row and the game's judge: the line of placed cards that must stay in the order of
// their years, oldest on the left. Its object, "OrderChecker", has an audio source; its child 0
// is the row container, whose children are the row's cards in order: the left end marker
// "Card_Left", the placed cards, the right end marker "Card_Right". The same component scrolls,
// centres and zooms the row and keeps the insertion cursor over the gap a dragged card would go to.
#include "engine/math.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "game/card_table.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {
struct AudioClip;
}  // namespace engine

class Card;
class CardGenerator;
class MissOutline;
class CardsInHandPositioning;
class ScoreSystem;
class Timeline;

// The deck's pictures, the time axis and the busy flag are the table's (game/card_table.h): the
// face that cards and the dealer see, and the news they raise, which the row hears.
class OrderChecker : public CardTable {
public:
    std::vector<int> addedCardsValues;           // the years of the row container's children, index for index
    float distanceBetweenPlacedCards = 0.0252f;  // spacing in the row container's local units
    float cameraGoalY = 0.85f;                   // camera height at the end of the round
    float scalingConstant = 0.04f;               // zoom-out per card at the end of the round
    engine::Vector2 XBorderValues{0, 0};         // lowest and highest local x of the row container
    engine::Vector3 movingPosition{0, 0, 0};     // scroll target of the row container
    bool isShiftingWithMouse = false;
    engine::Vector3 shiftingInitialPlacedCardsPosition{0, 0, 0};
    engine::Vector3 shiftingMouseInitialPosition{0, 0, 0};
    bool isShiftingWithCard = false;
    int shiftingAlongCardDirection = 0;
    bool isCentering = false;
    float centeringParameter = 0;
    engine::Vector3 startCenteringPosition{0, 0, 0};
    engine::Vector3 goalCenteringPosition{0, 0, 0};
    bool isScaling = false;
    float scalingParameter = 0;
    engine::Vector3 initialScale{1, 1, 1};
    engine::Vector3 goalScale{1, 1, 1};
    std::vector<engine::Ref<Card>> selectedCards;  // placed cards the dragged card overlaps
    engine::Ref<engine::GameObject> cursor;        // authored: the insertion cursor
    int cursorIdForNewPotentialCard = -1000;       // the row child after which the card goes; -1000: none
    engine::Vector3 lastPlacedCardsPositions{0, 0, 0};
    engine::Ref<CardGenerator> cardGenerator;         // authored
    engine::Ref<CardsInHandPositioning> cardsInHand;  // authored
    engine::Ref<ScoreSystem> scoreSystem;             // authored
    engine::Ref<MissOutline> missOutline;             // authored: where a wrong card belonged
    const engine::AudioClip* CorrectCardPlacement = nullptr;
    const engine::AudioClip* WrongCardPlacement = nullptr;
    int successRowCount = 0;

    OrderChecker();

    void PlaceNewCard(Card& card);
    void InsertAddedCardValueOnIndex(int index, int cardValue);
    // Removes the first entry equal to the year.
    void DeleteCardFromAddedList(int cardValue);
    // Removes the entry of the card that stood at `rowIndex` among the row container's children,
    // so that equal years elsewhere in the row keep theirs. Falls back to the first equal entry
    // when that place does not hold the year.
    void DeleteCardFromAddedList(int cardValue, int rowIndex);
    void refreshAllPlacedCards();
    void RecalculateCardsInHandPositions();
    void PlaySuccessSound();

    void UpdateCursorForSelectedPosition(Card& collidingCard, bool isEntering);
    void ShiftAlongMouse(bool val);
    void ShiftAlongCard(int direction);
    void StopShiftingAlongCard();

    // The row container (child 0), or null when the row is not built as it should be.
    engine::Transform* RowContainer() const;
    // The rule of order over the row's years: a card of year `cardValue` inserted at `index` of
    // the row container.
    bool IsCorrectAt(int index, int cardValue) const;
    // The rule for a card let go after row child `p`, among the cards that stay: a wrong card
    // still fading out is no longer part of the row, wherever it stands.
    bool FitsAfterChild(int p, int cardValue) const;
    // The gap of the round's row that lies after row child `p`, counted the same way.
    int GapAfterChild(int p) const;
    // The insertion points a card can be given without dragging it: the gaps after row children
    // 0 (the left marker) to LastGap() (the last card before the right marker).
    int LastGap() const;
    // Makes the gap after row child `p` the insertion point, as a dragged card over it would, with
    // the cursor there and its sound; with `scroll`, the row scrolls when the gap is off the
    // screen's middle (a gap chosen under the pointer stays where it is).
    void ChooseGap(int p, bool scroll = true);
    // Keeps the cursor over the chosen gap while the row glides under it.
    void KeepCursorAtGap(int p);
    // Whether the round is over: the last hand card was placed correctly.
    bool IsVictory() const { return victory_; }
    const RoundModel::CardRecord* DeckCard(int number) const override;

    void Update() override;

private:
    void Hear(Card* card, CardNews what, int detail);
    // The markers' entries of `addedCardsValues` follow the years of the dealer's round.
    void TakeMarkerYearsFromRound();
    void RecalculatePlacedCardPositions(int fromIndex);
    void RecalculatePlacedCardsMin();
    int CalculateCorrectPositionForCard(const Card& card) const;
    // The indexes of the row's years whose cards stay: all but those of wrong cards fading out.
    std::vector<int> StayingIndexes() const;
    void RedrawAllTimelineLines();
    // The outline at the gap where a wrong card, now fading out, belonged among the cards that stay.
    void ShowWhereItBelonged(const Card& wrong);
    void CenterPlacedCardsToPosition(float goalX);
    void ZoomOrderChecker(float goalZoom);
    void PlayCursorSound(float newCursorPosition);
    void SetCursorShown(bool shown);
    void MoveCursorToX(float x);
    void RedrawIfMoved();
    bool PrimaryReleasedThisFrame() const;
    void PlayClip(const engine::AudioClip* clip);
    // A class game's next team comes up once the row has settled after a placement.
    void PassTurn();

    engine::Routine PlacingRoutine(bool successful, bool generateNextCard);
    engine::Routine VictoryRoutine();

    bool victory_ = false;
};
