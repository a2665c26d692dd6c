#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <vector>

#include "solid_tree.hpp"

// The mechanism: the metal parts, and the glass cylinders that light passes through.
struct Scene {
    SolidTree metal;
    SolidTree glass;
};

Scene make_scene(std::vector<Solid> metal, std::vector<Solid> glass);

struct SurfaceHit {
    double t = 0.0;
    Vec3 normal;
    Material material = Material::ForgedSteel;
};

// The nearest metal surface that ray enters beyond t_min and before t_max.
std::optional<SurfaceHit> nearest_surface(const Scene& scene, const Ray& ray, double t_min, double t_max);

// Whether any metal lies on ray between t_min and t_max.
bool blocked(const Scene& scene, const Ray& ray, double t_min, double t_max);

// The stretches of ray inside glass before t_max, nearest first.
struct GlassSpans {
    static constexpr std::size_t capacity = 16;
    std::array<Span, capacity> spans {};
    std::size_t count = 0;
};

GlassSpans glass_spans(const Scene& scene, const Ray& ray, double t_max);

// Points that enclose the outline of the whole mechanism on any picture.
std::vector<Vec3> outline_points(const Scene& scene);
