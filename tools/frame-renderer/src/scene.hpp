#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <vector>

#include "solid.hpp"

// Solids kept under one box, so that a ray that misses the box skips them all.
struct SolidGroup {
  Aabb bounds;
  std::vector<Solid> solids;
};

// The mechanism: opaque parts in groups, and the glass cylinders that light passes through.
struct Scene {
  std::vector<SolidGroup> groups;
  std::vector<Solid> glass;

  void add_group(std::vector<Solid> solids);
};

struct SurfaceHit {
  double t = 0.0;
  Vec3 normal;
  Material material = Material::ForgedSteel;
};

// The nearest opaque surface that ray enters beyond t_min and before t_max.
std::optional<SurfaceHit> nearest_surface(const Scene& scene, const Ray& ray, double t_min,
                                          double t_max);

// Whether any opaque part lies on ray between t_min and t_max.
bool blocked(const Scene& scene, const Ray& ray, double t_min, double t_max);

// The stretches of ray inside glass before t_max, nearest first.
struct GlassSpans {
  static constexpr std::size_t capacity = 16;
  std::array<Span, capacity> spans{};
  std::size_t count = 0;
};

GlassSpans glass_spans(const Scene& scene, const Ray& ray, double t_max);

// Points that enclose the outline of the whole mechanism on any picture.
std::vector<Vec3> outline_points(const Scene& scene);
