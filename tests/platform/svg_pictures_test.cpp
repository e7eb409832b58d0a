// The desktop's SVG rasteriser behind engine::PictureFiles: a teacher's drawing comes out at the
// card's picture size, in its own shape and colours, and a file that is no drawing, or one that
// reaches for other files, gives nothing it should not.
#include "engine/render/picture_file.h"
#include "platform/flavour.h"

#include <gtest/gtest.h>

#include <string>

using engine::PictureFault;
using engine::PictureFiles;
using engine::PictureFormat;

namespace {

class SvgPictures : public ::testing::Test {
protected:
    SvgPictures() { platform::InstallPictureDecoders(); }
    ~SvgPictures() override { PictureFiles::SetSvgRasteriser(nullptr); }
};

}  // namespace

TEST_F(SvgPictures, ADrawingComesOutAtTheCardsSizeInItsShapeAndColours) {
    struct Case {
        const char* what;
        std::string svg;
        int width, height;
    };
    const Case cases[] = {
        {"a size",
         "<svg xmlns='http://www.w3.org/2000/svg' width='40' height='20'><rect width='40' height='20' "
         "fill='#ff0000'/></svg>",
         512, 256},
        {"a box only",
         "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 10 20'><rect width='10' height='20' "
         "fill='#ff0000'/></svg>",
         256, 512},
    };
    for (const Case& c : cases) {
        const auto picture = PictureFiles::Decode(c.svg, PictureFormat::Svg);
        ASSERT_TRUE(picture) << c.what;
        EXPECT_EQ(picture->width, c.width) << c.what;
        EXPECT_EQ(picture->height, c.height) << c.what;
        const size_t middle = (size_t(picture->height / 2) * size_t(picture->width) + size_t(picture->width / 2)) * 4;
        EXPECT_EQ(picture->rgba[middle], 255) << c.what;      // red, not premultiplied or swapped
        EXPECT_EQ(picture->rgba[middle + 2], 0) << c.what;    // no blue
        EXPECT_EQ(picture->rgba[middle + 3], 255) << c.what;  // opaque
    }
    // A half-transparent fill keeps its colour: the alpha is taken out of the channels again.
    const auto faint = PictureFiles::Decode(
        "<svg xmlns='http://www.w3.org/2000/svg' width='4' height='4'><rect width='4' height='4' fill='#00ff00' "
        "fill-opacity='0.5'/></svg>",
        PictureFormat::Svg);
    ASSERT_TRUE(faint);
    const size_t middle = (size_t(faint->height / 2) * size_t(faint->width) + size_t(faint->width / 2)) * 4;
    EXPECT_NEAR(faint->rgba[middle + 1], 255, 2);
    EXPECT_NEAR(faint->rgba[middle + 3], 128, 2);
}

TEST_F(SvgPictures, WhatIsNoDrawingIsRefused) {
    for (const std::string& bytes :
         {std::string(), std::string("toto není obrázek"), std::string("<svg"), std::string("\x89PNG\r\n\x1A\n", 8)}) {
        PictureFault fault = PictureFault::None;
        EXPECT_FALSE(PictureFiles::Decode(bytes, PictureFormat::Svg, &fault)) << bytes;
        EXPECT_EQ(fault, PictureFault::NotAPicture) << bytes;
    }
    EXPECT_EQ(
        PictureFiles::Probe("<svg xmlns='http://www.w3.org/2000/svg' width='3' height='3'/>", PictureFormat::Svg).fault,
        PictureFault::None);
}

TEST_F(SvgPictures, ADrawingCannotPullInAnotherFile) {
    // A picture of the user's files drawn into the card would carry them out of the folder.
    const auto picture = PictureFiles::Decode(
        "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink' width='8' height='8'>"
        "<image xlink:href='file:///usr/share/pixmaps/debian-logo.png' width='8' height='8'/></svg>",
        PictureFormat::Svg);
    if (!picture) return;  // refused: nothing drawn
    for (size_t i = 3; i < picture->rgba.size(); i += 4) ASSERT_EQ(picture->rgba[i], 0) << "a pixel of another file";
}
