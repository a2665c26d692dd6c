/*
 * Finds where a ray lies inside a solid, and gives boxes and outline points around it. solid_spans
 * moves the ray into the solid's frame and clips the whole line against each half-space, then
 * against the outer cylinder. It then splits what is left at the bore into at most two spans and
 * turns their normals back to world directions. world_bounds and add_outline_points both take the
 * solid's local box, or two rim circles for round solids, through the frame into world
 * coordinates.
 */
#include "solid.hpp"

#include <algorithm>
#include <limits>

namespace {

constexpr double infinity = std::numeric_limits<double>::infinity();

// Where a line meets the infinite round cylinder of radius r about the local w axis.
struct Crossing {
    bool meets = false;
    double t0 = 0.0;
    double t1 = 0.0;
};

// Solves for where the point o + t d, seen in the u, v plane, lies at distance radius from the
// axis, using half of b so the factors of 2 cancel. For origin (2, 0), direction (-1, 0) and
// radius 1: a = 1, half_b = -2, c = 3, discriminant 1, so t0 = 1 and t1 = 3. Since a > 0, t0 <=
// t1.
Crossing cylinder_crossing(Vec3 origin, Vec3 direction, double radius)
{
    const double a = direction.x * direction.x + direction.y * direction.y;
    const double half_b = origin.x * direction.x + origin.y * direction.y;
    const double c = origin.x * origin.x + origin.y * origin.y - radius * radius;
    if (a < 1e-14) {
        // Parallel to the axis: the whole line is inside or none of it is.
        return c <= 0.0 ? Crossing { true, -infinity, infinity } : Crossing {};
    }
    const double discriminant = half_b * half_b - a * c;
    if (discriminant < 0.0)
        return {};
    const double root = std::sqrt(discriminant);
    return { true, (-half_b - root) / a, (-half_b + root) / a };
}

// The cylinder's outward normal at t is the point's offset from the w axis, made unit.
Vec3 radial_normal(Vec3 origin, Vec3 direction, double t)
{
    const Vec3 p = origin + direction * t;
    return normalize(Vec3 { p.x, p.y, 0.0 });
}

} // namespace

SpanList solid_spans(const Solid& solid, const Ray& ray)
{
    // t keeps its meaning after this affine change of coordinates, so the span bounds found here
    // need no converting back.
    const Vec3 o = solid.frame.point_to_local(ray.origin);
    const Vec3 d = solid.frame.direction_to_local(ray.direction);
    // Starts as the whole line and only narrows; its normals stay zero vectors until a face or the
    // cylinder sets them.
    Span whole { -infinity, infinity, {}, {} };

    for (std::size_t i = 0; i < solid.half_space_count; ++i) {
        const HalfSpace& half = solid.half_spaces[i];
        // along is how fast the ray moves across the face; gap is how far the origin lies inside
        // it, negative when outside.
        const double along = dot(half.normal, d);
        const double gap = half.offset - dot(half.normal, o);
        // A ray parallel to a face stays wholly outside it, which empties the solid, or wholly
        // inside, which leaves the span alone.
        if (along == 0.0) {
            if (gap < 0.0)
                return {};
            continue;
        }
        const double t = gap / along;
        // A face the ray moves against is an entry and a face it moves with is an exit; the latest
        // entry and earliest exit win. Entries at t 2 and 5 leave t_in = 5.
        if (along < 0.0 && t > whole.t_in)
            whole = { t, whole.t_out, half.normal, whole.normal_out };
        if (along > 0.0 && t < whole.t_out)
            whole = { whole.t_in, t, whole.normal_in, half.normal };
    }
    if (solid.outer_radius > 0.0) {
        const Crossing outer = cylinder_crossing(o, d, solid.outer_radius);
        if (!outer.meets)
            return {};
        // The cylinder only narrows the span, and only the side it narrows takes a radial normal.
        if (outer.t0 > whole.t_in) {
            whole.t_in = outer.t0;
            whole.normal_in = radial_normal(o, d, outer.t0);
        }
        if (outer.t1 < whole.t_out) {
            whole.t_out = outer.t1;
            whole.normal_out = radial_normal(o, d, outer.t1);
        }
    }
    // Empty when the latest entry is no earlier than the earliest exit; a ray that only touches an
    // edge gives nothing.
    if (whole.t_in >= whole.t_out)
        return {};

    SpanList local;
    // A non-positive inner_radius gives an empty Crossing, which keeps the whole span.
    const Crossing bore = solid.inner_radius > 0.0 ? cylinder_crossing(o, d, solid.inner_radius) : Crossing {};
    if (!bore.meets) {
        local.spans[local.count++] = whole;
    } else {
        // The bore's wall faces the axis, so the solid's outward normal there points inwards.
        if (whole.t_in < std::min(whole.t_out, bore.t0)) {
            Span before = whole;
            if (bore.t0 < whole.t_out) {
                before.t_out = bore.t0;
                before.normal_out = -radial_normal(o, d, bore.t0);
            }
            local.spans[local.count++] = before;
        }
        if (std::max(whole.t_in, bore.t1) < whole.t_out) {
            Span after = whole;
            if (bore.t1 > whole.t_in) {
                after.t_in = bore.t1;
                after.normal_in = -radial_normal(o, d, bore.t1);
            }
            local.spans[local.count++] = after;
        }
    }

    // Only the normals turn back to world directions; the t values carry over as they are.
    SpanList world = local;
    for (std::size_t i = 0; i < world.count; ++i) {
        world.spans[i].normal_in = solid.frame.direction_to_world(local.spans[i].normal_in);
        world.spans[i].normal_out = solid.frame.direction_to_world(local.spans[i].normal_out);
    }
    return world;
}

Aabb world_bounds(const Solid& solid)
{
    Aabb box;
    // Bit 0 of corner picks x, bit 1 y and bit 2 z from lo or hi; the world box around these eight
    // points holds the turned local box.
    for (int corner = 0; corner < 8; ++corner) {
        const Vec3 local { (corner & 1) != 0 ? solid.local_hi.x : solid.local_lo.x,
            (corner & 2) != 0 ? solid.local_hi.y : solid.local_lo.y,
            (corner & 4) != 0 ? solid.local_hi.z : solid.local_lo.z };
        box.include(solid.frame.point_to_world(local));
    }
    return box;
}

void add_outline_points(const Solid& solid, std::vector<Vec3>& points)
{
    // Flat-faced solids give the corners of their world box, which holds the solid wherever it is
    // turned.
    if (solid.outer_radius <= 0.0) {
        const Aabb box = world_bounds(solid);
        for (int corner = 0; corner < 8; ++corner) {
            points.push_back({ (corner & 1) != 0 ? box.hi.x : box.lo.x, (corner & 2) != 0 ? box.hi.y : box.lo.y,
                (corner & 4) != 0 ? box.hi.z : box.lo.z });
        }
        return;
    }
    // Enough rim points that the polygon between them strays from the circle by well under a pixel.
    constexpr int rim_points = 96;
    const double two_pi = 2.0 * std::acos(-1.0);
    // One ring of rim points at each end of the local box along w.
    for (const double w : { solid.local_lo.z, solid.local_hi.z }) {
        for (int i = 0; i < rim_points; ++i) {
            const double angle = two_pi * i / rim_points;
            const Vec3 local { solid.outer_radius * std::cos(angle), solid.outer_radius * std::sin(angle), w };
            points.push_back(solid.frame.point_to_world(local));
        }
    }
}
