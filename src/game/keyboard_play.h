#pragma once
// The round played with the keys alone. Left and Right choose a hand card, Enter or Space lifts
// it; then Left and Right move the insertion cursor gap by gap along the row (which scrolls to
// keep it in view, with the cursor's click as for a drag), Enter or Space lays the card there and
// Escape puts it back. I opens the chosen card's detail screen; there Left and Right browse and
// Escape closes it. A ring around the chosen card shows the choice once a key has been used.
//
// The same lifting serves taps: a tap (press and release without moving) on a hand card lifts
// it in its place in the hand; while it is lifted the cursor shows the gap under the pointer
// over the row, a tap on the row lays the card at that gap, and a tap on the lifted card or on
// the table puts it back. A drag works as ever.
//
// Laying a card goes the way a drag's release does (Card::LetGo at the row's insertion point),
// so the same judge, sounds, points and log lines follow.
#include "engine/math.h"
#include "engine/object.h"

#include <optional>
#include <vector>

namespace engine {
class Engine;
}
class Card;
class OrderChecker;

class KeyboardPlay : public engine::Component {
public:
    engine::Ref<OrderChecker> row;         // authored
    engine::Ref<engine::GameObject> hand;  // authored: the hand whose children are its cards
    float ringMargin = 0.08f;              // world units around the card's area
    float ringWidth = 0.09f;
    int ringSortingOrder = 30;            // above any card and its controls
    engine::Color ringColor{1, 1, 1, 1};  // white: apart from the cards' yellow edges and the green table
    float liftHeight = 0.55f;             // world units a lifted card stands above its place in the fan

    // The hand card the keys work now, and the card lifted out of the hand (none when no card
    // is lifted). The gap is the row child after which the lifted card would go.
    Card* Chosen() const { return chosen_.Get(); }
    Card* Lifted() const { return lifted_.Get(); }
    int Gap() const { return gap_; }
    bool RingShown() const;
    // The hand's cards that can be taken, left to right as the fan shows them.
    std::vector<Card*> HandCards() const;

    // How far, in screen pixels, a press may wander and still be a tap.
    static float TapSlop(const engine::Engine& engine);
    // A hand card was tapped (it stands in its place in the hand again): it is lifted, or, when
    // it was the lifted one, put back.
    void Tapped(Card& card);

    void Start() override;
    void OnDestroy() override;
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
    void TapsOnTheTable();
    // The gap under a point of the screen, when the point is over the row.
    std::optional<int> GapUnder(engine::Vector2 screen) const;

    engine::Ref<Card> chosen_;
    engine::Ref<Card> lifted_;
    int gap_ = 0;
    bool keysUsed_ = false;
    bool liftedByTap_ = false;
    engine::Ref<Card> carried_;  // the lifted card taken up by a press, until its release
    bool tapPress_ = false;      // a press that may be a tap on the row or the table
    engine::Vector2 tapPressAt_{0, 0};
    engine::Ref<engine::GameObject> ring_;
};
