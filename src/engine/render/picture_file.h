#pragma once
// Pictures that are not assets: a file a teacher put beside a deck, read from its bytes. A PNG is
// decoded here; an SVG only through the rasteriser the platform installs (the desktop has one,
// the web page turns its SVGs into PNGs before they get here). Every size limit of the texture
// store holds before a pixel is unpacked, so no file can make the program run out of memory.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {

enum class PictureFormat { Png, Svg };

// Why a picture cannot be shown.
enum class PictureFault {
    None,
    NotAPicture,   // the bytes are not a picture of the kind its name says
    TooLarge,      // the file, or the picture it unpacks into, is larger than a picture may be
    NoSvgSupport,  // an SVG, and this build has no way to draw one
};

struct DecodedPicture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // rows from the top
};

struct PictureProbe {
    PictureFault fault = PictureFault::None;
    int width = 0;  // the picture's size when it can be shown
    int height = 0;
};

class PictureFiles {
public:
    // A picture file larger than this is not read at all.
    static constexpr size_t kMaxFileBytes = size_t(8) << 20;
    // An SVG is drawn so that its longer side has this many pixels: the size of a card's picture
    // with room to spare.
    static constexpr int kSvgSide = 512;

    // The platform's SVG rasteriser: the drawing at `side` pixels on its longer side, keeping its
    // shape; no value when the bytes are not an SVG it can draw. Installing none (null) leaves SVG
    // unreadable.
    using SvgRasteriser = std::function<std::optional<DecodedPicture>(std::string_view bytes, int side)>;
    static void SetSvgRasteriser(SvgRasteriser rasteriser);
    static bool CanReadSvg();

    // The kind of picture a file name says, by its ending (any case); none for another ending.
    // Bytes that begin as a PNG does are read as one whatever the name says, so that a page that
    // has turned a teacher's SVG into a PNG can keep it under its name.
    static std::optional<PictureFormat> FormatOf(std::string_view fileName);
    // Whether the bytes can be shown, and at what size, without unpacking a PNG's pixels: a PNG's
    // header is read, so one cut short after it passes here and fails in Decode.
    static PictureProbe Probe(std::string_view bytes, PictureFormat format);
    // The pixels; no value, with the fault said, when they cannot be had.
    static std::optional<DecodedPicture> Decode(std::string_view bytes, PictureFormat format,
                                                PictureFault* fault = nullptr);
};

}  // namespace engine
