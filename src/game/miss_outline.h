#pragma once
// Where a wrong card belonged, shown while the card turns red: an outline standing in the gap of
// the row that the card's year fits, the year written above it and an arrow pointing down into
// it. Shape and words carry the lesson, so it reads the same to a child who cannot tell red from
// green. The object hangs from the row object beside the row container (child 0) and follows the
// container as it scrolls; `yearText` is its authored label.
//
// A gap scrolled out of view (a year far from the cards on screen) would leave the lesson unseen:
// the outline then waits at that edge of the view as a sign, its frame off and its arrow
// pointing out towards where the gap is.
#include "engine/object.h"

#include <optional>

namespace engine {
class Text;
}  // namespace engine

class MissOutline : public engine::Component {
public:
    engine::Ref<engine::Text> yearText;     // authored
    engine::Ref<engine::GameObject> frame;  // authored: the slot's frame, shown in view only
    engine::Ref<engine::GameObject> arrow;  // authored: points down (-y) unturned
    float halfWidth = 0.8f;                 // authored: of the slot, in the object's units
    float viewMargin = 0.04f;               // of the view's width kept clear at its edges
    // Where the arrow stands while it points sideways: in the slot under the year, clear of the
    // buttons in the view's top corners.
    engine::Vector3 sideArrowAt{0, -0.5f, 0};

    // Shows the outline at `gapX`, a local x of the row container, with the year of the card.
    void ShowAt(float gapX, int year);
    void Hide();
    bool Shown() const;
    float GapX() const { return gapX_; }
    // -1 or +1 while the gap is out of view to the left or right and the outline waits at that
    // edge; 0 while it stands in the gap.
    int OutOfView() const { return outOfView_; }

    void Update() override;

private:
    void Follow();

    void KeepInView();

    float gapX_ = 0;
    int outOfView_ = 0;
    std::optional<engine::Vector3> arrowHome_;  // the arrow's own place, over the slot
};
