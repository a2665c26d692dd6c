#include "studio.hpp"

#include <algorithm>
#include <cmath>

#include "smoothstep.hpp"

namespace {

constexpr double pi = 3.14159265358979323846;

// A light placed in camera terms: towards place (right, up and back towards the camera) at
// distance from the point the camera looks at, facing that point, its long side along panel_up.
struct Placement {
    Vec3 place;
    Vec3 panel_up;
    double distance = 0.0;
    double half_across = 0.0;
    double half_along = 0.0;
    Vec3 irradiance;
    bool casts_shadow = false;
};

Softbox placed(const CameraPose& pose, const Placement& placement)
{
    const Vec3 back = -pose.forward;
    const auto world = [&](Vec3 v) { return pose.right * v.x + pose.up * v.y + back * v.z; };
    const Vec3 direction = normalize(world(placement.place));
    Vec3 along = world(placement.panel_up);
    along = normalize(along - direction * dot(along, direction));
    return { pose.target + direction * placement.distance, cross(along, direction), along, placement.half_across,
        placement.half_along, placement.irradiance, placement.distance, placement.casts_shadow };
}

} // namespace

LightView view_of(const Softbox& light, Vec3 point)
{
    const Vec3 offset = light.centre - point;
    const double distance = length(offset);
    const double falloff = light.reference_distance / distance;
    return { offset / distance, distance, light.half_across / distance, light.half_along / distance,
        light.irradiance * (falloff * falloff) };
}

Studio studio_for(const CameraPose& pose)
{
    const Vec3 upright { 0.0, 1.0, 0.0 };
    const Vec3 level { 1.0, 0.0, 0.0 };
    // Only the key casts shadows: the long strip's would be wide and grainy, and the rims and the
    // bounce only graze the edges.
    const Placement key { { -0.75, 0.80, 0.35 }, upright, 1400.0, 130.0, 170.0, { 1.75, 1.60, 1.40 }, true };
    const Placement strip { { 0.95, 0.05, 0.30 }, upright, 1300.0, 80.0, 660.0, { 0.50, 0.58, 0.72 } };
    const Placement upper_rim { { 0.25, 0.60, -0.75 }, level, 1400.0, 560.0, 160.0, { 1.00, 1.12, 1.30 } };
    const Placement lower_rim { { -0.35, -0.45, -0.80 }, level, 1400.0, 500.0, 160.0, { 0.55, 0.62, 0.75 } };
    const Placement bounce { { 0.2, -0.9, 0.35 }, level, 1400.0, 600.0, 300.0, { 0.14, 0.13, 0.12 } };
    return { { placed(pose, key), placed(pose, strip), placed(pose, upper_rim), placed(pose, lower_rim),
                 placed(pose, bounce) },
        pose.up };
}

Vec3 surroundings(const Studio& studio, Vec3 direction)
{
    const double height = dot(direction, studio.up);
    const double overhead = smoothstep(-0.3, 1.0, height);
    // A long bright band a little above the horizon draws a clean line along polished shafts.
    const double band = (height - 0.22) / 0.07;
    return Vec3 { 0.92, 0.97, 1.06 } * (0.015 + 0.32 * overhead * overhead)
        + Vec3 { 1.0, 0.97, 0.92 } * (0.45 * std::exp(-band * band));
}

Vec3 ambient_irradiance(const Studio& studio, Vec3 normal)
{
    const double overhead = 0.5 + 0.5 * dot(normal, studio.up);
    return Vec3 { 0.92, 0.97, 1.06 } * (0.035 + 0.10 * overhead);
}

Vec3 panel_reflection(const LightView& light, const Softbox& panel, Vec3 reflected, double roughness)
{
    const double facing = dot(reflected, light.direction);
    if (facing <= 0.0)
        return {};
    const double angle_across = std::atan2(dot(reflected, panel.across), facing);
    const double angle_along = std::atan2(dot(reflected, panel.along), facing);
    // Roughness widens the panel's image while keeping the light it carries; the spread grows with
    // the square of roughness, as microfacet models have it.
    const double blur = 2.0 * roughness * roughness;
    const double size_across = std::hypot(light.half_across, blur);
    const double size_along = std::hypot(light.half_along, blur);
    const double reach = std::hypot(angle_across / size_across, angle_along / size_along);
    const double softness = 0.05 + 0.9 * blur / (blur + std::min(light.half_across, light.half_along));
    const double coverage = 1.0 - smoothstep(1.0 - softness, 1.0 + softness, reach);
    return light.irradiance * (coverage / (pi * size_across * size_along));
}
