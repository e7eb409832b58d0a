#include "game/cards_in_hand_positioning.h"

#include "game/card.h"

#include <cmath>

engine::Vector2 CardsInHandPositioning::CalculateQuadraticBezierPosition(float t) const {
    const float u = 1 - t;
    return bezierControlP1 + u * u * (bezierControlP0 - bezierControlP1) + t * t * (bezierControlP2 - bezierControlP1);
}

engine::Vector2 CardsInHandPositioning::CalculateTangentForQuadraticBezier(float t) const {
    return 2 * (1 - t) * (bezierControlP1 - bezierControlP0) + 2 * t * (bezierControlP2 - bezierControlP1);
}

float CardsInHandPositioning::RecalculateParameterBasedOnCardCount(float origParam, int cardCount) const {
    if (defaultBezierCardCount <= 0) return origParam;
    const float a = (1 - float(cardCount) / float(defaultBezierCardCount)) / 2;
    return a + (1 - 2 * a) * origParam;
}

void CardsInHandPositioning::AssignCardsGoalPositionsAndRotations() {
    engine::Transform& hand = GetTransform();
    const int n = hand.ChildCount();
    if (n == 0) return;
    for (int i = 0; i < n; ++i) {
        engine::Transform* child = hand.GetChild(i);
        Card* card = child ? child->GetGameObject().GetComponent<Card>() : nullptr;
        if (!card) continue;
        const float depth = float(i - n) * 0.1f;
        const engine::Vector3 local = child->LocalPosition();
        child->SetLocalPosition({local.x, local.y, depth});

        engine::Vector2 position;
        engine::Quaternion rotation = engine::IdentityRotation();
        if (n == 1) {
            position = CalculateQuadraticBezierPosition(0.5f);
        } else {
            const float t = RecalculateParameterBasedOnCardCount(float(i) / float(n - 1), n);
            position = CalculateQuadraticBezierPosition(t);
            const engine::Vector2 tangent = CalculateTangentForQuadraticBezier(t);
            const engine::Vector3 euler = child->EulerAnglesWorld();
            // The card stands at right angles to the curve: its tilt is the direction of the
            // tangent. Adding the angle between the card's present up and the tangent, less a
            // right angle, to its present tilt would agree for a card already standing so, but
            // would double any other card's error at every layout and tilt the fan inwards.
            const float tilt = std::atan2(tangent.y, tangent.x) * 180.0f / 3.14159265358979f;
            rotation = engine::Euler({euler.x, euler.y, tangent == engine::Vector2(0, 0) ? euler.z : tilt});
        }
        const int order = n + 2 - i;
        card->ChangeCardSortingOrderTo(order);
        card->initialSortOrderIndex = order;
        card->ShiftCardToLocalPositionAndRotation({position.x, position.y, depth}, rotation);
    }
}
