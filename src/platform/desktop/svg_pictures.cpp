// The desktop draws a teacher's SVG pictures with librsvg: the engine asks through the hook it
// offers (engine::PictureFiles), and never sees the library.
#include "platform/flavour.h"

#include "engine/render/picture_file.h"

#include <librsvg/rsvg.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace platform {
namespace {

struct GObjectFree {
    void operator()(void* object) const { g_object_unref(object); }
};
struct SurfaceFree {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct ContextFree {
    void operator()(cairo_t* context) const { cairo_destroy(context); }
};

std::optional<engine::DecodedPicture> DrawSvg(std::string_view bytes, int side) {
    if (side <= 0 || bytes.empty()) return std::nullopt;
    GError* error = nullptr;
    // No base file: the drawing cannot pull in another file, near or far. librsvg's own limits
    // on the size and depth of a drawing stay on.
    std::unique_ptr<RsvgHandle, GObjectFree> handle(
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(bytes.data()), gsize(bytes.size()), &error));
    if (error) g_error_free(error);
    if (!handle) return std::nullopt;
    double width = 0, height = 0;
    if (!rsvg_handle_get_intrinsic_size_in_pixels(handle.get(), &width, &height) || !(width > 0) || !(height > 0)) {
        // A drawing with only a viewBox: its shape is the box's.
        gboolean hasWidth = FALSE, hasHeight = FALSE, hasViewBox = FALSE;
        RsvgLength w{}, h{};
        RsvgRectangle box{};
        rsvg_handle_get_intrinsic_dimensions(handle.get(), &hasWidth, &w, &hasHeight, &h, &hasViewBox, &box);
        width = hasViewBox && box.width > 0 ? box.width : 1;
        height = hasViewBox && box.height > 0 ? box.height : 1;
    }
    if (!std::isfinite(width) || !std::isfinite(height)) return std::nullopt;
    const double scale = double(side) / std::max(width, height);
    engine::DecodedPicture out;
    out.width = std::clamp(int(std::lround(width * scale)), 1, side);
    out.height = std::clamp(int(std::lround(height * scale)), 1, side);
    std::unique_ptr<cairo_surface_t, SurfaceFree> surface(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, out.width, out.height));
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return std::nullopt;
    std::unique_ptr<cairo_t, ContextFree> context(cairo_create(surface.get()));
    const RsvgRectangle viewport{0, 0, double(out.width), double(out.height)};
    const bool drawn = rsvg_handle_render_document(handle.get(), context.get(), &viewport, &error);
    if (error) g_error_free(error);
    if (!drawn) return std::nullopt;
    cairo_surface_flush(surface.get());
    // Cairo keeps premultiplied BGRA in native words; the engine wants straight RGBA bytes.
    const unsigned char* data = cairo_image_surface_get_data(surface.get());
    const int stride = cairo_image_surface_get_stride(surface.get());
    out.rgba.resize(size_t(out.width) * size_t(out.height) * 4);
    for (int y = 0; y < out.height; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + size_t(y) * size_t(stride));
        for (int x = 0; x < out.width; ++x) {
            const uint32_t pixel = row[x];
            const uint32_t a = pixel >> 24;
            uint8_t* to = &out.rgba[(size_t(y) * size_t(out.width) + size_t(x)) * 4];
            auto straight = [a](uint32_t c) {
                return uint8_t(a == 0 ? 0 : std::min<uint32_t>(255, (c * 255 + a / 2) / a));
            };
            to[0] = straight((pixel >> 16) & 0xFF);
            to[1] = straight((pixel >> 8) & 0xFF);
            to[2] = straight(pixel & 0xFF);
            to[3] = uint8_t(a);
        }
    }
    return out;
}

}  // namespace

void InstallPictureDecoders() { engine::PictureFiles::SetSvgRasteriser(DrawSvg); }

}  // namespace platform
