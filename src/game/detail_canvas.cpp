#include "game/detail_canvas.h"

#include "engine/audio.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "game/card.h"
#include "game/read_aloud.h"
#include "game/round/deck_check.h"

#include <string>

namespace {

enum class Direction { Previous, Next };

// Where the browse buttons lead, as child indexes of the card's parent. Through the row they run
// from card to card but never onto the end markers (its first and last child); through the hand
// they run the other way round its children. Other states have nowhere to browse to.
struct Browse {
    int previous = -1;  // -1: the button leads nowhere
    int next = -1;
    bool previousDisabled = false;
    bool nextDisabled = false;
};

Browse BrowseFrom(const Card& card) {
    Browse browse;
    const engine::Transform* parent = card.GetTransform().Parent();
    if (!parent) return browse;
    const int i = card.GetTransform().GetSiblingIndex();
    const int m = parent->ChildCount();
    switch (card.cardState) {
        case Card::CardState::Placed:
            browse.previous = i - 1;
            browse.next = i + 1;
            browse.previousDisabled = i <= 1;
            browse.nextDisabled = i >= m - 2;
            break;
        case Card::CardState::InHand:
            browse.previous = i + 1;
            browse.next = i - 1;
            browse.previousDisabled = i >= m - 1;
            browse.nextDisabled = i <= 0;
            break;
        default:
            break;
    }
    return browse;
}

std::string OnOneLine(std::string text) {
    for (char& c : text)
        if (c == '\n') c = ' ';
    return text;
}

void SetText(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (engine::Text* t = label.Get()) t->text = text;
}

void SetInteractable(const engine::Ref<engine::Button>& button, bool interactable) {
    if (engine::Button* b = button.Get()) b->interactable = interactable;
}

}  // namespace

void DetailCanvas::Start() {
    if (engine::Button* b = detailCloseBut.Get()) b->onClick.AddListener(this, &DetailCanvas::OnClose);
    if (engine::Button* b = previousBut.Get()) b->onClick.AddListener(this, &DetailCanvas::OnPrevious);
    if (engine::Button* b = nextBut.Get()) b->onClick.AddListener(this, &DetailCanvas::OnNext);
}

void DetailCanvas::SetCardDetails(Card& card) {
    displayedCard.Reset(&card);
    const Browse browse = BrowseFrom(card);
    SetInteractable(previousBut, !browse.previousDisabled);
    SetInteractable(nextBut, !browse.nextDisabled);

    SetText(cardName, card.GetCardName());
    SetText(resource, card.GetCardResource());
    SetText(detailInfo, card.GetCardExplanation());
    if (ReadAloud* voice = readAloud.Get()) voice->Show(card.GetCardName(), card.GetCardExplanation());
    if (engine::Image* image = detailImage.Get()) {
        image->sprite = card.GetShownPicture();
        // Without a picture the image would draw a plain white block.
        image->SetEnabled(image->sprite.has_value());
    }
    // A hand card must not give its year away.
    if (card.cardState == Card::CardState::Placed) {
        SetText(value, RoundModel::YearText(card.CardValue));
        SetText(yearsAgo, OnOneLine(card.GetCardYearsAgo()));
    } else {
        SetText(value, "");
        SetText(yearsAgo, "");
    }
    if (engine::Transform* panel = GetTransform().GetChild(0)) panel->GetGameObject().SetActive(true);
}

void DetailCanvas::OnClose() {
    PlaySound();
    if (ReadAloud* voice = readAloud.Get()) voice->StopReading();
    if (engine::Transform* panel = GetTransform().GetChild(0)) panel->GetGameObject().SetActive(false);
}

void DetailCanvas::OnPrevious() { ShowSibling(true); }

void DetailCanvas::OnNext() { ShowSibling(false); }

void DetailCanvas::ShowSibling(bool previous) {
    PlaySound();
    Card* card = displayedCard.Get();
    if (!card) return;
    const engine::Transform* parent = card->GetTransform().Parent();
    if (!parent) return;
    const Browse browse = BrowseFrom(*card);
    if (previous ? browse.previousDisabled : browse.nextDisabled) return;
    const int index = previous ? browse.previous : browse.next;
    if (index < 0 || index >= parent->ChildCount()) return;
    if (Card* sibling = parent->GetChild(index)->GetGameObject().GetComponent<Card>()) SetCardDetails(*sibling);
}

void DetailCanvas::PlaySound() {
    if (auto* sound = GetComponent<engine::AudioSource>()) sound->Play();
}
