// The application root's answers to the hosting page, seen from outside: the log line that
// tells the page's configuration, and what muting does to the sound that plays.
#include "halvorn/core/pomvik.h"
#include "halvorn/tools/trace.h"

#include "engine/audio.h"
#include "engine/engine.h"
#include "engine/log.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

using Halvorn::Core::Pomvik;
using Halvorn::Tools::Trace;

namespace {

const std::string kPrefix = "\u205E\u205E\u205E ";

class PomvikMessages : public ::testing::Test {
protected:
    PomvikMessages() {
        engine::BuildScope scope(engine);
        root = &engine.CreateObject("Pomvik");
        Pomvik& p = root->AddComponent<Pomvik>();
        p.applicationConfig.emplace();
        p.applicationConfig->verbose = true;  // the lines these tests read are routine ones
    }
    ~PomvikMessages() override {
        Trace::SetVerbose(false);
        engine::AudioListener::SetVolume(1);
    }
    // The log lines that start with `what`, prefix taken off.
    std::vector<std::string> Lines(const std::string& what) const {
        std::vector<std::string> out;
        for (const auto& e : log.Entries())
            if (e.text.rfind(kPrefix + what, 0) == 0) out.push_back(e.text.substr(kPrefix.size()));
        return out;
    }

    engine::CaptureSink log;
    engine::Engine engine;
    engine::GameObject* root = nullptr;
};

TEST_F(PomvikMessages, ApplicationStartLogsThePagesConfigurationWithItsSecretsMasked) {
    struct Case {
        const char* config;
        const char* logged;
    };
    const Case cases[] = {
        {R"({"token":"tok-SECRET","sessionTicket":"tick-SECRET","lang":"cs"})",
         R"(ApplicationStart( {"token":"********","sessionTicket":"********","lang":"cs"} ))"},
        // Field order and the fields that are no secret stay as the page sent them.
        {R"({ "lang": "en", "score": 12, "token": "x" })",
         R"(ApplicationStart( {"lang":"en","score":12,"token":"********"} ))"},
        // A secret the page left out or sent as null has nothing to hide.
        {R"({"sessionTicket":null,"user":"ema"})", R"(ApplicationStart( {"sessionTicket":null,"user":"ema"} ))"},
        {"{}", "ApplicationStart( {} )"},
    };
    for (const Case& c : cases) {
        log.Clear();
        EXPECT_TRUE(root->SendMessage("ApplicationStart", c.config));
        EXPECT_EQ(Lines("ApplicationStart"), std::vector<std::string>{c.logged}) << c.config;
    }
}

TEST_F(PomvikMessages, ApplicationStartThatIsNoJsonObjectIsRefusedWithoutLoggingIt) {
    for (const char* config : {R"({"token":"tok-SECRET")", R"(["tok-SECRET"])", "tok-SECRET"}) {
        log.Clear();
        root->SendMessage("ApplicationStart", config);
        EXPECT_TRUE(Lines("ApplicationStart").empty()) << config;
        bool refused = false;
        for (const auto& e : log.Entries()) {
            EXPECT_EQ(e.text.find("SECRET"), std::string::npos) << e.text;
            refused = refused || e.level == engine::LogLevel::Error;
        }
        EXPECT_TRUE(refused) << config;
    }
}

TEST_F(PomvikMessages, SoundMuteSilencesWhatPlaysAndUnmutingBringsItBack) {
    engine::AudioSource& music = engine.CreateObject("Music").AddComponent<engine::AudioSource>();
    music.SetVolume(0.5f);
    const engine::AudioClip* clip = engine::AudioClips::Load("sfx/correct");
    ASSERT_NE(clip, nullptr);
    music.PlayOneShot(clip);
    const auto& heard = dynamic_cast<const engine::SilentAudioBackend&>(engine.Audio().Backend()).Voices();
    ASSERT_EQ(heard.size(), 1u);
    const auto volumeHeard = [&] { return heard.begin()->second.volume; };
    EXPECT_FLOAT_EQ(volumeHeard(), 0.5f);

    struct Step {
        const char* value;
        float listener;  // the listener's volume after the message
        const char* logged;
    };
    const Step steps[] = {
        {" TRUE ", 0, "SoundMute( 0 )"}, {"maybe", 0, nullptr},  // not a boolean: nothing changes
        {"False", 1, "SoundMute( 1 )"},  {"true", 0, "SoundMute( 0 )"}, {"1", 0, nullptr},
        {"false", 1, "SoundMute( 1 )"},
    };
    for (const Step& s : steps) {
        log.Clear();
        root->SendMessage("SoundMute", s.value);
        EXPECT_FLOAT_EQ(engine::AudioListener::Volume(), s.listener) << s.value;
        EXPECT_FLOAT_EQ(volumeHeard(), 0.5f * s.listener) << "the playing sound follows: " << s.value;
        EXPECT_EQ(Lines("SoundMute"), s.logged ? std::vector<std::string>{s.logged} : std::vector<std::string>{})
            << s.value;
    }
    EXPECT_TRUE(music.IsPlaying()) << "muting does not stop the sound, it only silences it";
}

}  // namespace
