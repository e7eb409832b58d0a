#pragma once
// The round played with the keys alone. Left and Right choose a hand card, Enter or Space lifts
// it; then Left and Right move the insertion cursor gap by gap along the row (which scrolls to
// keep it in view, with the cursor's click as for a drag), Enter or Space lays the card there and
// Escape puts it back. I opens the chosen card's detail screen; there Left and Right browse and
// Escape closes it. A ring around the chosen card shows the choice once a key has been used.
//
// Laying a card goes the way a drag's release does (Card::LetGo at the row's insertion point),
// so the same judge, sounds, points and log lines follow.
#include "engine/math.h"
#include "engine/object.h"

#include <vector>

class Card;
class OrderChecker;

class KeyboardPlay : public engine::Component {
public:
    engine::Ref<OrderChecker> row;         // authored
    engine::Ref<engine::GameObject> hand;  // authored: the hand whose children are its cards
    float ringMargin = 0.08f;              // world units around the card's area
    float ringWidth = 0.07f;
    int ringSortingOrder = 30;  // above any card and its controls
    engine::Color ringColor{1.0f, 0.84f, 0.0f, 1};
    float liftHeight = 0.55f;  // world units a lifted card stands above its place in the fan

    // The hand card the keys work now, and the card lifted out of the hand (none when no card
    // is lifted). The gap is the row child after which the lifted card would go.
    Card* Chosen() const { return chosen_.Get(); }
    Card* Lifted() const { return lifted_.Get(); }
    int Gap() const { return gap_; }
    bool RingShown() const;
    // The hand's cards that can be taken, left to right as the fan shows them.
    std::vector<Card*> HandCards() const;

    void Start() override;
    void Update() override;

private:
    bool DetailsKeys();
    void ChooseNeighbour(int step);
    void Lift(Card& card);
    void PutBack();
    void Place();
    void OpenDetails();
    void DrawRing();
    bool RowBusy() const;

    engine::Ref<Card> chosen_;
    engine::Ref<Card> lifted_;
    int gap_ = 0;
    bool keysUsed_ = false;
    engine::Ref<engine::GameObject> ring_;
};
