#pragma once
// A card label that grows with the larger-text comfort choice, also when the choice changes
// while the card is on the table: the sizes it may shrink between grow, and its box grows in
// height about its centre, so the words have the room. A label in a panel with no room to spare
// (the detail screen's) keeps its box and its smallest size: its words grow as far as they still
// fit, and a long text stays as it was.
#include "engine/math.h"
#include "engine/object.h"

#include <cstdint>

namespace engine {
class Text;
}

class ComfortText : public engine::Component {
public:
    static constexpr float kLargerBy = 1.25f;
    bool growBox = true;  // false: the box stays, and so does the smallest size

    void Awake() override;
    void Update() override;

private:
    void Apply();
    int baseMax = 0;
    int baseMin = 0;
    engine::Vector2 baseBox{0, 0};
    uint64_t shown = ~uint64_t(0);
};
