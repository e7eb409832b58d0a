// The page turns a teacher's SVG pictures into PNGs before they reach the program and writes each
// under the SVG's own name (the deck's lines stay as the teacher wrote them); the engine reads PNG
// bytes as a PNG whatever the name says. So the web build has no SVG rasteriser of its own: a true
// SVG that gets here anyway (not drawn by the page) reads as one this build cannot show.
#include "platform/flavour.h"

namespace platform {

void InstallPictureDecoders() {}

}  // namespace platform
