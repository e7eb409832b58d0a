#pragma once
// The card detail screen "Canvas_CardInfo": name, picture, explanation and source of a card, with
// its year only for a card in the row; browse buttons go to the card's neighbours, and the speaker
// reads the card's name and explanation aloud (ReadAloud) until it is pressed again, the card changes
// or the screen closes.
#include "engine/object.h"

namespace engine {
class Text;
class Image;
class Button;
}  // namespace engine

class Card;
class ReadAloud;

class DetailCanvas : public engine::Component {
public:
    engine::Ref<engine::Text> cardName;
    engine::Ref<engine::Text> value;
    engine::Ref<engine::Text> detailInfo;
    engine::Ref<engine::Text> yearsAgo;
    engine::Ref<engine::Text> resource;
    engine::Ref<engine::Image> detailImage;
    engine::Ref<engine::Button> detailCloseBut;
    engine::Ref<engine::Button> previousBut;
    engine::Ref<engine::Button> nextBut;
    engine::Ref<Card> displayedCard;
    engine::Ref<ReadAloud> readAloud;  // the speaker button: shown for a card that can be read aloud

    void Start() override;
    // Fills the screen for `card` and opens its panel (child 0).
    void SetCardDetails(Card& card);

private:
    void OnClose();
    void OnPrevious();
    void OnNext();
    void ShowSibling(bool previous);
    // The screen's own sound, for the close and browse buttons.
    void PlaySound();
};
