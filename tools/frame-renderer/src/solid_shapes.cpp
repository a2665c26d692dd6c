/*
 * Builds solids from simple measures: a frame aimed along an axis, a round bar or tube between two
 * points, a flat tapered bar, and extra flat cuts on an existing solid. Every flat face goes
 * through add_half_space, which scales the plane to a unit normal and throws once a solid already
 * holds max_half_spaces faces, so each builder's faces and every later cut count against that
 * limit.
 */
#include "solid_shapes.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

// Dividing normal and offset by the same length keeps the same plane: normal (2, 0, 0) with offset
// 6 becomes (1, 0, 0) with offset 3.
void add_half_space(Solid& solid, Vec3 normal, double offset)
{
    if (solid.half_space_count == Solid::max_half_spaces) {
        throw std::logic_error("a solid has too many flat faces");
    }
    const double size = length(normal);
    solid.half_spaces[solid.half_space_count++] = { normal / size, offset / size };
}

} // namespace

Frame frame_facing(Vec3 origin, Vec3 axis, Vec3 toward)
{
    const Vec3 w = normalize(axis);
    // Takes away the part of toward along the axis, leaving the direction square to w nearest to
    // toward.
    Vec3 across = toward - w * dot(toward, w);
    if (length(across) < 1e-9) {
        // Any direction square to the axis does when toward runs along it.
        across = std::abs(w.x) < 0.9 ? Vec3 { 1.0, 0.0, 0.0 } : Vec3 { 0.0, 1.0, 0.0 };
        across = across - w * dot(across, w);
    }
    const Vec3 u = normalize(across);
    // With w and u unit and square to each other, cross(w, u) completes a right-handed u, v, w.
    return { origin, u, cross(w, u), w };
}

Solid make_cylinder(Vec3 start, Vec3 end, double radius, Material material, double bore_radius)
{
    Solid solid;
    // The frame starts at start with w along the bar, so the two caps below hold it between local
    // w = 0 and height.
    solid.frame = frame_facing(start, end - start, { 0.0, 1.0, 0.0 });
    const double height = length(end - start);
    add_half_space(solid, { 0.0, 0.0, -1.0 }, 0.0);
    add_half_space(solid, { 0.0, 0.0, 1.0 }, height);
    solid.outer_radius = radius;
    solid.inner_radius = bore_radius;
    solid.local_lo = { -radius, -radius, 0.0 };
    solid.local_hi = { radius, radius, height };
    solid.material = material;
    return solid;
}

Solid make_tapered_bar(const Frame& frame, const TaperedBar& bar, Material material)
{
    Solid solid;
    solid.frame = frame;
    add_half_space(solid, { 0.0, -1.0, 0.0 }, -bar.v0);
    add_half_space(solid, { 0.0, 1.0, 0.0 }, bar.v1);
    add_half_space(solid, { 0.0, 0.0, -1.0 }, bar.half_thickness);
    add_half_space(solid, { 0.0, 0.0, 1.0 }, bar.half_thickness);
    // u <= hi0 + rise * (v - v0) and u >= lo0 + rise * (v - v0), with each side's own rise.
    const double run = bar.v1 - bar.v0;
    // Each long side's slope in u per unit of v: hi going from 5 at v0 = 0 to 3 at v1 = 10 gives
    // hi_rise = -0.2.
    const double hi_rise = (bar.hi1 - bar.hi0) / run;
    const double lo_rise = (bar.lo1 - bar.lo0) / run;
    // u - hi_rise * v <= hi0 - hi_rise * v0 is the upper side rearranged into normal and offset;
    // the lower side is the same with signs flipped.
    add_half_space(solid, { 1.0, -hi_rise, 0.0 }, bar.hi0 - hi_rise * bar.v0);
    add_half_space(solid, { -1.0, lo_rise, 0.0 }, -(bar.lo0 - lo_rise * bar.v0));
    // The local box takes the wider end of each side, so it holds the whole taper.
    solid.local_lo = { std::min(bar.lo0, bar.lo1), bar.v0, -bar.half_thickness };
    solid.local_hi = { std::max(bar.hi0, bar.hi1), bar.v1, bar.half_thickness };
    solid.material = material;
    return solid;
}

void cut_solid(Solid& solid, Vec3 point, Vec3 normal)
{
    // The plane moves into local terms: its normal by rotation, and its offset as the local
    // point's projection on that normal.
    const Vec3 local_normal = solid.frame.direction_to_local(normal);
    add_half_space(solid, local_normal, dot(local_normal, solid.frame.point_to_local(point)));
}
