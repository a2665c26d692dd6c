#pragma once

#include "pixel_samples.hpp"
#include "scene.hpp"
#include "studio.hpp"

// The light (linear RGB) coming back along a camera ray: the metal it meets, seen through any
// glass in front of it; black where it meets nothing.
Vec3 radiance_along(const Scene& scene, const Studio& studio, const Ray& ray, const PixelSample& sample);
