#include "engine/render/picture_file.h"

#include "engine/render/texture.h"

#include <stb/stb_image.h>

#include <cctype>
#include <limits>
#include <string>
#include <utility>

namespace engine {
namespace {

PictureFiles::SvgRasteriser& Rasteriser() {
    static PictureFiles::SvgRasteriser rasteriser;
    return rasteriser;
}

constexpr std::string_view kPngSignature = "\x89PNG\r\n\x1A\n";

bool FitsTheStore(int width, int height) {
    return width > 0 && height > 0 && width <= Textures::kMaxPictureSide && height <= Textures::kMaxPictureSide &&
           size_t(width) * size_t(height) <= Textures::kMaxPicturePixels;
}

std::optional<DecodedPicture> Fail(PictureFault* fault, PictureFault why) {
    if (fault) *fault = why;
    return std::nullopt;
}

std::optional<DecodedPicture> DrawSvg(std::string_view bytes, int side, PictureFault* fault) {
    if (!Rasteriser()) return Fail(fault, PictureFault::NoSvgSupport);
    std::optional<DecodedPicture> drawn = Rasteriser()(bytes, side);
    if (!drawn) return Fail(fault, PictureFault::NotAPicture);
    // The rasteriser is the platform's: what it hands back is checked like a file's picture.
    if (!FitsTheStore(drawn->width, drawn->height)) return Fail(fault, PictureFault::TooLarge);
    if (drawn->rgba.size() != size_t(drawn->width) * size_t(drawn->height) * 4)
        return Fail(fault, PictureFault::NotAPicture);
    if (fault) *fault = PictureFault::None;
    return drawn;
}

}  // namespace

void PictureFiles::SetSvgRasteriser(SvgRasteriser rasteriser) { Rasteriser() = std::move(rasteriser); }

bool PictureFiles::CanReadSvg() { return bool(Rasteriser()); }

std::optional<PictureFormat> PictureFiles::FormatOf(std::string_view fileName) {
    if (fileName.size() < 4) return std::nullopt;
    std::string ending(fileName.substr(fileName.size() - 4));
    for (char& c : ending) c = char(std::tolower(static_cast<unsigned char>(c)));
    if (ending == ".png") return PictureFormat::Png;
    if (ending == ".svg") return PictureFormat::Svg;
    return std::nullopt;
}

PictureProbe PictureFiles::Probe(std::string_view bytes, PictureFormat format) {
    if (bytes.substr(0, kPngSignature.size()) == kPngSignature) format = PictureFormat::Png;
    PictureProbe probe;
    if (bytes.size() > kMaxFileBytes) {
        probe.fault = PictureFault::TooLarge;
        return probe;
    }
    if (format == PictureFormat::Svg) {
        // An SVG tells its size only once it is parsed: drawing it small says whether it can be.
        PictureFault fault = PictureFault::None;
        std::optional<DecodedPicture> drawn = DrawSvg(bytes, 32, &fault);
        probe.fault = fault;
        if (drawn) probe.width = drawn->width, probe.height = drawn->height;
        return probe;
    }
    int channels = 0;
    if (bytes.substr(0, kPngSignature.size()) != kPngSignature ||
        !stbi_info_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()), int(bytes.size()), &probe.width,
                               &probe.height, &channels)) {
        probe.fault = PictureFault::NotAPicture;
    } else if (!FitsTheStore(probe.width, probe.height)) {
        probe.fault = PictureFault::TooLarge;
    }
    return probe;
}

std::optional<DecodedPicture> PictureFiles::Decode(std::string_view bytes, PictureFormat format, PictureFault* fault) {
    if (bytes.size() > kMaxFileBytes) return Fail(fault, PictureFault::TooLarge);
    if (bytes.substr(0, kPngSignature.size()) == kPngSignature) format = PictureFormat::Png;
    if (format == PictureFormat::Svg) return DrawSvg(bytes, kSvgSide, fault);
    const PictureProbe probe = Probe(bytes, format);
    if (probe.fault != PictureFault::None) return Fail(fault, probe.fault);
    DecodedPicture out;
    int channels = 0;
    stbi_uc* pixels = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()), int(bytes.size()),
                                            &out.width, &out.height, &channels, 4);
    if (!pixels) return Fail(fault, PictureFault::NotAPicture);
    if (!FitsTheStore(out.width, out.height)) {
        stbi_image_free(pixels);
        return Fail(fault, PictureFault::TooLarge);
    }
    out.rgba.assign(pixels, pixels + size_t(out.width) * size_t(out.height) * 4);
    stbi_image_free(pixels);
    if (fault) *fault = PictureFault::None;
    return out;
}

}  // namespace engine
