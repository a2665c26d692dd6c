#include "scene.hpp"

#include <algorithm>

void Scene::add_group(std::vector<Solid> solids) {
  SolidGroup group;
  for (const Solid& solid : solids) group.bounds.include(world_bounds(solid));
  group.solids = std::move(solids);
  groups.push_back(std::move(group));
}

namespace {

Vec3 inverse_of(Vec3 direction) { return {1.0 / direction.x, 1.0 / direction.y, 1.0 / direction.z}; }

}  // namespace

std::optional<SurfaceHit> nearest_surface(const Scene& scene, const Ray& ray, double t_min,
                                          double t_max) {
  const Vec3 inverse = inverse_of(ray.direction);
  std::optional<SurfaceHit> nearest;
  for (const SolidGroup& group : scene.groups) {
    if (!group.bounds.meets(ray, inverse, t_max)) continue;
    for (const Solid& solid : group.solids) {
      const SpanList list = solid_spans(solid, ray);
      for (std::size_t i = 0; i < list.count; ++i) {
        const Span& span = list.spans[i];
        if (span.t_in > t_min && span.t_in < t_max) {
          t_max = span.t_in;
          nearest = SurfaceHit{span.t_in, span.normal_in, solid.material};
          break;
        }
      }
    }
  }
  return nearest;
}

bool blocked(const Scene& scene, const Ray& ray, double t_min, double t_max) {
  const Vec3 inverse = inverse_of(ray.direction);
  for (const SolidGroup& group : scene.groups) {
    if (!group.bounds.meets(ray, inverse, t_max)) continue;
    for (const Solid& solid : group.solids) {
      const SpanList list = solid_spans(solid, ray);
      for (std::size_t i = 0; i < list.count; ++i) {
        const Span& span = list.spans[i];
        if (span.t_out > t_min && span.t_in < t_max) return true;
      }
    }
  }
  return false;
}

GlassSpans glass_spans(const Scene& scene, const Ray& ray, double t_max) {
  GlassSpans found;
  for (const Solid& solid : scene.glass) {
    const SpanList list = solid_spans(solid, ray);
    for (std::size_t i = 0; i < list.count && found.count < GlassSpans::capacity; ++i) {
      Span span = list.spans[i];
      if (span.t_out <= 0.0 || span.t_in >= t_max) continue;
      span.t_out = std::min(span.t_out, t_max);
      found.spans[found.count++] = span;
    }
  }
  std::sort(found.spans.begin(), found.spans.begin() + static_cast<std::ptrdiff_t>(found.count),
            [](const Span& a, const Span& b) { return a.t_in < b.t_in; });
  return found;
}

std::vector<Vec3> outline_points(const Scene& scene) {
  std::vector<Vec3> points;
  for (const SolidGroup& group : scene.groups) {
    for (const Solid& solid : group.solids) add_outline_points(solid, points);
  }
  for (const Solid& solid : scene.glass) add_outline_points(solid, points);
  return points;
}
