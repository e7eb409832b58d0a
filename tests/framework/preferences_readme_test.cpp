// The README tells a player's parent or teacher what the program keeps in its preferences file;
// it must say what the program really writes there.
#include "halvorn/options/sound.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

// The README's bullet on the preferences file, up to the next bullet.
std::string PreferencesBullet() {
    std::ifstream file(std::string(DEJINY_SOURCE_DIR) + "/README.md");
    std::stringstream text;
    text << file.rdbuf();
    const std::string readme = text.str();
    const size_t start = readme.find("- `preferences.json`");
    if (start == std::string::npos) return {};
    const size_t end = readme.find("\n- ", start + 1);
    return readme.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

TEST(PreferencesInTheReadme, NameTheKeysTheSoundSettingsAreKeptUnderAndNoUserName) {
    using Halvorn::Options::SoundSettings;
    const std::string bullet = PreferencesBullet();
    ASSERT_FALSE(bullet.empty()) << "README.md has no bullet on preferences.json";
    for (const std::string_view key : {SoundSettings::keyMusic, SoundSettings::keyEffects, SoundSettings::keyMuted})
        EXPECT_NE(bullet.find("`" + std::string(key) + "`"), std::string::npos) << key;
    // Nothing the program runs writes the signed-in user's name to the preferences.
    EXPECT_EQ(bullet.find("`user`"), std::string::npos) << bullet;
}

}  // namespace
