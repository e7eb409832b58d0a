#pragma once
// A card label that grows with the larger-text comfort choice, also when the choice changes
// while the card is on the table. The label keeps fitting its box: the sizes it may shrink
// between grow, the box does not.
#include "engine/object.h"

#include <cstdint>

namespace engine {
class Text;
}

class ComfortText : public engine::Component {
public:
    static constexpr float kLargerBy = 1.25f;

    void Awake() override;
    void Update() override;

private:
    void Apply();
    int baseMax = 0;
    int baseMin = 0;
    uint64_t shown = ~uint64_t(0);
};
