#pragma once

#include "window_description.h"

// Pointer positions in Picture1's user scale. px and py are pixels from the inner top-left
// corner of Picture1; the mapping is linear and not clamped, so a position over the edge
// gives a negative value. Formed in double precision and rounded once.
namespace user_scale {

inline float x(int px)
{
    return static_cast<float>(
        px * static_cast<double>(window_description::scale_width) / window_description::inner_width);
}

// 29.84375 / 764 is 1 / 25.6 exactly, so every y is exact.
inline float y(int py)
{
    return static_cast<float>(
        py * static_cast<double>(window_description::scale_height) / window_description::inner_height);
}

} // namespace user_scale
