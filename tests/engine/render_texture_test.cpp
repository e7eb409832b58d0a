// The texture store: made, changed, loaded from PNG assets; and what happens with bad input.
#include "engine/log.h"
#include "engine/render/texture.h"
#include "engine/resources.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

using engine::Textures;

TEST(Textures, IdZeroIsOneWhitePixel) {
    const engine::TextureData* white = Textures::Get(engine::kWhiteTexture);
    ASSERT_NE(white, nullptr);
    EXPECT_EQ(white->width, 1);
    EXPECT_EQ(white->height, 1);
    EXPECT_EQ(white->rgba, (std::vector<uint8_t>{255, 255, 255, 255}));
}

TEST(Textures, UpdateReplacesPixelsAndRaisesTheVersion) {
    const engine::TextureId id = Textures::Create(2, 1, {1, 2, 3, 4, 5, 6, 7, 8});
    ASSERT_NE(id, engine::kWhiteTexture);
    const engine::TextureData* data = Textures::Get(id);
    const uint64_t before = data->version;
    Textures::Update(id, 1, 1, {9, 9, 9, 9});
    EXPECT_EQ(Textures::Get(id), data);  // the same record: holders of the pointer see the change
    EXPECT_EQ(data->width, 1);
    EXPECT_EQ(data->rgba, (std::vector<uint8_t>{9, 9, 9, 9}));
    EXPECT_GT(data->version, before);
    EXPECT_EQ(Textures::Get(engine::TextureId(Textures::Count())), nullptr);
}

TEST(Textures, BadPixelsAreRefusedWithAnError) {
    engine::CaptureSink log;
    EXPECT_EQ(Textures::Create(2, 2, {1, 2, 3}), engine::kWhiteTexture);
    EXPECT_EQ(Textures::Create(0, 5, {}), engine::kWhiteTexture);
    EXPECT_EQ(Textures::Create(-1, -1, {}), engine::kWhiteTexture);
    const engine::TextureId id = Textures::Create(1, 1, {1, 1, 1, 1});
    Textures::Update(id, 2, 2, {1});
    EXPECT_EQ(Textures::Get(id)->rgba, (std::vector<uint8_t>{1, 1, 1, 1}));
    Textures::Update(engine::kWhiteTexture, 1, 1, {0, 0, 0, 255});  // would blacken everything untextured
    EXPECT_EQ(Textures::Get(engine::kWhiteTexture)->rgba, (std::vector<uint8_t>{255, 255, 255, 255}));
    Textures::Update(engine::TextureId(Textures::Count() + 5), 1, 1, {0, 0, 0, 0});
    EXPECT_EQ(log.Entries().size(), 6u);
    for (const auto& e : log.Entries()) EXPECT_EQ(e.level, engine::LogLevel::Error);
}

TEST(Textures, LoadsAPngAssetByNameOnce) {
    const auto id = Textures::Load("art/card_back");
    ASSERT_TRUE(id.has_value());
    const engine::TextureData* data = Textures::Get(*id);
    EXPECT_EQ(data->width, 300);
    EXPECT_EQ(data->height, 420);
    EXPECT_EQ(data->rgba.size(), 300u * 420u * 4u);
    EXPECT_EQ(Textures::Load("art/card_back"), id);
    EXPECT_EQ(Textures::Load("art/card_back.png"), id);

    const auto sprite = engine::Sprite::Load("art/card_back", 150.0f);
    ASSERT_TRUE(sprite.has_value());
    EXPECT_EQ(sprite->texture, *id);
    EXPECT_EQ(sprite->pixelRect, (engine::Rect{0, 0, 300, 420}));
    EXPECT_FLOAT_EQ(sprite->WorldSize().x, 2.0f);
    EXPECT_FLOAT_EQ(sprite->WorldSize().y, 2.8f);
}

std::string OnePixelPng(uint8_t r, uint8_t g, uint8_t b) {
    std::string png;
    const uint8_t pixel[4] = {r, g, b, 255};
    stbi_write_png_to_func(
        [](void* out, void* data, int size) {
            static_cast<std::string*>(out)->append(static_cast<const char*>(data), size_t(size));
        },
        &png, 1, 1, 4, pixel, 4);
    return png;
}

// Points the asset root at a folder of its own for the test's length.
class ScratchAssets : public ::testing::Test {
protected:
    std::string savedRoot = engine::Resources::Root();
    testing_support::TempDir scratch;
    const std::filesystem::path& folder = scratch.Path();
    ScratchAssets() { engine::Resources::SetRoot(folder.string()); }
    ~ScratchAssets() override { engine::Resources::SetRoot(savedRoot); }
    void Write(const std::string& name, const std::string& bytes) {
        std::ofstream(folder / name, std::ios::binary) << bytes;
    }
};

TEST_F(ScratchAssets, MissingOrBrokenPicturesGiveNoValueAndAnErrorLine) {
    Write("broken.png", "\x89PNG\r\n\x1a\n this is not a picture");
    Write("empty.png", "");
    engine::CaptureSink log;
    for (const char* name : {"missing", "broken", "empty"}) {
        SCOPED_TRACE(name);
        log.Clear();
        EXPECT_FALSE(Textures::Load(name).has_value());
        EXPECT_FALSE(engine::Sprite::Load(name).has_value());
        ASSERT_EQ(log.Entries().size(), 2u);
        EXPECT_EQ(log.Entries()[0].level, engine::LogLevel::Error);
        EXPECT_NE(log.Entries()[0].text.find(std::string("\"") + name + ".png\""), std::string::npos)
            << log.Entries()[0].text;
    }
    // A failure is not remembered: the picture loads once it is there.
    Write("missing.png", OnePixelPng(10, 20, 30));
    const auto id = Textures::Load("missing");
    ASSERT_TRUE(id.has_value());
    EXPECT_EQ(Textures::Get(*id)->width, 1);
}

TEST_F(ScratchAssets, ThePictureOfANameIsTheFileUnderTheCurrentRoot) {
    Write("dot.png", OnePixelPng(255, 0, 0));
    const auto red = Textures::Load("dot");
    ASSERT_TRUE(red.has_value());
    const testing_support::TempDir other;
    std::ofstream(other / "dot.png", std::ios::binary) << OnePixelPng(0, 0, 255);
    engine::Resources::SetRoot(other.Path().string());
    const auto blue = Textures::Load("dot");
    ASSERT_TRUE(blue.has_value());
    EXPECT_NE(*blue, *red);
    EXPECT_EQ(Textures::Get(*blue)->rgba, (std::vector<uint8_t>{0, 0, 255, 255}));
    EXPECT_EQ(Textures::Get(*red)->rgba, (std::vector<uint8_t>{255, 0, 0, 255}));
}

TEST_F(ScratchAssets, ResetForgetsEveryTextureButTheWhiteOneAndReadsFilesAgain) {
    Write("dot.png", OnePixelPng(255, 0, 0));
    const auto before = Textures::Load("dot");
    ASSERT_TRUE(before.has_value());
    const uint64_t oldVersion = Textures::Get(*before)->version;
    Write("dot.png", OnePixelPng(0, 255, 0));
    EXPECT_EQ(Textures::Get(*Textures::Load("dot"))->rgba[0], 255) << "loaded once";

    Textures::Reset();
    EXPECT_EQ(Textures::Count(), 1u);
    EXPECT_EQ(Textures::Get(engine::kWhiteTexture)->rgba, (std::vector<uint8_t>{255, 255, 255, 255}));
    const auto after = Textures::Load("dot");
    ASSERT_TRUE(after.has_value());
    const engine::TextureData* data = Textures::Get(*after);
    ASSERT_NE(data, nullptr) << "an id from before the reset";
    EXPECT_EQ(data->rgba, (std::vector<uint8_t>{0, 255, 0, 255}));
    // The id may be the old one again; its version never is, so a renderer that uploaded the
    // old picture under that id uploads the new one.
    EXPECT_NE(data->version, oldVersion);
}

TEST(Sprites, NeedPositivePixelsPerUnit) {
    engine::CaptureSink log;
    EXPECT_FALSE(engine::Sprite::Load("art/card_back", 0.0f).has_value());
    EXPECT_EQ(log.Entries().size(), 1u);
}

}  // namespace
