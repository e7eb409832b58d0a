#pragma once
// The row's face toward the cards on the table and the dealer: what they read of it (whether it
// is busy, the deck's pictures, the time axis) and the one list of news they raise. The row hears
// the news and decides what follows; a card and the dealer never call the row itself, so the row
// may know them without the three knowing each other in a circle.
#include "engine/event.h"
#include "engine/object.h"
#include "engine/render/texture.h"
#include "game/round/deck.h"

#include <optional>
#include <string>
#include <vector>

class Card;
class Timeline;

// The pictures of the deck's cards by card number. A picture given by its asset name is read the
// first time a card shows it, so a scene does not decode the whole deck's art before its first
// frame; one that cannot be read stays empty (the loader has logged why). The list holds what it
// has read for as long as it lives, and no longer: the pictures are shared ones, so a run of many
// rounds keeps only the pictures of the round in play and a few idle ones.
class CardSpriteList {
public:
    void Add(std::string assetName);
    void Add(engine::Sprite sprite);
    // Every card number past the ones added has its picture named after it: `prefix` and the
    // number with at least `digits` digits ("art/cards/card_" and 3: card 7 is art/cards/card_007).
    void SetNumbered(std::string prefix, int digits);
    // The pictures of a deck that names each card's own (AppTexts::cardPictures): card i shows
    // `pictures[i]`, an asset name or a picture file's full path (one that starts with "/"); an
    // empty one means the card has no picture. Replaces what was added and the numbering.
    void SetPictures(const std::vector<std::string>& pictures);
    size_t Count() const { return entries_.size(); }
    // No value for a negative number, one past the list without a numbering, or a picture that
    // cannot be read.
    std::optional<engine::Sprite> At(int index) const;
    // Whether the picture of card `index` is still on its way (a web page streams the deck's
    // art): a card without one waits for it rather than showing a face of its own.
    bool Pending(int index) const;
    // The card has no picture, for good: none was named, or the one named cannot be read. A
    // picture still on its way is not this; such a card waits for it (Card asks At again).
    bool HasNoPicture(int index) const;

private:
    struct Entry {
        std::string assetName;
        std::optional<engine::Sprite> sprite;
        bool tried = false;
        bool isFile = false;  // assetName is a file's full path, outside the asset root
    };
    mutable std::vector<Entry> entries_;
    std::string prefix_;
    int digits_ = 0;
    bool numbered_ = false;
};

class CardTable : public engine::Component {
public:
    // What happened to a card, as the card or the dealer tells it.
    enum class CardNews {
        LetGo,             // let go by the player, or dealt to the table and ready to be placed
        HandChanged,       // taken from the hand or put back into it: the fan is laid out again
        PressedInRow,      // a placed card was pressed: the row follows the pointer
        HeldLeftOfLimits,  // a dragged card is held beyond a drag limit: the row scrolls by itself
        HeldRightOfLimits,
        HeldWithinLimits,
        OverlapBegan,  // a dragged card began or ended overlapping this placed card
        OverlapEnded,
        LeftRow,      // a wrong card left the row from the child index given
        LaidOnTable,  // the first card was laid between the markers, of the year given
        Entered,      // the first card's entrance has begun
    };

    engine::Ref<Timeline> timeline;  // authored: the time axis
    CardSpriteList cardSprites;      // authored: the picture of every deck card, by card number
    bool isInMovement = false;       // the row is busy: cards ignore presses, the cursor stays
    // The round is over and its row has come to rest: the row can be dragged again, to be read.
    bool openForReview = false;

    // Heard by the row. `card` is the card the news is of (none when the dealer's first card has
    // no Card); `detail` is the child index of LeftRow and the year of LaidOnTable.
    engine::Event<Card*, CardNews, int> news;
    void Tell(Card* card, CardNews what, int detail = 0) { news.Invoke(card, what, detail); }

    // A press and release without moving on a hand card. When something at the table takes taps
    // (`takesTaps`, set by the component that lifts a tapped card to be laid by a tap on the row),
    // the card goes back to its place and the row tells `tapped`; else a tap lets the card go as
    // any release does.
    bool takesTaps = false;
    engine::Event<Card&> tapped;
    // How far the pointer may move between a press and its release for it to be a tap, in pixels.
    static float TapSlop(const engine::Engine& engine);

    // Card `number` of the deck the round in play was dealt from; none before the deal, past the
    // deck, or for a table without a round. A card takes its texts from here, so what it shows is
    // what the round judges even if the deck's lists change later.
    virtual const RoundModel::CardRecord* DeckCard(int /*number*/) const { return nullptr; }
};
