#include "game/timeline.h"

#include "engine/log.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/text.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

std::string Timeline::ShortNumber(float value) {
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
#else
    return ShortNumberByTrying(value);
#endif
}

std::string Timeline::ShortNumberByTrying(float value) {
    // to_chars gives the fewest digits that read back as the same value, fixed or scientific,
    // whichever is shorter (fixed when they tie): the same choice, made by trying.
    char buffer[48];
    std::string fixed, scientific;
    for (int decimals = 0; decimals <= 9 && fixed.empty(); ++decimals) {
        std::snprintf(buffer, sizeof buffer, "%.*f", decimals, double(value));
        if (std::strtof(buffer, nullptr) == value) fixed = buffer;
    }
    for (int digits = 0; digits <= 9 && scientific.empty(); ++digits) {
        std::snprintf(buffer, sizeof buffer, "%.*e", digits, double(value));
        if (std::strtof(buffer, nullptr) == value) scientific = buffer;
    }
    if (fixed.empty() && scientific.empty()) {  // not a number
        std::snprintf(buffer, sizeof buffer, "%g", double(value));
        return buffer;
    }
    if (fixed.empty() || (!scientific.empty() && scientific.size() < fixed.size())) return scientific;
    return fixed;
}

void Timeline::ChangeMinMaxValuesOfTimeline(engine::Vector2 newValues) {
    minMaxTimelineValue = newValues;
    if (engine::Text* label = minValueText.Get()) label->text = ShortNumber(newValues.x);
    if (engine::Text* label = maxValueText.Get()) label->text = ShortNumber(newValues.y);
}

float Timeline::LocalXOfValue(float value) const {
    const float yearMin = minMaxTimelineValue.x, yearMax = minMaxTimelineValue.y;
    const float dotMin = minMaxTimelineDotPosition.x, dotMax = minMaxTimelineDotPosition.y;
    // A range without length has no place for any year; the middle is the least wrong one.
    if (yearMax == yearMin) return (dotMin + dotMax) / 2;
    return dotMin + (value - yearMin) / (yearMax - yearMin) * (dotMax - dotMin);
}

engine::GameObject* Timeline::GetDotOnTimeLineAccordingValue(float value, engine::Color color) {
    if (!dotTemplate) {
        engine::Debug::LogError("Timeline: no dot template");
        return nullptr;
    }
    if (minMaxTimelineValue.x == minMaxTimelineValue.y)
        engine::Debug::LogError("Timeline: the first and the last year of the range are the same");
    engine::GameObject& dot = GetEngine().Instantiate(dotTemplate);
    if (auto* sprite = dot.GetComponent<engine::SpriteRenderer>()) sprite->color = color;
    engine::Transform& t = dot.GetTransform();
    t.SetParent(&GetTransform(), true);
    const engine::Vector3 local = t.LocalPosition();
    t.SetLocalPosition({LocalXOfValue(value), local.y, local.z});
    return &dot;
}

engine::GameObject* Timeline::ConnectNewPlacedCardWithTimeLine(float value, engine::GameObject& cardDot) {
    auto* cardSprite = cardDot.GetComponent<engine::SpriteRenderer>();
    const engine::Color color = cardSprite ? cardSprite->color : engine::Color::White();
    engine::GameObject* dot = GetDotOnTimeLineAccordingValue(value, color);
    cardDot.SetActive(true);
    if (auto* line = cardDot.GetComponent<engine::LineRenderer>()) {
        if (line->PositionCount() < 2) line->SetPositionCount(2);
        line->SetPosition(0, cardDot.GetTransform().Position());
        if (dot) line->SetPosition(1, dot->GetTransform().Position());
    }
    return dot;
}
