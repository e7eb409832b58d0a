// The page turns a teacher's SVG pictures into PNGs before they reach the program and writes each
// under the SVG's own name (the deck's lines stay as the teacher wrote them), so the web build has
// no SVG rasteriser of its own: its "rasteriser" reads the PNG the page drew. A true SVG that gets
// here anyway (not drawn by the page) reads as one it cannot show.
#include "platform/flavour.h"

#include "engine/render/picture_file.h"

#include <optional>
#include <string_view>

namespace platform {

void InstallPictureDecoders() {
    engine::PictureFiles::SetSvgRasteriser([](std::string_view bytes, int) -> std::optional<engine::DecodedPicture> {
        return engine::PictureFiles::Decode(bytes, engine::PictureFormat::Png);
    });
}

}  // namespace platform
