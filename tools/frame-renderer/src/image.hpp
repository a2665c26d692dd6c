#pragma once

#include <cstdint>
#include <vector>

// An 8-bit sRGB picture, rows top to bottom, three bytes (red, green, blue) a pixel.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;
};
