// Checks a PNG written by the program from outside it: its size, colours at given points, and
// that it is a drawn picture rather than a flat fill.
//
//   png_probe FILE size=WxH [colours>=N] [at=X,Y:RRGGBB:TOLERANCE ...] [show=X,Y ...]
//
// Points are pixels from the top-left corner; `show` prints a point's colour, for choosing checks. Every failed check
// is told on the error stream; the exit code is 0 only when all hold.
#include "support/png.h"

#include <cstdio>
#include <iostream>
#include <string>

namespace {

bool ParseColour(const std::string& hex, testing_support::Rgba& out) {
    if (hex.size() != 6 || hex.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) return false;
    const unsigned long v = std::stoul(hex, nullptr, 16);
    out = {int(v >> 16 & 0xFF), int(v >> 8 & 0xFF), int(v & 0xFF), 255};
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: png_probe FILE size=WxH [colours>=N] [at=X,Y:RRGGBB:TOLERANCE ...] [show=X,Y ...]\n";
        return 2;
    }
    std::string error;
    const auto picture = testing_support::ReadPng(argv[1], &error);
    if (!picture) {
        std::cerr << "not a readable PNG: " << error << "\n";
        return 1;
    }
    int failures = 0;
    for (int i = 2; i < argc; ++i) {
        const std::string check = argv[i];
        int w = 0, h = 0, x = 0, y = 0, tolerance = 0;
        unsigned long colours = 0;
        char hex[7] = {};
        if (std::sscanf(check.c_str(), "size=%dx%d", &w, &h) == 2) {
            if (picture->width != w || picture->height != h) {
                std::cerr << "the picture is " << picture->width << "x" << picture->height << ", not " << w << "x" << h
                          << "\n";
                ++failures;
            }
        } else if (std::sscanf(check.c_str(), "colours>=%lu", &colours) == 1) {
            if (picture->DistinctColours() < colours) {
                std::cerr << "the picture has " << picture->DistinctColours() << " colours, fewer than " << colours
                          << "\n";
                ++failures;
            }
        } else if (std::sscanf(check.c_str(), "at=%d,%d:%6[0-9a-fA-F]:%d", &x, &y, hex, &tolerance) == 4) {
            testing_support::Rgba expected;
            if (!ParseColour(hex, expected) || x < 0 || y < 0) {
                std::cerr << "a check that cannot be read: " << check << "\n";
                return 2;
            }
            if (x >= picture->width || y >= picture->height) {
                std::cerr << "(" << x << ", " << y << ") is outside the picture\n";
                ++failures;
            } else if (const auto seen = picture->At(x, y); !seen.Near(expected, tolerance)) {
                std::cerr << "at (" << x << ", " << y << ") the picture is " << seen << ", not within " << tolerance
                          << " of " << expected << "\n";
                ++failures;
            }
        } else if (std::sscanf(check.c_str(), "show=%d,%d", &x, &y) == 2 && x >= 0 && y >= 0 && x < picture->width &&
                   y < picture->height) {
            std::cout << "(" << x << ", " << y << ") " << picture->At(x, y) << "\n";
        } else {
            std::cerr << "a check that cannot be read: " << check << "\n";
            return 2;
        }
    }
    return failures == 0 ? 0 : 1;
}
