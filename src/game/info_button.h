#pragma once
// A card's info button: opens the detail screen for its card.
#include "engine/object.h"

class Card;

class InfoButton : public engine::Component {
public:
    engine::Ref<Card> card;  // authored: the card whose details the button shows

    void Start() override;

private:
    void OnPressed();
};
