#pragma once
// The options menu's scene object, carried by "1 Home" and "2 Game": the opener in the top right
// corner of the picture, and the menu, user and sound panels over a dimming background. The first
// one made lasts for the run; every later copy removes itself.
namespace engine {
class Scene;
}

namespace Scenes {

// Names the tests and the harness look the menu's parts up by.
namespace options_names {
inline constexpr const char* Root = "OptionsMenu";
inline constexpr const char* Background = "OptionsBackground";
inline constexpr const char* Opener = "OptionsOpener";
inline constexpr const char* MenuPanel = "OptionsMenuPanel";
inline constexpr const char* MenuUserButton = "OptionsMenuUser";
inline constexpr const char* MenuSoundButton = "OptionsMenuSound";
inline constexpr const char* UserPanel = "OptionsUserPanel";
inline constexpr const char* UserNameField = "OptionsUserName";
inline constexpr const char* PasswordField = "OptionsPassword";
inline constexpr const char* LoginButton = "OptionsLogin";
inline constexpr const char* SignInFailed = "OptionsSignInFailed";
inline constexpr const char* SignedName = "OptionsSignedName";
inline constexpr const char* LogoutButton = "OptionsLogout";
inline constexpr const char* SoundPanel = "OptionsSoundPanel";
inline constexpr const char* MusicDown = "OptionsMusicDown";
inline constexpr const char* MusicUp = "OptionsMusicUp";
inline constexpr const char* EffectsDown = "OptionsEffectsDown";
inline constexpr const char* EffectsUp = "OptionsEffectsUp";
inline constexpr const char* Mute = "OptionsMute";
inline constexpr const char* MenuComfortButton = "OptionsMenuComfort";
inline constexpr const char* ComfortPanel = "OptionsComfortPanel";
inline constexpr const char* ReducedMotion = "OptionsReducedMotion";
inline constexpr const char* LargeText = "OptionsLargeText";
inline constexpr const char* HighContrast = "OptionsHighContrast";
}  // namespace options_names

void MakeOptionsMenu(engine::Scene& scene);

}  // namespace Scenes
