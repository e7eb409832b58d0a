// A picture file beside a teacher's deck, as the game reads it: a PNG through the engine's
// decoder, an SVG through the desktop's rasteriser. The first byte picks which.
#include "engine/render/picture_file.h"
#include "engine/render/texture.h"
#include "platform/flavour.h"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool installed = [] {
        platform::InstallPictureDecoders();
        return true;
    }();
    (void)installed;
    if (size == 0) return 0;
    const engine::PictureFormat format = data[0] & 1 ? engine::PictureFormat::Svg : engine::PictureFormat::Png;
    const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    const engine::PictureProbe probe = engine::PictureFiles::Probe(bytes, format);
    const auto picture = engine::PictureFiles::Decode(bytes, format);
    if (picture) {
        if (picture->width < 1 || picture->height < 1 || picture->width > engine::Textures::kMaxPictureSide ||
            picture->height > engine::Textures::kMaxPictureSide ||
            picture->rgba.size() != size_t(picture->width) * size_t(picture->height) * 4)
            __builtin_trap();
    }
    // What the probe lets through is what the decoder reads, for a PNG.
    if (format == engine::PictureFormat::Png && probe.fault == engine::PictureFault::None && picture &&
        (picture->width != probe.width || picture->height != probe.height))
        __builtin_trap();
    return 0;
}
