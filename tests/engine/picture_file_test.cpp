// Picture files outside the asset root (a teacher's, beside a deck): read from their bytes with
// the store's size limits holding before anything is unpacked, shared like the deck's own art.
#include "engine/render/picture_file.h"
#include "engine/log.h"
#include "engine/render/texture.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

using engine::PictureFault;
using engine::PictureFiles;
using engine::PictureFormat;

namespace {

std::string Png(int width, int height) {
    std::string png;
    std::vector<uint8_t> pixels(size_t(width) * size_t(height) * 4, 0);
    for (size_t i = 0; i < pixels.size(); i += 4) pixels[i] = 250, pixels[i + 3] = 255;
    stbi_write_png_to_func(
        [](void* out, void* data, int size) {
            static_cast<std::string*>(out)->append(static_cast<const char*>(data), size_t(size));
        },
        &png, width, height, 4, pixels.data(), width * 4);
    return png;
}

// A PNG whose header says it is `width` x `height`, with the pixels of a 1x1 one.
std::string PngClaiming(uint32_t width, uint32_t height) {
    std::string png = Png(1, 1);
    for (int i = 0; i < 4; ++i) {
        png[size_t(16 + i)] = char((width >> (24 - 8 * i)) & 0xFF);
        png[size_t(20 + i)] = char((height >> (24 - 8 * i)) & 0xFF);
    }
    return png;
}

}  // namespace

TEST(PictureFiles, APngIsReadFromItsBytesWithinTheStoresLimits) {
    struct Case {
        const char* what;
        std::string bytes;
        PictureFault fault;
        bool headerReads = false;  // the probe reads only the header, and finds it good
    };
    const Case cases[] = {
        {"a small PNG", Png(3, 2), PictureFault::None},
        {"text named .png", "toto není obrázek", PictureFault::NotAPicture},
        {"nothing", "", PictureFault::NotAPicture},
        {"a cut PNG", Png(8, 8).substr(0, 40), PictureFault::NotAPicture, true},
        {"a side too long", PngClaiming(5000, 10), PictureFault::TooLarge},
        {"too many pixels", PngClaiming(4096, 4096), PictureFault::TooLarge},
        {"a file too large", std::string(PictureFiles::kMaxFileBytes + 1, 'x'), PictureFault::TooLarge},
    };
    for (const Case& c : cases) {
        PictureFault fault = PictureFault::None;
        const auto picture = PictureFiles::Decode(c.bytes, PictureFormat::Png, &fault);
        EXPECT_EQ(fault, c.fault) << c.what;
        EXPECT_EQ(PictureFiles::Probe(c.bytes, PictureFormat::Png).fault, c.headerReads ? PictureFault::None : c.fault)
            << c.what;
        EXPECT_EQ(picture.has_value(), c.fault == PictureFault::None) << c.what;
    }
    const auto picture = PictureFiles::Decode(Png(3, 2), PictureFormat::Png);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width, 3);
    EXPECT_EQ(picture->height, 2);
    ASSERT_EQ(picture->rgba.size(), 24u);
    EXPECT_EQ(picture->rgba[0], 250);
}

TEST(PictureFiles, AnSvgIsDrawnOnlyWhereThePlatformCanAndWhatItGivesIsChecked) {
    const std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"4\" height=\"2\"/>";
    PictureFiles::SetSvgRasteriser(nullptr);
    EXPECT_FALSE(PictureFiles::CanReadSvg());
    EXPECT_EQ(PictureFiles::Probe(svg, PictureFormat::Svg).fault, PictureFault::NoSvgSupport);
    // An SVG the page has already drawn into a PNG, under its own name.
    const auto converted = PictureFiles::Decode(Png(5, 3), PictureFormat::Svg);
    ASSERT_TRUE(converted);
    EXPECT_EQ(converted->width, 5);

    int side = 0;
    PictureFiles::SetSvgRasteriser([&](std::string_view bytes, int wanted) -> std::optional<engine::DecodedPicture> {
        side = wanted;
        if (bytes.find("<svg") == std::string_view::npos) return std::nullopt;
        if (bytes.find("huge") != std::string_view::npos) return engine::DecodedPicture{9000, 1, {}};
        if (bytes.find("short") != std::string_view::npos) return engine::DecodedPicture{2, 2, {1, 2, 3}};
        return engine::DecodedPicture{wanted, wanted / 2,
                                      std::vector<uint8_t>(size_t(wanted) * size_t(wanted / 2) * 4, 7)};
    });
    const auto drawn = PictureFiles::Decode(svg, PictureFormat::Svg);
    ASSERT_TRUE(drawn);
    EXPECT_EQ(side, PictureFiles::kSvgSide);
    EXPECT_EQ(drawn->width, PictureFiles::kSvgSide);
    PictureFault fault = PictureFault::None;
    EXPECT_FALSE(PictureFiles::Decode("not a drawing", PictureFormat::Svg, &fault));
    EXPECT_EQ(fault, PictureFault::NotAPicture);
    EXPECT_FALSE(PictureFiles::Decode("<svg huge", PictureFormat::Svg, &fault));
    EXPECT_EQ(fault, PictureFault::TooLarge);
    EXPECT_FALSE(PictureFiles::Decode("<svg short", PictureFormat::Svg, &fault));
    EXPECT_EQ(fault, PictureFault::NotAPicture);
    PictureFiles::SetSvgRasteriser(nullptr);
}

TEST(PictureFiles, TheKindIsTheNamesEnding) {
    EXPECT_EQ(PictureFiles::FormatOf("most.png"), PictureFormat::Png);
    EXPECT_EQ(PictureFiles::FormatOf("MOST.PNG"), PictureFormat::Png);
    EXPECT_EQ(PictureFiles::FormatOf("hrad.Svg"), PictureFormat::Svg);
    EXPECT_FALSE(PictureFiles::FormatOf("hrad.jpg"));
    EXPECT_FALSE(PictureFiles::FormatOf("png"));
}

TEST(PictureFiles, AFileByItsPathIsSharedAndOneThatCannotBeReadSaysSo) {
    testing_support::TempDir folder;
    const std::string good = (folder.Path() / "most.png").string();
    std::ofstream(good, std::ios::binary) << Png(4, 4);
    std::ofstream(folder.Path() / "rozbity.png", std::ios::binary) << "text";
    engine::CaptureSink log;

    const auto first = engine::Sprite::LoadFile(good);
    const auto second = engine::Sprite::LoadFile(good);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->texture, second->texture);
    EXPECT_EQ(first->hold, second->hold);
    EXPECT_EQ(first->PixelRect().width, 4);
    EXPECT_TRUE(log.Entries().empty());

    for (const std::string name : {"rozbity.png", "chybi.png", "most.gif"}) {
        EXPECT_FALSE(engine::Sprite::LoadFile((folder.Path() / name).string())) << name;
        ASSERT_FALSE(log.Entries().empty()) << name;
        EXPECT_EQ(log.Entries().back().level, engine::LogLevel::Error);
        EXPECT_NE(log.Entries().back().text.find(name), std::string::npos) << log.Entries().back().text;
    }
}
