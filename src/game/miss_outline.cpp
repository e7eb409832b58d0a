#include "game/miss_outline.h"

#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/ui/text.h"
#include "game/round/deck_check.h"

#include <cmath>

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
    KeepInView();
}

void MissOutline::KeepInView() {
    int side = 0;
    const engine::Camera* camera = engine::Camera::Main();
    engine::Transform& t = GetTransform();
    const float width = float(GetEngine().ScreenWidth());
    if (camera && width > 0) {
        const engine::Vector3 at = camera->WorldToScreenPoint(t.Position());
        const engine::Vector3 edge = camera->WorldToScreenPoint(t.TransformPoint({halfWidth, 0, 0}));
        const float half = std::abs(edge.x - at.x);
        const float low = width * viewMargin + half, high = width * (1 - viewMargin) - half;
        if (std::isfinite(at.x) && low < high && (at.x < low || at.x > high)) {
            side = at.x < low ? -1 : 1;
            engine::Vector3 screen = at;
            screen.x = side < 0 ? low : high;
            const engine::Vector3 world = camera->ScreenToWorldPoint(screen);
            engine::Vector3 local = t.LocalPosition();
            if (engine::Transform* parent = t.Parent()) local.x = parent->InverseTransformPoint(world).x;
            t.SetLocalPosition(local);
        }
    }
    outOfView_ = side;
    if (engine::GameObject* f = frame.Get()) f->SetActive(side == 0);
    // Turned a quarter clockwise, the arrow that points down points left; anticlockwise, right.
    if (engine::GameObject* a = arrow.Get()) {
        engine::Transform& turned = a->GetTransform();
        if (!arrowHome_) arrowHome_ = turned.LocalPosition();
        turned.SetLocalRotation(engine::Euler({0, 0, float(side) * 90.0f}));
        turned.SetLocalPosition(side == 0 ? *arrowHome_ : sideArrowAt);
    }
}

void MissOutline::Update() { Follow(); }
