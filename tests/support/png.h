#pragma once
// A PNG read back from disk, so a test checks the picture that was written, not its file size.
#include <stb/stb_image.h>

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace testing_support {

struct Rgba {
    int r = 0, g = 0, b = 0, a = 255;
    bool operator==(const Rgba&) const = default;
    // Every channel within `tolerance` of the other's.
    bool Near(const Rgba& o, int tolerance) const {
        return std::abs(r - o.r) <= tolerance && std::abs(g - o.g) <= tolerance && std::abs(b - o.b) <= tolerance &&
               std::abs(a - o.a) <= tolerance;
    }
};

inline std::ostream& operator<<(std::ostream& os, const Rgba& c) {
    return os << "rgba(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}

// Pixels in RGBA8, rows from the top.
struct Picture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;

    // x from the left, y from the top.
    Rgba At(int x, int y) const {
        const size_t i = (size_t(y) * size_t(width) + size_t(x)) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
    }
    size_t DistinctColours() const {
        std::set<uint32_t> seen;
        for (size_t i = 0; i + 3 < rgba.size(); i += 4)
            seen.insert(uint32_t(rgba[i]) << 24 | uint32_t(rgba[i + 1]) << 16 | uint32_t(rgba[i + 2]) << 8 |
                        uint32_t(rgba[i + 3]));
        return seen.size();
    }
};

// No value, with the decoder's reason in `error`, when the file is missing or not a picture.
inline std::optional<Picture> ReadPng(const std::string& path, std::string* error = nullptr) {
    Picture picture;
    int channels = 0;
    stbi_uc* pixels = stbi_load(path.c_str(), &picture.width, &picture.height, &channels, 4);
    if (!pixels) {
        if (error) *error = path + ": " + stbi_failure_reason();
        return std::nullopt;
    }
    picture.rgba.assign(pixels, pixels + size_t(picture.width) * size_t(picture.height) * 4);
    stbi_image_free(pixels);
    return picture;
}

}  // namespace testing_support
