#pragma once

#include <cstddef>
#include <vector>

// One sample of a pixel: where in the pixel it looks (x and y in [0, 1)), which point of a
// light's panel it tests for shadow, and which way it looks for nearby parts that shade it from
// the ambient light (both points of the unit disc).
struct PixelSample {
    double x = 0.5;
    double y = 0.5;
    double light_x = 0.0;
    double light_y = 0.0;
    double ambient_x = 0.0;
    double ambient_y = 0.0;
};

// The per_axis x per_axis samples of pixel (column, row): one in each cell of a grid, jittered,
// with the disc points spread over the disc in shuffled orders. The jitter and the order come
// from hashing the pixel's place, so a picture is the same on every run and every thread count.
std::vector<PixelSample> pixel_samples(int column, int row, int per_axis);
