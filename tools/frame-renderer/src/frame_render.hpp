#pragma once

#include "camera.hpp"
#include "image.hpp"
#include "scene.hpp"

struct RenderSettings {
    int width = 0;
    int height = 0;
    int samples_per_axis = 4; // each pixel averages the square of this many samples
    int threads = 1;
};

// Renders the scene from pose through lens. Threads share out whole rows and every pixel depends
// only on its own place, so the picture is the same for any thread count.
Image render_frame(const Scene& scene, const CameraPose& pose, const Lens& lens, const RenderSettings& settings);
