#pragma once
// The time axis below the row: its ends are labelled with the first and last year of the game's
// range, and every card that enters the row gets a dot at its year, joined to the card's own dot
// by a line.
#include "engine/engine.h"
#include "engine/math.h"
#include "engine/object.h"

namespace engine {
class Text;
}  // namespace engine

class Timeline : public engine::Component {
public:
    engine::Vector2 minMaxTimelineValue{1900, 2025};  // years at the left and the right end: the dealer's
    engine::Ref<engine::Text> minValueText;           // authored
    engine::Ref<engine::Text> maxValueText;           // authored
    engine::Template dotTemplate;                     // authored: a dot with a sprite renderer
    engine::Vector2 minMaxTimelineDotPosition{0, 0};  // authored: local x of the two ends

    void ChangeMinMaxValuesOfTimeline(engine::Vector2 newValues);
    engine::GameObject* GetDotOnTimeLineAccordingValue(float value, engine::Color color);
    // `cardDot` is a card's child 1, with a sprite renderer and a line renderer.
    engine::GameObject* ConnectNewPlacedCardWithTimeLine(float value, engine::GameObject& cardDot);

    // The local x on the axis that a year maps to (linear, not clamped).
    float LocalXOfValue(float value) const;
    // A year as the axis labels write it: 1900, not 1900.0.
    static std::string ShortNumber(float value);
    // The same text without std::to_chars for floating point, which the web toolchain lacks.
    static std::string ShortNumberByTrying(float value);
};
