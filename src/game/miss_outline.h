#pragma once
// Where a wrong card belonged, shown while the card turns red: an outline standing in the gap of
// the row that the card's year fits, the year written above it and an arrow pointing down into
// it. Shape and words carry the lesson, so it reads the same to a child who cannot tell red from
// green. The object hangs from the row object beside the row container (child 0) and follows the
// container as it scrolls; `yearText` is its authored label.
#include "engine/object.h"

namespace engine {
class Text;
}  // namespace engine

class MissOutline : public engine::Component {
public:
    engine::Ref<engine::Text> yearText;  // authored

    // Shows the outline at `gapX`, a local x of the row container, with the year of the card.
    void ShowAt(float gapX, int year);
    void Hide();
    bool Shown() const;
    float GapX() const { return gapX_; }

    void Update() override;

private:
    void Follow();

    float gapX_ = 0;
};
