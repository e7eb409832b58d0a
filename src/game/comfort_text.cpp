#include "game/comfort_text.h"

#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "halvorn/options/comfort.h"

#include <cmath>

void ComfortText::Awake() { Apply(); }

void ComfortText::Update() {
    if (shown != Halvorn::Options::ComfortSettings::Version()) Apply();
}

void ComfortText::Apply() {
    auto* text = GetComponent<engine::Text>();
    if (!text) return;
    auto* box = GetComponent<engine::RectTransform>();
    if (shown == ~uint64_t(0)) {
        baseMax = text->maxFontSize;
        baseMin = text->minFontSize;
        if (box) baseBox = box->sizeDelta;
    }
    shown = Halvorn::Options::ComfortSettings::Version();
    const float by = Halvorn::Options::ComfortSettings::Current().largeText ? kLargerBy : 1.0f;
    text->maxFontSize = int(std::lround(float(baseMax) * by));
    text->minFontSize = growBox ? int(std::lround(float(baseMin) * by)) : baseMin;
    text->fontSize = text->maxFontSize;
    // The words fill their box already at today's sizes; the box grows in height (its centre
    // stays), so that the larger sizes fit.
    if (box && growBox) box->sizeDelta = {baseBox.x, baseBox.y * by};
}
