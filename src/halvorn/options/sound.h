#pragma once
// The sound panel of the options menu and the player's sound settings behind it: how loud the
// music is, how loud everything else is (effects and the spoken phrases), and a mute of the
// player's own. The settings are kept in the preferences store and applied to the audio groups,
// at start-up by the application root and at once when the panel changes them. The hosting
// page's SoundMute works on the listener, beside the groups, so it silences everything while it
// is in force whatever the player chose here.
#include "engine/math.h"
#include "engine/object.h"

#include <string>
#include <string_view>

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

namespace Halvorn::Options {

struct SoundLevels {
    // A volume is a whole number of steps, so − and + buttons land on the same values every time.
    static constexpr int kSteps = 10;
    int music = kSteps;
    int effects = kSteps;
    bool muted = false;
    bool operator==(const SoundLevels&) const = default;
};

class SoundSettings {
public:
    static constexpr std::string_view keyMusic = "SoundVolumeMusic";
    static constexpr std::string_view keyEffects = "SoundVolumeEffects";
    static constexpr std::string_view keyMuted = "SoundMuted";

    // What the preferences store keeps; a missing value is the default, an unreadable one too
    // (with a warning), a number out of range is brought into it. A store that cannot be read
    // gives the defaults with an error line.
    static SoundLevels Load();
    // Writes the three values and saves the store; a store that cannot be written is told in the
    // log and the values still apply for this run.
    static void Save(const SoundLevels& levels);
    // Sets the music and effects groups' volumes of the running engine.
    static void Apply(const SoundLevels& levels);
};

// Marks the sound panel, and works its controls: each button passes its label to
// SoundButton_Handler ("music-", "music+", "effects-", "effects+", "mute"), which changes the
// setting, keeps it, applies it and shows it.
class Sound : public engine::Component {
public:
    // The filled part of each level bar (its width follows the level), and the mute button's text.
    engine::Ref<engine::RectTransform> musicLevel;
    engine::Ref<engine::RectTransform> effectsLevel;
    engine::Ref<engine::Text> muteText;
    // The colour of the filled parts' images; while muted they keep their widths, the levels that
    // come back with the sound, but turn grey, so the bars do not say that all is heard.
    engine::Color levelColor = engine::Color::White();
    engine::Color mutedLevelColor{0.5f, 0.5f, 0.5f, 1};

    static constexpr std::string_view kMuteOff = "Ztlumit zvuk";
    static constexpr std::string_view kMuteOn = "Zapnout zvuk";

    void SoundButton_Handler(const std::string& label);
    const SoundLevels& Levels() const { return levels; }

    void Awake() override;
    void OnEnable() override;

private:
    void Show();
    SoundLevels levels;
};

}  // namespace Halvorn::Options
