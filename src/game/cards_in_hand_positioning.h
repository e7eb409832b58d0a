#pragma once
// The hand's fan: its children are the cards in the player's hand, laid out along a quadratic
// Bézier curve in the hand's local plane. Fewer cards than the design count use a centred
// stretch of the curve, so a small hand stays compact.
#include "engine/math.h"
#include "engine/object.h"

class CardsInHandPositioning : public engine::Component {
public:
    int defaultBezierCardCount = 5;         // authored: the number of cards that spans the whole curve
    engine::Vector2 bezierControlP0{0, 0};  // authored: left end, hand's local space
    engine::Vector2 bezierControlP1{0, 0};  // authored: control point
    engine::Vector2 bezierControlP2{0, 0};  // authored: right end

    void AssignCardsGoalPositionsAndRotations();

    // The curve's point and direction at t, for whoever needs to know the fan's shape.
    engine::Vector2 CalculateQuadraticBezierPosition(float t) const;
    engine::Vector2 CalculateTangentForQuadraticBezier(float t) const;

private:
    float RecalculateParameterBasedOnCardCount(float origParam, int cardCount) const;
};
