#include "game/miss_outline.h"

#include "engine/ui/text.h"
#include "game/round/deck_check.h"

void MissOutline::ShowAt(float gapX, int year) {
    gapX_ = gapX;
    if (engine::Text* label = yearText.Get()) label->text = RoundModel::YearText(year);
    GetGameObject().SetActive(true);
    Follow();
}

void MissOutline::Hide() { GetGameObject().SetActive(false); }

bool MissOutline::Shown() const { return GetGameObject().ActiveSelf(); }

void MissOutline::Follow() {
    engine::Transform* row = GetTransform().Parent();
    engine::Transform* container = row ? row->GetChild(0) : nullptr;
    if (!container || container == &GetTransform()) return;
    engine::Vector3 position = GetTransform().LocalPosition();
    position.x = container->LocalPosition().x + gapX_;
    GetTransform().SetLocalPosition(position);
}

void MissOutline::Update() { Follow(); }
