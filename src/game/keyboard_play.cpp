#include "game/keyboard_play.h"

#include "engine/engine.h"
#include "engine/input.h"
#include "engine/physics2d.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_system.h"
#include "game/button_keys.h"
#include "game/card.h"
#include "game/detail_canvas.h"
#include "game/info_button.h"
#include "game/order_checker.h"
#include "game/scene_names.h"

#include <algorithm>
#include <cmath>

namespace {

bool Pressed(const engine::InputState& input, engine::Key key) { return input.GetKeyDown(key); }

bool Confirm(const engine::InputState& input) {
    return Pressed(input, engine::Key::Return) || Pressed(input, engine::Key::Space);
}

void Click(engine::Button* button) {
    if (button && button->IsInteractable()) button->onClick.Invoke();
}

}  // namespace

void KeyboardPlay::Start() {
    // A tap on a hand card comes here through the row, which the card knows.
    if (OrderChecker* r = row.Get()) {
        r->takesTaps = true;
        r->tapped.AddListener(this, &KeyboardPlay::Tapped);
    }
    engine::GameObject& ring = GetEngine().CreateObject("FocusRing", &GetTransform());
    auto& line = ring.AddComponent<engine::LineRenderer>();
    line.useWorldSpace = true;
    line.startWidth = line.endWidth = ringWidth;
    line.startColor = line.endColor = ringColor;
    line.sortingOrder = ringSortingOrder;
    line.SetPositionCount(5);
    ring.SetActive(false);
    ring_.Reset(&ring);
}

std::vector<Card*> KeyboardPlay::HandCards() const {
    std::vector<Card*> cards;
    const engine::GameObject* fan = hand.Get();
    if (!fan) return cards;
    const engine::Transform& t = fan->GetTransform();
    for (int i = 0; i < t.ChildCount(); ++i) {
        Card* card = t.GetChild(i)->GetGameObject().GetComponent<Card>();
        if (card && card->GetGameObject().ActiveInHierarchy() && card->cardState == Card::CardState::InHand)
            cards.push_back(card);
    }
    // Left to right by where the fan puts them, whatever order they were dealt in.
    std::stable_sort(cards.begin(), cards.end(), [](const Card* a, const Card* b) {
        return a->GetCardGoalPosition().x < b->GetCardGoalPosition().x;
    });
    return cards;
}

bool KeyboardPlay::RowBusy() const {
    const OrderChecker* r = row.Get();
    return !r || r->isInMovement || r->IsVictory();
}

bool KeyboardPlay::RingShown() const { return ring_ && ring_->ActiveSelf(); }

void KeyboardPlay::Update() {
    const engine::InputState& input = GetEngine().Input();
    // A press of the pointer hands the round back to it: the ring goes until a key comes again.
    if (input.GetMouseButtonDown(0)) keysUsed_ = false;
    // A lifted card taken by a press, or judged, is no longer lifted; the release of that press
    // tells a tap (which puts it back) from a drag.
    if (Card* lifted = lifted_.Get();
        lifted && (lifted->cardState != Card::CardState::InHand || !lifted->GetGameObject().ActiveInHierarchy())) {
        const bool carried = lifted->cardState == Card::CardState::Moving;
        if (carried) carried_.Reset(lifted);
        lifted_.Reset();
        liftedByTap_ = false;
        if (OrderChecker* r = row.Get(); r && carried) {
            r->cursorIdForNewPotentialCard = -1000;
            if (engine::GameObject* cursor = r->cursor.Get()) cursor->SetActive(false);
        }
    }
    // The options menu, when it is open, has the keys; so has a selected button for Enter.
    const ButtonKeys* buttonKeys = GetEngine().FindObjectOfType<ButtonKeys>();
    const bool menuKeys = buttonKeys && buttonKeys->MenuHasKeys();
    if (!menuKeys && !DetailsKeys()) {
        TapsOnTheTable();
        engine::UiSystem& ui = GetEngine().Ui();
        if (Pressed(input, engine::Key::LeftArrow) || Pressed(input, engine::Key::RightArrow)) ui.SetSelected(nullptr);
        const bool buttonSelected = dynamic_cast<engine::Button*>(ui.Selected()) != nullptr;
        const std::vector<Card*> cards = HandCards();
        if (!chosen_ || std::find(cards.begin(), cards.end(), chosen_.Get()) == cards.end())
            chosen_.Reset(cards.empty() ? nullptr : cards.front());
        OrderChecker* r = row.Get();
        if (lifted_) {
            if (r) r->KeepCursorAtGap(gap_);
            if (Pressed(input, engine::Key::Escape)) {
                keysUsed_ = true;
                PutBack();
            } else if (!RowBusy() && r) {
                if (Pressed(input, engine::Key::LeftArrow) || Pressed(input, engine::Key::RightArrow)) {
                    keysUsed_ = true;
                    gap_ = std::clamp(gap_ + (Pressed(input, engine::Key::LeftArrow) ? -1 : 1), 0, r->LastGap());
                    r->ChooseGap(gap_);
                } else if (Confirm(input) && !buttonSelected) {
                    keysUsed_ = true;
                    Place();
                }
            }
        } else {
            if (Pressed(input, engine::Key::LeftArrow)) ChooseNeighbour(-1);
            if (Pressed(input, engine::Key::RightArrow)) ChooseNeighbour(1);
            if (Pressed(input, engine::Key::I)) {
                keysUsed_ = true;
                OpenDetails();
            } else if (Confirm(input) && !buttonSelected && chosen_ && !RowBusy()) {
                keysUsed_ = true;
                liftedByTap_ = false;
                Lift(*chosen_);
            }
        }
    }
    DrawRing();
}

// The detail screen takes the keys while it is open.
bool KeyboardPlay::DetailsKeys() {
    engine::GameObject* screen = GetEngine().FindObject(names::CardInfoCanvas);
    DetailCanvas* details = screen ? screen->GetComponent<DetailCanvas>() : nullptr;
    const engine::Transform* panel = details ? details->GetTransform().GetChild(0) : nullptr;
    if (!panel || !panel->GetGameObject().ActiveInHierarchy()) return false;
    const engine::InputState& input = GetEngine().Input();
    if (Pressed(input, engine::Key::Escape))
        Click(details->detailCloseBut.Get());
    else if (Pressed(input, engine::Key::LeftArrow))
        Click(details->previousBut.Get());
    else if (Pressed(input, engine::Key::RightArrow))
        Click(details->nextBut.Get());
    return true;
}

void KeyboardPlay::ChooseNeighbour(int step) {
    keysUsed_ = true;
    const std::vector<Card*> cards = HandCards();
    if (cards.empty()) return;
    const auto at = std::find(cards.begin(), cards.end(), chosen_.Get());
    const int index = at == cards.end() ? 0 : int(at - cards.begin()) + step;
    chosen_.Reset(cards[size_t(std::clamp(index, 0, int(cards.size()) - 1))]);
}

void KeyboardPlay::OnDestroy() {
    if (OrderChecker* r = row.Get()) r->takesTaps = false;
}

float KeyboardPlay::TapSlop(const engine::Engine& engine) { return CardTable::TapSlop(engine); }

void KeyboardPlay::Tapped(Card& card) {
    const bool wasLifted = &card == lifted_.Get() || &card == carried_.Get();
    carried_.Reset();
    if (lifted_) PutBack();
    if (wasLifted || RowBusy()) {
        if (OrderChecker* r = row.Get()) r->RecalculateCardsInHandPositions();
        return;
    }
    chosen_.Reset(&card);
    liftedByTap_ = true;
    Lift(card);
}

std::optional<int> KeyboardPlay::GapUnder(engine::Vector2 screen) const {
    const OrderChecker* r = row.Get();
    const engine::Transform* container = r ? r->RowContainer() : nullptr;
    const engine::Camera* camera = engine::Camera::Main();
    if (!container || !camera || r->distanceBetweenPlacedCards <= 0) return std::nullopt;
    const engine::Vector3 world = camera->ScreenToWorldPoint({screen.x, screen.y, 10});
    // Over the row: within the height of its cards, a little more.
    bool over = false;
    for (int i = 0; i < container->ChildCount() && !over; ++i)
        if (const auto* area = container->GetChild(i)->GetGameObject().GetComponent<engine::Collider2D>()) {
            const engine::Bounds2D b = area->WorldBounds();
            const float margin = 0.15f * (b.max.y - b.min.y);
            over = world.y >= b.min.y - margin && world.y <= b.max.y + margin;
        }
    if (!over) return std::nullopt;
    const float local = container->InverseTransformPoint(world).x;
    const int p = int(std::floor(local / r->distanceBetweenPlacedCards)) + 1;
    return std::clamp(p, 0, r->LastGap());
}

void KeyboardPlay::TapsOnTheTable() {
    engine::Engine& engine = GetEngine();
    const engine::InputState& input = engine.Input();
    OrderChecker* r = row.Get();
    if (!r) return;
    const engine::Vector2 pointer = input.MousePosition();
    if (input.GetMouseButtonDown(0)) {
        // A press on a hand card is the card's own; one on a control is the control's.
        const engine::GameObject* hit = engine.Physics().RaycastPointer(pointer);
        const Card* card = hit ? hit->GetComponent<Card>() : nullptr;
        const bool handCard = card && card->cardState != Card::CardState::Placed;
        tapPress_ = lifted_ && liftedByTap_ && !handCard && !Card::IsPointerOverControl();
        tapPressAt_ = pointer;
    }
    if (!lifted_ || !liftedByTap_) {
        if (input.GetMouseButtonUp(0)) tapPress_ = false;
        return;
    }
    // The cursor follows the pointer over the row while the card is lifted.
    const std::optional<int> under = GapUnder(pointer);
    if (under && *under != gap_ && !RowBusy()) {
        gap_ = *under;
        r->ChooseGap(gap_, false);
    }
    if (!input.GetMouseButtonUp(0) || !tapPress_) return;
    tapPress_ = false;
    if (std::hypot(pointer.x - tapPressAt_.x, pointer.y - tapPressAt_.y) > TapSlop(engine)) return;
    if (!under) {
        PutBack();
        return;
    }
    if (RowBusy()) return;
    gap_ = *under;
    r->ChooseGap(gap_, false);
    Place();
}

void KeyboardPlay::Lift(Card& card) {
    OrderChecker* r = row.Get();
    const engine::Transform* container = r ? r->RowContainer() : nullptr;
    if (!container) return;
    lifted_.Reset(&card);
    // Up out of the fan, drawn over the other cards, with the sound of a card taken.
    engine::Transform* parent = card.GetTransform().Parent();
    const engine::Vector3 goal = card.GetCardGoalPosition();
    engine::Vector3 raised = goal;
    if (parent) {
        const engine::Vector3 world = parent->TransformPoint(goal);
        raised = parent->InverseTransformPoint(world + engine::Vector3{0, liftHeight, 0});
    }
    card.ShiftCardToLocalPosition(raised);
    card.ChangeCardSortingOrderTo(card.clickedCardSortOrderIndex);
    if (!liftedByTap_) card.PlayTakenSound();
    // The cursor starts at the gap nearest the middle of the screen.
    gap_ = 0;
    if (const engine::Camera* camera = engine::Camera::Main()) {
        const float middle = float(GetEngine().ScreenWidth()) / 2;
        float best = 0;
        for (int p = 0; p <= r->LastGap(); ++p) {
            const engine::Vector3 world =
                container->TransformPoint({r->distanceBetweenPlacedCards * (float(p) - 0.5f), 0, 0});
            const float off = std::abs(camera->WorldToScreenPoint(world).x - middle);
            if (p == 0 || off < best) {
                best = off;
                gap_ = p;
            }
        }
    }
    r->ChooseGap(gap_);
}

void KeyboardPlay::PutBack() {
    Card* card = lifted_.Get();
    lifted_.Reset();
    liftedByTap_ = false;
    OrderChecker* r = row.Get();
    if (r) {
        r->cursorIdForNewPotentialCard = -1000;
        if (engine::GameObject* cursor = r->cursor.Get()) cursor->SetActive(false);
    }
    if (!card) return;
    card->ChangeCardSortingOrderTo(card->initialSortOrderIndex);
    if (r) r->RecalculateCardsInHandPositions();
}

void KeyboardPlay::Place() {
    Card* card = lifted_.Get();
    OrderChecker* r = row.Get();
    lifted_.Reset();
    if (!card || !r) return;
    // As a drag's release over this gap: out of the hand, then let go at the insertion point.
    r->cursorIdForNewPotentialCard = gap_;
    card->PickUp(false);
    card->LetGo();
}

void KeyboardPlay::OpenDetails() {
    Card* card = chosen_.Get();
    if (!card) return;
    if (InfoButton* info = card->GetGameObject().GetComponentInChildren<InfoButton>())
        Click(info->GetComponent<engine::Button>());
}

void KeyboardPlay::DrawRing() {
    engine::GameObject* ring = ring_.Get();
    if (!ring) return;
    Card* card = lifted_ ? lifted_.Get() : chosen_.Get();
    const engine::Collider2D* area = card ? card->GetComponent<engine::Collider2D>() : nullptr;
    const bool show = (keysUsed_ || (lifted_ && liftedByTap_)) && area && !(row && row->IsVictory());
    if (ring->ActiveSelf() != show) ring->SetActive(show);
    if (!show) return;
    const engine::Bounds2D b = area->WorldBounds();
    const float m = ringMargin;
    const float z = card->GetTransform().Position().z;
    auto* line = ring->GetComponent<engine::LineRenderer>();
    line->SetPosition(0, {b.min.x - m, b.min.y - m, z});
    line->SetPosition(1, {b.min.x - m, b.max.y + m, z});
    line->SetPosition(2, {b.max.x + m, b.max.y + m, z});
    line->SetPosition(3, {b.max.x + m, b.min.y - m, z});
    line->SetPosition(4, {b.min.x - m, b.min.y - m, z});
}
