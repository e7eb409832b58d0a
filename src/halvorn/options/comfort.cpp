#include "halvorn/options/comfort.h"

#include "engine/json_guard.h"
#include "engine/log.h"
#include "engine/run_state.h"
#include "engine/stores.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"

#include <optional>

namespace Halvorn::Options {

namespace {

std::optional<bool> ReadFlag(std::string_view key, const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    if (*text == "true") return true;
    if (*text == "false") return false;
    engine::Debug::LogWarning("The comfort setting " + std::string(key) + " holds '" + engine::Excerpt(*text) +
                              "', not true or false; the default is used");
    return std::nullopt;
}

ComfortChoices& InForce() {
    static ComfortChoices choices;
    return choices;
}

uint64_t& Changes() {
    static uint64_t version = 0;
    return version;
}

// A new run starts with today's behaviour until its preferences are read.
const bool kRunStateRegistered = engine::RegisterRunState("ComfortSettings", [] { ComfortSettings::SetCurrent({}); });

}  // namespace

ComfortChoices ComfortSettings::Load(bool systemReducedMotion) {
    ComfortChoices choices;
    choices.reducedMotion = systemReducedMotion;
    try {
        engine::Preferences& store = engine::Preferences::Current();
        if (auto v = ReadFlag(keyReducedMotion, store.Get(keyReducedMotion))) choices.reducedMotion = *v;
        if (auto v = ReadFlag(keyLargeText, store.Get(keyLargeText))) choices.largeText = *v;
        if (auto v = ReadFlag(keyHighContrast, store.Get(keyHighContrast))) choices.highContrast = *v;
    } catch (const engine::StoreError& e) {
        engine::Debug::LogError(std::string("The comfort settings cannot be read, the defaults apply: ") + e.what());
        ComfortChoices defaults;
        defaults.reducedMotion = systemReducedMotion;
        return defaults;
    }
    return choices;
}

void ComfortSettings::Save(const ComfortChoices& choices) {
    try {
        engine::Preferences& store = engine::Preferences::Current();
        store.Set(keyReducedMotion, choices.reducedMotion ? "true" : "false");
        store.Set(keyLargeText, choices.largeText ? "true" : "false");
        store.Set(keyHighContrast, choices.highContrast ? "true" : "false");
        store.Save();
    } catch (const engine::StoreError& e) {
        engine::Debug::LogError(std::string("The comfort settings cannot be kept for the next start: ") + e.what());
    }
}

const ComfortChoices& ComfortSettings::Current() { return InForce(); }

void ComfortSettings::SetCurrent(const ComfortChoices& choices) {
    if (InForce() == choices) return;
    InForce() = choices;
    ++Changes();
}

uint64_t ComfortSettings::Version() { return Changes(); }

ButtonLook ButtonLookFor(bool highContrast) {
    // Navy on the bright faces; for high contrast the faces are darkened to a deep shade of
    // their own colour and the word turns white.
    if (highContrast) return {engine::Color::White(), engine::Color{0.28f, 0.28f, 0.28f, 1}};
    return {engine::Color::FromHex(0x1F2A44), engine::Color::White()};
}

void ComfortButton::Update() {
    if (shown != ComfortSettings::Version()) Apply();
}

void ComfortButton::Apply() {
    engine::Image* image = face.Get();
    engine::Text* text = word.Get();
    if (!image && !text) return;
    if (!baseKept) {
        baseFace = image ? image->color : engine::Color::White();
        baseKept = true;
    }
    shown = ComfortSettings::Version();
    const ButtonLook look = ButtonLookFor(ComfortSettings::Current().highContrast);
    if (image) image->color = baseFace * look.tint;
    if (text) text->color = look.text;
}

void Comfort::OnEnable() { Show(); }

void Comfort::ComfortButton_Handler(const std::string& label) {
    ComfortChoices next = ComfortSettings::Current();
    if (label == "motion") {
        next.reducedMotion = !next.reducedMotion;
    } else if (label == "text") {
        next.largeText = !next.largeText;
    } else if (label == "contrast") {
        next.highContrast = !next.highContrast;
    } else {
        return;
    }
    ComfortSettings::Save(next);
    ComfortSettings::SetCurrent(next);
    Show();
}

void Comfort::Show() {
    const ComfortChoices& c = ComfortSettings::Current();
    if (engine::Text* t = motionText.Get()) t->text = std::string(c.reducedMotion ? kMotionOn : kMotionOff);
    if (engine::Text* t = textSizeText.Get()) t->text = std::string(c.largeText ? kTextOn : kTextOff);
    if (engine::Text* t = contrastText.Get()) t->text = std::string(c.highContrast ? kContrastOn : kContrastOff);
}

}  // namespace Halvorn::Options
