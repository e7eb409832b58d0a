// The texture store: made, changed, loaded from PNG assets; and what happens with bad input.
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "engine/resources.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using engine::Textures;

TEST(Textures, IdZeroIsOneWhitePixel) {
    const engine::TextureData* white = Textures::Get(engine::kWhiteTexture);
    // ASSERT rather than EXPECT, because the lines below read through the pointer and must not run
    // when it is null.
    ASSERT_NE(white, nullptr);
    EXPECT_EQ(white->width, 1);
    EXPECT_EQ(white->height, 1);
    EXPECT_EQ(white->rgba, (std::vector<uint8_t>{255, 255, 255, 255}));
}

TEST(Textures, UpdateReplacesPixelsAndRaisesTheVersion) {
    // Two pixels in one row need 2 * 1 * 4 = 8 bytes. The white id doubles as the answer for
    // refused pixels, so an id that differs from it means the texture was made.
    const engine::TextureId id = Textures::Create(2, 1, {1, 2, 3, 4, 5, 6, 7, 8});
    ASSERT_NE(id, engine::kWhiteTexture);
    const engine::TextureData* data = Textures::Get(id);
    // The number is copied out because data points to the live record, whose version changes with
    // the Update below.
    const uint64_t before = data->version;
    Textures::Update(id, 1, 1, {9, 9, 9, 9});
    EXPECT_EQ(Textures::Get(id), data);  // the same record: holders of the pointer see the change
    EXPECT_EQ(data->width, 1);
    EXPECT_EQ(data->rgba, (std::vector<uint8_t>{9, 9, 9, 9}));
    EXPECT_GT(data->version, before);
    // Count() used as an id lies one past the last entry, so Get answers null for it instead of
    // reading beyond the store.
    EXPECT_EQ(Textures::Get(engine::TextureId(Textures::Count())), nullptr);
}

TEST(Textures, BadPixelsAreRefusedWithAnError) {
    engine::CaptureSink log;
    // A 2x2 picture needs 2 * 2 * 4 = 16 bytes and gets 3.
    EXPECT_EQ(Textures::Create(2, 2, {1, 2, 3}), engine::kWhiteTexture);
    // 0 x 5 pixels need no bytes and get none, so comparing byte counts alone would accept this
    // call. The sides themselves have to be checked as positive.
    EXPECT_EQ(Textures::Create(0, 5, {}), engine::kWhiteTexture);
    EXPECT_EQ(Textures::Create(-1, -1, {}), engine::kWhiteTexture);
    const engine::TextureId id = Textures::Create(1, 1, {1, 1, 1, 1});
    // The update asks for 16 bytes and brings 1. A refused update must leave the old pixels in
    // place, which the next line checks.
    Textures::Update(id, 2, 2, {1});
    EXPECT_EQ(Textures::Get(id)->rgba, (std::vector<uint8_t>{1, 1, 1, 1}));
    Textures::Update(engine::kWhiteTexture, 1, 1, {0, 0, 0, 255});  // would blacken everything untextured
    EXPECT_EQ(Textures::Get(engine::kWhiteTexture)->rgba, (std::vector<uint8_t>{255, 255, 255, 255}));
    // An id past the end of the store is refused with an error line and does not make a new entry.
    Textures::Update(engine::TextureId(Textures::Count() + 5), 1, 1, {0, 0, 0, 0});
    // Three refused Create calls and three refused Update calls log one line each; the valid
    // Create between them logs nothing.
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
    // A second load gives the same id, and the name with its extension counts as the same picture
    // as the name without it.
    EXPECT_EQ(Textures::Load("art/card_back"), id);
    EXPECT_EQ(Textures::Load("art/card_back.png"), id);

    // At 150 pixels per unit the sprite is 300 / 150 = 2 units wide and 420 / 150 = 2.8 units
    // high. It uses the texture already loaded above, so both ways of loading share one entry.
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
    // stb hands the encoded bytes to the callback, which appends them to the string passed as its
    // first argument. Appending keeps the result whole however many pieces arrive. The last
    // argument is the row stride in bytes: 4 for one RGBA pixel.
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
    // Members are initialised before the constructor body runs, so this keeps the root that was
    // set before the fixture changes it.
    std::string savedRoot = engine::Resources::Root();
    testing_support::TempDir scratch;
    // A reference into scratch, so it has to be declared after it.
    const std::filesystem::path& folder = scratch.Path();
    ScratchAssets() { engine::Resources::SetRoot(folder.string()); }
    // The destructor body runs before the members are destroyed, so the root is put back while the
    // scratch folder object still exists.
    ~ScratchAssets() override { engine::Resources::SetRoot(savedRoot); }
    void Write(const std::string& name, const std::string& bytes) {
        // The stream is a temporary that closes at the end of this statement, so the bytes are in
        // the file before a test loads it. Binary mode matters on Windows, where text mode would
        // alter the line feeds inside a PNG.
        std::ofstream(folder / name, std::ios::binary) << bytes;
    }
};

TEST_F(ScratchAssets, MissingOrBrokenPicturesGiveNoValueAndAnErrorLine) {
    // The bytes begin with the PNG signature and go wrong after it, so a check of the signature
    // alone would not find the fault. The empty file covers the case with no signature at all.
    Write("broken.png", "\x89PNG\r\n\x1a\n this is not a picture");
    Write("empty.png", "");
    engine::CaptureSink log;
    for (const char* name : {"missing", "broken", "empty"}) {
        SCOPED_TRACE(name);
        log.Clear();
        EXPECT_FALSE(Textures::Load(name).has_value());
        EXPECT_FALSE(engine::Sprite::Load(name).has_value());
        // One line from Textures::Load and one from Sprite::Load. The log is cleared on each pass,
        // so the count belongs to this name alone.
        ASSERT_EQ(log.Entries().size(), 2u);
        EXPECT_EQ(log.Entries()[0].level, engine::LogLevel::Error);
        // The message has to quote the file name with its extension, as in "missing.png", although
        // the caller passed the bare name.
        EXPECT_NE(log.Entries()[0].text.find(std::string("\"") + name + ".png\""), std::string::npos)
            << log.Entries()[0].text;
    }
    // A failure is not remembered: the picture loads once it is there.
    Write("missing.png", OnePixelPng(10, 20, 30));
    const auto id = Textures::Load("missing");
    ASSERT_TRUE(id.has_value());
    EXPECT_EQ(Textures::Get(*id)->width, 1);
}

// A PNG that declares `w` x `h` pixels and holds none: enough for a reader of the header.
std::string PngHeaderOnly(uint32_t w, uint32_t h) {
    std::string png = "\x89PNG\r\n\x1a\n";
    auto put32 = [&png](uint32_t v) {
        // PNG stores its numbers with the high byte first. For 8000, which is 0x1F40, the loop
        // appends 00, 00, 1F, 40; each cast keeps the low eight bits of the shifted value.
        for (int shift = 24; shift >= 0; shift -= 8) png += char(v >> shift);
    };
    // The length of the header chunk's data: 4 bytes of width, 4 of height and the 5 bytes
    // appended after them. The chunk's name and checksum are not counted.
    put32(13);
    png += "IHDR";
    put32(w);
    put32(h);
    // The explicit length is needed because the bytes include zeros, at which a plain literal
    // would be cut off.
    png += std::string("\x08\x06\x00\x00\x00", 5);  // 8-bit RGBA, not interlaced
    put32(0);                                       // the checksum, which the reader skips
    return png;
}

std::string BlankPng(int w, int h) {
    std::string png;
    // The sides are widened to size_t before they are multiplied, so the product is not worked out
    // in int.
    const std::vector<uint8_t> rgba(size_t(w) * size_t(h) * 4, 0);
    stbi_write_png_to_func(
        [](void* out, void* data, int size) {
            static_cast<std::string*>(out)->append(static_cast<const char*>(data), size_t(size));
        },
        &png, w, h, 4, rgba.data(), w * 4);
    return png;
}

// A picture whose file is small and whose pixels are not (8000x8000: 249 KB, 256 MB unpacked)
// is refused from its header, with an error line as for any unreadable picture.
TEST_F(ScratchAssets, PicturesPastTheSizeBudgetAreRefusedBeforeTheyAreDecoded) {
    struct Case {
        const char* name;
        std::string bytes;
        const char* size;
    };
    // The first two cases carry no pixel data, so they can only give the expected message if the
    // size is judged from the header. The last two are complete pictures one pixel over the side
    // limit, so nothing but that limit can refuse them.
    const Case cases[] = {
        {"huge", PngHeaderOnly(8000, 8000), "8000x8000"},
        {"many", PngHeaderOnly(2100, 4000), "2100x4000"},  // each side allowed, not the pixels
        {"wide", BlankPng(Textures::kMaxPictureSide + 1, 1), "4097x1"},
        {"tall", BlankPng(1, Textures::kMaxPictureSide + 1), "1x4097"},
    };
    engine::CaptureSink log;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Write(std::string(c.name) + ".png", c.bytes);
        log.Clear();
        EXPECT_FALSE(Textures::Load(c.name).has_value());
        EXPECT_EQ(Textures::LoadShared(c.name), nullptr);
        // Load and LoadShared each log once. Both take the same refusal, though one answers with
        // an empty optional and the other with a null pointer.
        ASSERT_EQ(log.Entries().size(), 2u);
        EXPECT_EQ(log.Entries()[0].level, engine::LogLevel::Error);
        EXPECT_NE(log.Entries()[0].text.find(std::string("\"") + c.name + ".png\": it is " + c.size + " pixels"),
                  std::string::npos)
            << log.Entries()[0].text;
    }
    // The count is compared with zero itself, not with an earlier reading, so it also relies on
    // nothing having been decoded before this test.
    EXPECT_EQ(Textures::Shared().decoded, 0u);
    // At the limit a picture loads.
    Write("edge.png", BlankPng(Textures::kMaxPictureSide, 2));
    log.Clear();
    const auto edge = Textures::Load("edge");
    ASSERT_TRUE(edge.has_value());
    EXPECT_EQ(Textures::Get(*edge)->width, Textures::kMaxPictureSide);
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(ScratchAssets, ThePictureOfANameIsTheFileUnderTheCurrentRoot) {
    Write("dot.png", OnePixelPng(255, 0, 0));
    const auto red = Textures::Load("dot");
    ASSERT_TRUE(red.has_value());
    const testing_support::TempDir other;
    std::ofstream(other / "dot.png", std::ios::binary) << OnePixelPng(0, 0, 255);
    // Both folders hold a dot.png, so only the root tells the two pictures apart. A store that
    // remembered pictures by bare name would hand back the red one here.
    engine::Resources::SetRoot(other.Path().string());
    const auto blue = Textures::Load("dot");
    ASSERT_TRUE(blue.has_value());
    EXPECT_NE(*blue, *red);
    EXPECT_EQ(Textures::Get(*blue)->rgba, (std::vector<uint8_t>{0, 0, 255, 255}));
    // Changing the root does not disturb what was loaded under the old one: the red id keeps its
    // pixels.
    EXPECT_EQ(Textures::Get(*red)->rgba, (std::vector<uint8_t>{255, 0, 0, 255}));
}

TEST_F(ScratchAssets, ResetForgetsEveryTextureButTheWhiteOneAndReadsFilesAgain) {
    Write("dot.png", OnePixelPng(255, 0, 0));
    const auto before = Textures::Load("dot");
    ASSERT_TRUE(before.has_value());
    // Saved as a number before the Reset, because the record it comes from is dropped there.
    const uint64_t oldVersion = Textures::Get(*before)->version;
    Write("dot.png", OnePixelPng(0, 255, 0));
    // The file is green by now, but the first load is remembered, so the red channel still reads
    // 255.
    EXPECT_EQ(Textures::Get(*Textures::Load("dot"))->rgba[0], 255) << "loaded once";

    Textures::Reset();
    // The one entry left is the white texture, which keeps its id and its pixels.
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
    // The asset itself loads in an earlier test, so the refusal comes from the zero, by which a
    // size in units cannot be worked out.
    EXPECT_FALSE(engine::Sprite::Load("art/card_back", 0.0f).has_value());
    EXPECT_EQ(log.Entries().size(), 1u);
}

// ---- shared pictures ------------------------------------------------------------------------

// A w x h picture whose every pixel differs from its neighbours and from another seed's.
std::vector<uint8_t> Pattern(int w, int h, uint8_t seed) {
    std::vector<uint8_t> rgba(size_t(w) * size_t(h) * 4);
    // Each fourth byte is an opaque alpha; the rest is seed * 31 + i * 7, cut to eight bits. Seed
    // 0 starts 0, 7, 14, 255 and seed 1 starts 31, 38, 45, 255. PNG keeps pixels exactly, so tests
    // can compare a loaded picture with this function's result.
    for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = uint8_t(i % 4 == 3 ? 255 : seed * 31 + i * 7);
    return rgba;
}

std::string PatternPng(int w, int h, uint8_t seed) {
    std::string png;
    const std::vector<uint8_t> rgba = Pattern(w, h, seed);
    stbi_write_png_to_func(
        [](void* out, void* data, int size) {
            static_cast<std::string*>(out)->append(static_cast<const char*>(data), size_t(size));
        },
        &png, w, h, 4, rgba.data(), w * 4);
    return png;
}

class SharedPictures : public ScratchAssets {
protected:
    // Read before any test changes the budget and put back by the destructor, as the budget
    // belongs to the whole store and would carry over into other tests.
    size_t savedBudget = Textures::IdleBudget();
    static constexpr int kSide = 4;
    // 4 * 4 * 4 = 64 bytes, so tests can state a budget as a number of whole pictures.
    static constexpr size_t kBytes = kSide * kSide * 4;  // one picture's pixels
    SharedPictures() {
        // The base class has already moved the asset root, so these files land in the scratch
        // folder. Picture i is made with seed i, which lets a test work out the pixels it expects
        // from the name.
        for (int i = 0; i < 12; ++i) Write("p" + std::to_string(i) + ".png", PatternPng(kSide, kSide, uint8_t(i)));
    }
    ~SharedPictures() override { Textures::SetIdleBudget(savedBudget); }
    static std::string Name(int i) { return "p" + std::to_string(i); }
};

TEST_F(SharedPictures, ANameGivesOneHoldWhileItLivesAndIdlePicturesComeBackWithoutDecoding) {
    // Room for four pictures, so the single one let go below stays in memory as idle.
    Textures::SetIdleBudget(4 * kBytes);
    auto first = Textures::LoadShared("p0");
    ASSERT_NE(first, nullptr);
    // Equal pointers, not just equal ids: while a hold lives, loading the name again shares that
    // same hold.
    EXPECT_EQ(Textures::LoadShared("p0.png"), first);
    EXPECT_EQ(Textures::Get(first->Id())->rgba, Pattern(kSide, kSide, 0));
    const engine::TextureId id = first->Id();
    EXPECT_EQ(Textures::Shared().held, 1u);

    // Letting go does not move the picture to idle in the counts read here until NewFrame has run.
    first.reset();
    Textures::NewFrame();
    EXPECT_EQ(Textures::Shared().held, 0u);
    EXPECT_EQ(Textures::Shared().idle, 1u);
    EXPECT_EQ(Textures::Shared().idleBytes, kBytes);
    const auto again = Textures::LoadShared("p0");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->Id(), id);
    EXPECT_EQ(Textures::Shared().decoded, 1u) << "an idle picture is not read again";
    EXPECT_EQ(Textures::Shared().idle, 0u);
}

TEST_F(SharedPictures, AHeldPictureIsNeverFreedAndALetGoOneIsOnlyFreedAsAFrameBegins) {
    // With no idle budget, a picture nobody holds is freed at the next NewFrame, so survival in
    // this test can only come from a hold.
    Textures::SetIdleBudget(0);
    std::optional<engine::Sprite> sprite = engine::Sprite::LoadShared("p1", 4.0f);
    ASSERT_TRUE(sprite.has_value());
    EXPECT_EQ(sprite->pixelRect, (engine::Rect{0, 0, kSide, kSide}));
    const engine::TextureId id = sprite->texture;
    engine::Sprite copy = *sprite;  // what an image set from the sprite keeps
    // The copy shares the hold, so dropping the original leaves the picture held.
    sprite.reset();
    for (int i = 2; i < 8; ++i) {  // others come and go, and their ids are handed out again
        ASSERT_NE(Textures::LoadShared(Name(i)), nullptr);
        Textures::NewFrame();
        // Seed 99 differs from the pictures loaded here, so if p1's id were given out by mistake,
        // the pixel check below would show it.
        Textures::Create(kSide, kSide, Pattern(kSide, kSide, 99));
    }
    ASSERT_NE(Textures::Get(id), nullptr);
    EXPECT_EQ(Textures::Get(id)->rgba, Pattern(kSide, kSide, 1)) << "the copy still draws its own picture";
    EXPECT_EQ(Textures::Shared().held, 1u);

    // Assigning an empty sprite drops the last hold on p1.
    copy = engine::Sprite();
    // Until the next frame begins, the last frame's lists may still name it: it is still there.
    ASSERT_NE(Textures::Get(id), nullptr);
    Textures::NewFrame();
    EXPECT_EQ(Textures::Get(id), nullptr);
    EXPECT_EQ(Textures::Shared().held + Textures::Shared().idle, 0u);

    // Read again, it is the picture it was.
    const auto back = Textures::LoadShared("p1");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(Textures::Get(back->Id())->rgba, Pattern(kSide, kSide, 1));
}

TEST_F(SharedPictures, TheIdlePicturesStayWithinTheBudgetOverManyLoads) {
    Textures::SetIdleBudget(3 * kBytes);
    const size_t countBefore = Textures::Count();
    for (int round = 0; round < 40; ++round) {
        // A round: a few pictures held at once, then all let go.
        std::vector<std::shared_ptr<const engine::TextureHold>> held;
        // Round 0 loads p0 to p3, round 1 p5 to p8, round 2 p10, p11, p0 and p1, so the rounds
        // come back to names used before.
        for (int k = 0; k < 4; ++k) held.push_back(Textures::LoadShared(Name((round * 5 + k) % 12)));
        for (const auto& h : held) ASSERT_NE(h, nullptr);
        held.clear();
        Textures::NewFrame();
        ASSERT_LE(Textures::Shared().idleBytes, Textures::IdleBudget()) << "round " << round;
        // Four pictures of 64 bytes are let go, but the budget of 192 bytes has room for three.
        ASSERT_LE(Textures::Shared().idle, 3u);
    }
    EXPECT_GT(Textures::Shared().freed, 0u);
    // Freed ids serve the new pictures: the store does not grow with the loads.
    EXPECT_LE(Textures::Count(), countBefore + 7);
    // The most recently let go are the ones kept.
    const size_t decoded = Textures::Shared().decoded;
    // Round 39 used (195 + k) % 12, which is p3 to p6. No NewFrame comes between these loads, so
    // nothing more is freed and just the one missing picture is decoded.
    for (int k = 0; k < 4; ++k) Textures::LoadShared(Name((39 * 5 + k) % 12));
    EXPECT_EQ(Textures::Shared().decoded, decoded + 1) << "three of the last round's four were kept";
}

TEST_F(SharedPictures, APictureAlsoLoadedToKeepIsKeptAndAResetOutlivingHoldFreesNothing) {
    Textures::SetIdleBudget(0);
    auto hold = Textures::LoadShared("p2");
    ASSERT_NE(hold, nullptr);
    const auto kept = Textures::Load("p2");
    ASSERT_TRUE(kept.has_value());
    // Load finds the picture that is already shared and gives its id, rather than making a second
    // copy.
    EXPECT_EQ(*kept, hold->Id());
    hold.reset();
    // With a budget of zero this would free p2, had Load not also marked it as one to keep.
    Textures::NewFrame();
    ASSERT_NE(Textures::Get(*kept), nullptr);
    EXPECT_EQ(Textures::LoadShared("p2")->Id(), *kept);

    auto stale = Textures::LoadShared("p3");
    Textures::Reset();
    // Made after the Reset, so the old hold has no claim on it. Dropping that hold and beginning a
    // frame must leave these pixels alone.
    const engine::TextureId fresh = Textures::Create(kSide, kSide, Pattern(kSide, kSide, 7));
    stale.reset();  // names an id of before the reset, now someone else's
    Textures::NewFrame();
    ASSERT_NE(Textures::Get(fresh), nullptr);
    EXPECT_EQ(Textures::Get(fresh)->rgba, Pattern(kSide, kSide, 7));
}

TEST_F(SharedPictures, ARendererDrawsItsOwnPictureWhileOthersAreFreedAndTheirIdsReused) {
    Textures::SetIdleBudget(0);
    engine::Engine engine;
    engine.SetScreenSize(200, 200);
    engine::GameObject& eye = engine.CreateObject("camera");
    eye.GetTransform().SetLocalPosition({0, 0, -10});
    engine::Camera& camera = eye.AddComponent<engine::Camera>();
    engine::SpriteRenderer& shown = engine.CreateObject("shown").AddComponent<engine::SpriteRenderer>();
    shown.sprite = engine::Sprite::LoadShared("p4", 4.0f);
    ASSERT_TRUE(shown.sprite.has_value());
    engine::SpriteRenderer& passing = engine.CreateObject("passing").AddComponent<engine::SpriteRenderer>();
    passing.GetTransform().SetLocalPosition({0, 0, 1});

    for (int frame = 0; frame < 12; ++frame) {
        // A picture shown for one frame, then dropped; a glyph page made after, as text would.
        passing.sprite = frame % 2 == 0 ? engine::Sprite::LoadShared(Name(5 + frame / 2)) : std::nullopt;
        if (frame % 2 == 1) Textures::Create(kSide, kSide, Pattern(kSide, kSide, 200));
        engine.Step(1.0 / 60);
        // Without this flag the loop would also pass on an empty draw list, and the pixel check
        // would never have run.
        bool found = false;
        for (const engine::DrawItem& item : engine.Render().LastFrameItems(camera)) {
            const engine::TextureData* data = Textures::Get(item.texture);
            ASSERT_NE(data, nullptr) << "frame " << frame << ": an item names a freed texture";
            if (item.texture == shown.sprite->texture) {
                found = true;
                EXPECT_EQ(data->rgba, Pattern(kSide, kSide, 4)) << "frame " << frame;
            }
        }
        EXPECT_TRUE(found) << "frame " << frame;
    }
    // Six passing pictures are shown and dropped; the check asks for at least five of them to have
    // been freed.
    EXPECT_GE(Textures::Shared().freed, 5u);
}

TEST_F(SharedPictures, AMissingPictureGivesNoHoldAndAnErrorLine) {
    engine::CaptureSink log;
    EXPECT_EQ(Textures::LoadShared("absent"), nullptr);
    EXPECT_FALSE(engine::Sprite::LoadShared("absent").has_value());
    // The file p0 exists, so this refusal is for the negative pixels per unit. The last check
    // shows that it leaves no picture held or idle.
    EXPECT_FALSE(engine::Sprite::LoadShared("p0", -1.0f).has_value());
    EXPECT_EQ(log.Entries().size(), 3u);
    for (const auto& e : log.Entries()) EXPECT_EQ(e.level, engine::LogLevel::Error);
    EXPECT_EQ(Textures::Shared().held + Textures::Shared().idle, 0u);
}

}  // namespace
