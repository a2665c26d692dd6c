#pragma once

#include <cstdint>
#include <memory>
#include <vector>

// A decoded frame: 32-bit pixels 0xXXRRGGBB, whose top byte means nothing, row after row from
// the top. The window owns one per image holder and everyone else shares it through
// PictureRef; nobody copies or decodes it again.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
};

using PictureRef = std::shared_ptr<const Picture>;
