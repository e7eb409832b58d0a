#include "game/timeline.h"

#include "engine/log.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/text.h"
#include "game/round/deck.h"
#include "game/round/deck_check.h"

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
    // A range of whole years reads as years; anything else (a developer's range) as its number.
    // The room beside the ends is a four-digit year's: a year before the common era takes two
    // lines there, the number over "př. n. l.".
    const auto label = [](float value) {
        if (value != std::round(value) || std::abs(value) >= 1e9f) return ShortNumber(value);
        std::string text = RoundModel::YearText(int(value));
        if (const size_t space = text.find(' '); value < 0 && space != std::string::npos) text[space] = '\n';
        return text;
    };
    if (engine::Text* text = minValueText.Get()) text->text = label(newValues.x);
    if (engine::Text* text = maxValueText.Get()) text->text = label(newValues.y);
    LayOutTicks();
}

namespace {

engine::Text* TickLabel(engine::GameObject& tick) {
    auto labels = tick.GetComponentsInChildren<engine::Text>(true);
    return labels.empty() ? nullptr : labels.front();
}

}  // namespace

void Timeline::LayOutTicks() {
    for (const engine::Ref<engine::GameObject>& tick : ticks_)
        if (engine::GameObject* object = tick.Get()) GetEngine().Destroy(*object);
    ticks_.clear();
    tickYears.clear();
    minorTickYears.clear();
    const float first = minMaxTimelineValue.x, last = minMaxTimelineValue.y;
    if (!tickTemplate || !(last > first) || first != std::round(first) || last != std::round(last)) return;
    const RoundModel::YearRange range{int(first), int(last)};
    const float length = minMaxTimelineDotPosition.y - minMaxTimelineDotPosition.x;

    // Labels are measured as the template draws them, in the axis' own units.
    engine::GameObject& probe = GetEngine().Instantiate(tickTemplate, &GetTransform());
    engine::Text* probeLabel = TickLabel(probe);
    const float axisScale = GetTransform().LossyScale().x;
    const float toLocal = probeLabel && axisScale != 0 ? probeLabel->GetTransform().LossyScale().x / axisScale : 0.0f;
    const auto width = [&](int year) {
        if (!probeLabel) return 0.0f;
        probeLabel->text = RoundModel::YearText(year);
        return probeLabel->PreferredSize().x * toLocal;
    };
    const RoundModel::AxisTickLayout layout = RoundModel::AxisTicks(range, std::abs(length), width, tickLabelGap);
    tickYears = layout.years;
    GetEngine().Destroy(probe);

    for (int year : tickYears) {
        engine::GameObject& tick = GetEngine().Instantiate(tickTemplate, &GetTransform());
        engine::Transform& t = tick.GetTransform();
        const engine::Vector3 local = t.LocalPosition();
        t.SetLocalPosition({LocalXOfValue(float(year)), local.y, local.z});
        if (engine::Text* label = TickLabel(tick)) label->text = RoundModel::YearText(year);
        tick.SetName("Tick " + RoundModel::YearText(year));
        ticks_.emplace_back(&tick);
    }
    if (!minorTickTemplate || tickYears.empty()) return;
    const int step = layout.step;
    const int minorStep = step % 5 == 0 ? step / 5 : step % 2 == 0 ? step / 2 : 0;
    if (minorStep <= 0) return;
    for (int year : RoundModel::TickYears(range, minorStep)) {
        if (year % step == 0) continue;
        engine::GameObject& tick = GetEngine().Instantiate(minorTickTemplate, &GetTransform());
        engine::Transform& t = tick.GetTransform();
        const engine::Vector3 local = t.LocalPosition();
        t.SetLocalPosition({LocalXOfValue(float(year)), local.y, local.z});
        minorTickYears.push_back(year);
        ticks_.emplace_back(&tick);
    }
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
