// Files that arrive while the program runs (a web page streams the deck's pictures, the music and
// the voices): loads of a file on its way say nothing and succeed once it is there.
#include "engine/audio.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/render/texture.h"
#include "engine/resources.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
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

// The scenes load their pictures once, as they are built; a page may build one before its picture
// has come. The image must draw nothing until then and the picture itself afterwards, in its own
// shape, with nobody asking again.
TEST_F(StreamedAssets, APictureAskedForWhileOnItsWayIsDrawnOnceItArrives) {
    stream.onTheWay = {"art/title.png", "art/broken.png"};
    std::optional<engine::Sprite> sprite = engine::Sprite::Load("art/title");
    ASSERT_TRUE(sprite.has_value()) << "a picture on its way still gives a sprite to hold";
    EXPECT_TRUE(logLines.Entries().empty());
    EXPECT_EQ(engine::Textures::Load("art/title"), sprite->texture) << "asked twice, one texture";
    const std::optional<engine::Sprite> broken = engine::Sprite::Load("art/broken");
    ASSERT_TRUE(broken.has_value());

    engine::Engine engine;
    engine.SetScreenSize(800, 600);
    engine::GameObject& root = engine.CreateObject("Canvas");
    auto& canvas = root.AddComponent<engine::Canvas>();
    root.AddComponent<engine::RectTransform>();
    engine::GameObject& object = engine.CreateObject("Title", &root.GetTransform());
    object.AddComponent<engine::RectTransform>().SetFixed({0.5f, 0.5f}, {400, 400});
    auto& image = object.AddComponent<engine::Image>();
    image.sprite = sprite;
    image.preserveAspect = true;
    auto draw = [&] {
        engine.Ui().Layout();
        engine::DrawList list;
        canvas.CollectDraw(list, nullptr);
        EXPECT_EQ(list.Items().size(), 1u);
        return list.Items().empty() ? engine::DrawItem{} : list.Items().front();
    };
    auto visiblePixels = [](engine::TextureId id) {
        const engine::TextureData* data = engine::Textures::Get(id);
        size_t visible = 0;
        for (size_t i = 3; data && i < data->rgba.size(); i += 4) visible += data->rgba[i] > 0;
        return visible;
    };

    const engine::DrawItem before = draw();
    EXPECT_EQ(visiblePixels(before.texture), 0u) << "nothing shows before the picture has come";

    Deliver("art/title.png", "art/title.png");
    const engine::DrawItem after = draw();
    EXPECT_EQ(after.texture, before.texture) << "filled in place";
    EXPECT_GT(visiblePixels(after.texture), 0u);
    const engine::TextureData* data = engine::Textures::Get(after.texture);
    ASSERT_NE(data, nullptr);
    EXPECT_GT(data->width, 1);
    EXPECT_EQ(sprite->WorldSize().x * 100.0f, float(data->width)) << "the sprite takes the picture's size";
    float minU = 1, maxU = 0, minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (const engine::DrawVertex& v : after.vertices) {
        minU = std::min(minU, v.uv.x);
        maxU = std::max(maxU, v.uv.x);
        minX = std::min(minX, v.position.x);
        maxX = std::max(maxX, v.position.x);
        minY = std::min(minY, v.position.y);
        maxY = std::max(maxY, v.position.y);
    }
    EXPECT_EQ(minU, 0.0f);
    EXPECT_EQ(maxU, 1.0f) << "the whole picture, not its first pixel";
    EXPECT_NEAR((maxX - minX) / (maxY - minY), float(data->width) / float(data->height), 0.01f)
        << "kept in its own shape";
    EXPECT_TRUE(logLines.Entries().empty());

    // One that arrives broken says so once and keeps drawing nothing.
    std::ofstream(scratch.Path() / "art/broken.png") << "not a picture";
    Arrive("art/broken.png");
    Resources::Arrived("art/broken.png");
    EXPECT_EQ(visiblePixels(broken->texture), 0u);
    EXPECT_EQ(std::count_if(
                  logLines.Entries().begin(), logLines.Entries().end(),
                  [](const engine::LogEntry& line) { return line.text.find("art/broken.png") != std::string::npos; }),
              1);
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
