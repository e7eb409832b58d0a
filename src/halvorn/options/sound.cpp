#include "halvorn/options/sound.h"

#include "engine/audio.h"
#include "engine/json_guard.h"
#include "engine/log.h"
#include "engine/stores.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

#include <algorithm>
#include <charconv>
#include <optional>

namespace Halvorn::Options {

namespace {

std::optional<int> ReadSteps(std::string_view key, const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    int value = 0;
    const char* end = text->data() + text->size();
    const auto [at, error] = std::from_chars(text->data(), end, value);
    if (error == std::errc::result_out_of_range) {
        // All digits but too long for an int: as far out as it can be, on its side.
        return text->starts_with('-') ? 0 : SoundLevels::kSteps;
    }
    if (error != std::errc() || at != end) {
        engine::Debug::LogWarning("The sound setting " + std::string(key) + " holds '" + engine::Excerpt(*text) +
                                  "', not a volume; the default is used");
        return std::nullopt;
    }
    return std::clamp(value, 0, SoundLevels::kSteps);
}

std::optional<bool> ReadFlag(std::string_view key, const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    if (*text == "true") return true;
    if (*text == "false") return false;
    engine::Debug::LogWarning("The sound setting " + std::string(key) + " holds '" + engine::Excerpt(*text) +
                              "', not true or false; the default is used");
    return std::nullopt;
}

float VolumeOf(int steps) { return float(std::clamp(steps, 0, SoundLevels::kSteps)) / float(SoundLevels::kSteps); }

}  // namespace

SoundLevels SoundSettings::Load() {
    SoundLevels levels;
    try {
        engine::Preferences& store = engine::Preferences::Current();
        if (auto music = ReadSteps(keyMusic, store.Get(keyMusic))) levels.music = *music;
        if (auto effects = ReadSteps(keyEffects, store.Get(keyEffects))) levels.effects = *effects;
        if (auto muted = ReadFlag(keyMuted, store.Get(keyMuted))) levels.muted = *muted;
    } catch (const engine::StoreError& e) {
        engine::Debug::LogError(std::string("The sound settings cannot be read, the defaults apply: ") + e.what());
        return {};
    }
    return levels;
}

void SoundSettings::Save(const SoundLevels& levels) {
    try {
        engine::Preferences& store = engine::Preferences::Current();
        store.Set(keyMusic, std::to_string(std::clamp(levels.music, 0, SoundLevels::kSteps)));
        store.Set(keyEffects, std::to_string(std::clamp(levels.effects, 0, SoundLevels::kSteps)));
        store.Set(keyMuted, levels.muted ? "true" : "false");
        store.Save();
    } catch (const engine::StoreError& e) {
        engine::Debug::LogError(std::string("The sound settings cannot be kept for the next start: ") + e.what());
    }
}

void SoundSettings::Apply(const SoundLevels& levels) {
    engine::AudioGroups::SetVolume(engine::AudioGroup::Music, levels.muted ? 0.0f : VolumeOf(levels.music));
    engine::AudioGroups::SetVolume(engine::AudioGroup::Effects, levels.muted ? 0.0f : VolumeOf(levels.effects));
}

void Sound::Awake() {
    levels = SoundSettings::Load();
    Show();
}

void Sound::OnEnable() { Show(); }

void Sound::SoundButton_Handler(const std::string& label) {
    SoundLevels next = levels;
    if (label == "music-") {
        next.music = std::max(0, next.music - 1);
    } else if (label == "music+") {
        next.music = std::min(SoundLevels::kSteps, next.music + 1);
    } else if (label == "effects-") {
        next.effects = std::max(0, next.effects - 1);
    } else if (label == "effects+") {
        next.effects = std::min(SoundLevels::kSteps, next.effects + 1);
    } else if (label == "mute") {
        next.muted = !next.muted;
    } else {
        return;
    }
    // A level changed while muted would not be heard; changing a level is asking to hear it.
    if (label != "mute") next.muted = false;
    if (next == levels) return;
    levels = next;
    SoundSettings::Save(levels);
    SoundSettings::Apply(levels);
    Show();
}

void Sound::Show() {
    const engine::Color color = levels.muted ? mutedLevelColor : levelColor;
    auto fill = [&](engine::RectTransform* bar, int steps) {
        if (!bar) return;
        bar->anchorMin = {0, 0};
        bar->anchorMax = {VolumeOf(steps), 1};
        if (auto* image = bar->GetGameObject().GetComponent<engine::Image>()) image->color = color;
    };
    fill(musicLevel.Get(), levels.music);
    fill(effectsLevel.Get(), levels.effects);
    if (engine::Text* text = muteText.Get()) text->text = std::string(levels.muted ? kMuteOn : kMuteOff);
}

}  // namespace Halvorn::Options
