#pragma once
// The comfort panel of the options menu and the player's comfort choices behind it: calmer
// motion, larger card text, and high-contrast buttons. The choices are kept in the preferences
// store beside the sound levels; the parts of the game they change read Current(), and a change
// from the panel raises Version() so that whatever is already on screen can follow it.
#include "engine/math.h"
#include "engine/object.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace Halvorn::Options {

struct ComfortChoices {
    bool reducedMotion = false;
    bool largeText = false;
    bool highContrast = false;
    bool operator==(const ComfortChoices&) const = default;
};

class ComfortSettings {
public:
    static constexpr std::string_view keyReducedMotion = "ComfortReducedMotion";
    static constexpr std::string_view keyLargeText = "ComfortLargeText";
    static constexpr std::string_view keyHighContrast = "ComfortHighContrast";

    // What the preferences store keeps. A missing value is the default; an unreadable one too,
    // with a warning. `systemReducedMotion` is what the platform asks for (the browser's
    // prefers-reduced-motion): it gives the reduced-motion default while the player has not
    // chosen either way. A store that cannot be read gives the defaults with an error line.
    static ComfortChoices Load(bool systemReducedMotion = false);
    // Writes the three values and saves the store; a store that cannot be written is told in the
    // log and the choices still apply for this run.
    static void Save(const ComfortChoices& choices);

    // The choices in force for the run; set at start-up and by the panel.
    static const ComfortChoices& Current();
    static void SetCurrent(const ComfortChoices& choices);
    // Rises on every SetCurrent that changes something.
    static uint64_t Version();
};

// The colour a button's word is drawn in, and the tint over its picture's own colour, for the
// setting.
struct ButtonLook {
    engine::Color text;
    engine::Color tint;
};
ButtonLook ButtonLookFor(bool highContrast);

// On a button that carries a word: keeps its picture's tint and its word's colour as the
// high-contrast choice asks, also when the choice changes while the button is on screen.
class ComfortButton : public engine::Component {
public:
    engine::Ref<engine::Image> face;
    engine::Ref<engine::Text> word;

    void Update() override;
    // Draws the button as the choice in force asks; Update calls it again after every change.
    // The picture's own colour, the first time, is what the tint works on.
    void Apply();

private:
    uint64_t shown = ~uint64_t(0);
    engine::Color baseFace = engine::Color::White();
    bool baseKept = false;
};

// Marks the comfort panel and works its controls: each button passes its label to
// ComfortButton_Handler ("motion", "text", "contrast"), which flips the choice, keeps it, makes
// it current and shows it.
class Comfort : public engine::Component {
public:
    engine::Ref<engine::Text> motionText;
    engine::Ref<engine::Text> textSizeText;
    engine::Ref<engine::Text> contrastText;

    static constexpr std::string_view kMotionOff = "Klidný pohyb: ne";
    static constexpr std::string_view kMotionOn = "Klidný pohyb: ano";
    static constexpr std::string_view kTextOff = "Větší písmo: ne";
    static constexpr std::string_view kTextOn = "Větší písmo: ano";
    static constexpr std::string_view kContrastOff = "Výrazná tlačítka: ne";
    static constexpr std::string_view kContrastOn = "Výrazná tlačítka: ano";

    void ComfortButton_Handler(const std::string& label);

    void OnEnable() override;

private:
    void Show();
};

}  // namespace Halvorn::Options
