/*
 * Queries over the scene's two solid trees. visit_solids hands each solid and the current limit to
 * a callback, whose return value becomes the new limit. nearest_surface shrinks the limit to each
 * entry it finds, blocked stops at the first overlap, and glass_spans keeps every glass stretch.
 */
#include "scene.hpp"

#include <algorithm>

Scene make_scene(std::vector<Solid> metal, std::vector<Solid> glass)
{
    return { build_solid_tree(std::move(metal)), build_solid_tree(std::move(glass)) };
}

std::optional<SurfaceHit> nearest_surface(const Scene& scene, const Ray& ray, double t_min, double t_max)
{
    std::optional<SurfaceHit> nearest;
    visit_solids(scene.metal, ray, t_max, [&](const Solid& solid, double limit) {
        const SpanList list = solid_spans(solid, ray);
        for (std::size_t i = 0; i < list.count; ++i) {
            const Span& span = list.spans[i];
            // Only an entry beyond t_min counts, so a ray that starts inside a solid does not stop
            // at that solid.
            if (span.t_in > t_min && span.t_in < limit) {
                nearest = SurfaceHit { span.t_in, span.normal_in, solid.material };
                return span.t_in;
            }
        }
        return limit;
    });
    return nearest;
}

bool blocked(const Scene& scene, const Ray& ray, double t_min, double t_max)
{
    bool found = false;
    visit_solids(scene.metal, ray, t_max, [&](const Solid& solid, double limit) {
        const SpanList list = solid_spans(solid, ray);
        for (std::size_t i = 0; i < list.count; ++i) {
            // This tests overlap rather than entry: a span straddling t_min, as from a ray
            // starting inside metal, counts as blocking.
            if (list.spans[i].t_out > t_min && list.spans[i].t_in < limit) {
                found = true;
                return -1.0;
            }
        }
        return limit;
    });
    return found;
}

GlassSpans glass_spans(const Scene& scene, const Ray& ray, double t_max)
{
    GlassSpans found;
    visit_solids(scene.glass, ray, t_max, [&](const Solid& solid, double limit) {
        const SpanList list = solid_spans(solid, ray);
        for (std::size_t i = 0; i < list.count && found.count < GlassSpans::capacity; ++i) {
            Span span = list.spans[i];
            if (span.t_out <= 0.0 || span.t_in >= limit)
                continue;
            // Clips glass at the metal hit: a span from 100 to 130 in front of a surface at 120 is
            // kept as 100 to 120. Spans beyond capacity are dropped.
            span.t_out = std::min(span.t_out, limit);
            found.spans[found.count++] = span;
        }
        return limit;
    });
    // Sorted by entry so callers can walk the glass nearest first.
    std::sort(found.spans.begin(), found.spans.begin() + static_cast<std::ptrdiff_t>(found.count),
        [](const Span& a, const Span& b) { return a.t_in < b.t_in; });
    return found;
}

std::vector<Vec3> outline_points(const Scene& scene)
{
    std::vector<Vec3> points;
    for (const Solid& solid : scene.metal.solids)
        add_outline_points(solid, points);
    for (const Solid& solid : scene.glass.solids)
        add_outline_points(solid, points);
    return points;
}
