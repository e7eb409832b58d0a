// The page turns a teacher's SVG pictures into PNGs before they reach the program, so the web
// build has no SVG rasteriser of its own: an SVG that gets here anyway reads as one it cannot show.
#include "platform/flavour.h"

namespace platform {

void InstallPictureDecoders() {}

}  // namespace platform
