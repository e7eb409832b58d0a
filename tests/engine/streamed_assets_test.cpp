// Files that arrive while the program runs (a web page streams the deck's pictures, the music and
// the voices): loads of a file on its way say nothing and succeed once it is there.
#include "engine/audio.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/render/texture.h"
#include "engine/resources.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;
using engine::Resources;

// A stream whose files are on their way until the test delivers them.
class TestStream final : public engine::AssetStream {
public:
    bool Pending(std::string_view relativePath) override {
        asked.emplace_back(relativePath);
        return onTheWay.count(std::string(relativePath)) > 0;
    }
    std::set<std::string> onTheWay;
    std::vector<std::string> asked;
};

class StreamedAssets : public ::testing::Test {
protected:
    void SetUp() override {
        shipped = Resources::Root();
        Resources::SetRoot(scratch.Path().string());
        Resources::SetStream(&stream);
    }
    void TearDown() override {
        Resources::SetStream(nullptr);
        Resources::SetRoot(shipped);
    }
    // A file of the build's assets lands under the test's root as `as`, and the stream says so.
    void Deliver(const std::string& shippedFile, const std::string& as) {
        fs::create_directories((scratch.Path() / as).parent_path());
        fs::copy_file(fs::path(shipped) / shippedFile, scratch.Path() / as);
        Arrive(as);
    }
    void Arrive(const std::string& as) {
        stream.onTheWay.erase(as);
        Resources::Arrived(as);
    }

    std::string shipped;
    testing_support::TempDir scratch;
    TestStream stream;
    engine::CaptureSink logLines;
};

TEST_F(StreamedAssets, ArrivalsAreCountedAndHeardByEveryListenerInOrder) {
    std::vector<std::string> heard;
    const int first =
        Resources::AddArrivalListener([&](std::string_view p) { heard.push_back("1:" + std::string(p)); });
    const int second =
        Resources::AddArrivalListener([&](std::string_view p) { heard.push_back("2:" + std::string(p)); });
    const uint64_t before = Resources::Arrivals();
    Resources::Arrived("music/a.ogg");
    Resources::RemoveArrivalListener(first);
    Resources::Arrived("voice/b.ogg");
    Resources::RemoveArrivalListener(second);
    Resources::Arrived("voice/c.ogg");
    EXPECT_EQ(Resources::Arrivals(), before + 3);
    EXPECT_EQ(heard, (std::vector<std::string>{"1:music/a.ogg", "2:music/a.ogg", "2:voice/b.ogg"}));

    stream.onTheWay = {"art/x.png"};
    EXPECT_TRUE(Resources::IsPending("art/x.png"));
    EXPECT_FALSE(Resources::IsPending("art/y.png"));
    Resources::SetStream(nullptr);
    EXPECT_FALSE(Resources::IsPending("art/x.png")) << "without a stream nothing is on its way";
}

TEST_F(StreamedAssets, APictureOnItsWayLoadsSilentlyOnceItHasArrived) {
    stream.onTheWay = {"art/cards/card_001.png"};
    struct Case {
        const char* asset;
        bool pending;
    };
    for (const Case& c : {Case{"art/cards/card_001", true}, Case{"art/cards/card_002", false}}) {
        logLines.Clear();
        EXPECT_EQ(engine::Textures::LoadShared(c.asset), nullptr) << c.asset;
        EXPECT_EQ(engine::Textures::Pending(c.asset), c.pending) << c.asset;
        // Only a file missing for good is worth an error line.
        EXPECT_EQ(logLines.ContainsPart("Cannot load the picture"), !c.pending) << c.asset;
    }
    EXPECT_EQ(stream.asked.front(), "art/cards/card_001.png") << "the load asked for the file first";

    logLines.Clear();
    Deliver("art/dot.png", "art/cards/card_001.png");
    const auto hold = engine::Textures::LoadShared("art/cards/card_001");
    ASSERT_NE(hold, nullptr);
    EXPECT_NE(engine::Textures::Get(hold->Id()), nullptr);
    EXPECT_FALSE(engine::Textures::Pending("art/cards/card_001"));
    EXPECT_TRUE(logLines.Entries().empty());
}

TEST_F(StreamedAssets, LoopedMusicOnItsWayWaitsForItsFileAndOtherSoundsAreSkipped) {
    stream.onTheWay = {"music/music_loop.ogg", "voice/success_00.ogg", "voice/fail_00.ogg"};
    const engine::AudioClip* music = engine::AudioClips::Load("music/music_loop");
    const engine::AudioClip* voice = engine::AudioClips::Load("voice/success_00");
    ASSERT_NE(music, nullptr);
    ASSERT_NE(voice, nullptr);
    EXPECT_TRUE(music->arriving);
    EXPECT_EQ(music->length, 0.0f);
    EXPECT_TRUE(logLines.Entries().empty()) << logLines.Entries().front().text;

    engine::Engine engine;
    engine::GameObject& speaker = engine.CreateObject("Speaker");
    auto& looped = speaker.AddComponent<engine::AudioSource>();
    looped.clip = music;
    looped.loop = true;
    auto& once = speaker.AddComponent<engine::AudioSource>();
    once.clip = voice;
    engine.Step(0);
    looped.Play();
    once.Play();
    for (int i = 0; i < 3; ++i) engine.Step(1.0 / 60);
    EXPECT_TRUE(looped.IsPlaying()) << "the music waits for its file";
    EXPECT_FALSE(once.IsPlaying()) << "a voice that is not there is skipped";

    Deliver("music/music_loop.ogg", "music/music_loop.ogg");
    EXPECT_FALSE(music->arriving);
    EXPECT_NEAR(music->length, 32.0f, 1e-3) << "filled in from the file that arrived";
    engine.Step(1.0 / 60);
    EXPECT_TRUE(looped.IsPlaying());
    EXPECT_GT(looped.PlaybackTime(), 0.0f);

    // A file that arrives broken is an error, once, and its clip stays silent.
    fs::create_directories(scratch.Path() / "voice");
    std::ofstream(scratch.Path() / "voice/fail_00.ogg") << "not a sound";
    const engine::AudioClip* broken = engine::AudioClips::Load("voice/fail_00");
    ASSERT_NE(broken, nullptr);
    Arrive("voice/fail_00.ogg");
    EXPECT_FALSE(broken->arriving);
    EXPECT_EQ(broken->length, 0.0f);
    size_t errors = 0;
    for (const engine::LogEntry& line : logLines.Entries())
        errors += line.level == engine::LogLevel::Error &&
                  line.text.find("voice/fail_00 cannot be loaded") != std::string::npos;
    EXPECT_EQ(errors, 1u);
}

}  // namespace
