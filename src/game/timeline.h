#pragma once
// The time axis below the row: its ends are labelled with the first and last year of the game's
// range, round years between them carry a tick and a label (as many as fit without touching),
// and every card that enters the row gets a dot at its year, joined to the card's own dot by a
// line. Years before the common era read "753 př. n. l.".
#include "engine/engine.h"
#include "engine/math.h"
#include "engine/object.h"

#include <string>
#include <vector>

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
    // Authored: a tick of a round year, made at the axis' origin; its label is the first Text
    // among its children. None: the axis has only its end labels.
    engine::Template tickTemplate;
    // Authored: a small tick without a label, between the labelled ones (every fifth or half of
    // their step). None: no small ticks.
    engine::Template minorTickTemplate;
    float tickLabelGap = 0.3f;   // authored: the least room between two tick labels, in local units
    std::vector<int> tickYears;  // the years that carry a labelled tick, left to right
    std::vector<int> minorTickYears;

    // Takes the range, writes the end labels and lays the ticks out anew.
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

private:
    void LayOutTicks();

    std::vector<engine::Ref<engine::GameObject>> ticks_;
};
