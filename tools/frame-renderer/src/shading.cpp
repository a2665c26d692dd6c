#include "shading.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "smoothstep.hpp"

namespace {

constexpr double infinity = std::numeric_limits<double>::infinity();
// How far rays leaving a surface start off it, in millimetres, so they do not find the surface
// itself.
constexpr double surface_offset = 0.02;
// How far nearby parts shade a surface from the ambient light, in millimetres.
constexpr double ambient_reach = 45.0;
// How much of the light the glass takes out per millimetre, which makes the walls show at their
// edges, where the ray runs long inside them.
constexpr double glass_absorption = 0.045;

Vec3 reflect(Vec3 direction, Vec3 normal)
{
    return direction - normal * (2.0 * dot(direction, normal));
}

// Schlick's approximation of how reflectance rises towards grazing angles, where a rough surface
// gains less than a smooth one.
Vec3 fresnel(Vec3 reflectance, double cosine, double roughness)
{
    const double rise = std::pow(1.0 - std::clamp(cosine, 0.0, 1.0), 5.0);
    const double ceiling = 1.0 - roughness;
    const Vec3 top { std::max(ceiling, reflectance.x), std::max(ceiling, reflectance.y),
        std::max(ceiling, reflectance.z) };
    return reflectance + (top - reflectance) * rise;
}

// Two unit vectors square to normal and to each other.
std::pair<Vec3, Vec3> tangents(Vec3 normal)
{
    const Vec3 helper = std::abs(normal.x) < 0.9 ? Vec3 { 1.0, 0.0, 0.0 } : Vec3 { 0.0, 1.0, 0.0 };
    const Vec3 first = normalize(cross(normal, helper));
    return { first, cross(normal, first) };
}

Ray leaving(Vec3 point, Vec3 normal, Vec3 direction)
{
    return { point + normal * surface_offset, direction };
}

// Whether the light's panel, at this sample's point of it, is in view from point.
bool lit_by(const Scene& scene, const Softbox& light, Vec3 point, Vec3 normal, const PixelSample& sample)
{
    const Vec3 spot = light.centre + light.across * (light.half_across * sample.light_x)
        + light.along * (light.half_along * sample.light_y);
    const double distance = length(spot - point);
    const Vec3 towards = (spot - point) / distance;
    if (dot(towards, normal) <= 0.0)
        return false;
    return !light.casts_shadow || !blocked(scene, leaving(point, normal, towards), 0.0, distance);
}

// How open the surface is to the ambient light, from 0 (shut in) to 1: one ray in a
// cosine-weighted direction, counting a near part as more shade than a far one.
double openness(const Scene& scene, Vec3 point, Vec3 normal, const PixelSample& sample)
{
    const auto [first, second] = tangents(normal);
    const double rise
        = std::sqrt(std::max(0.0, 1.0 - sample.ambient_x * sample.ambient_x - sample.ambient_y * sample.ambient_y));
    const Vec3 direction = first * sample.ambient_x + second * sample.ambient_y + normal * rise;
    const auto hit = nearest_surface(scene, leaving(point, normal, direction), 0.0, ambient_reach);
    return hit ? std::sqrt(hit->t / ambient_reach) : 1.0;
}

// A part seen in a polished surface, lit simply: no shadows and no further reflections.
Vec3 seen_in_reflection(const Studio& studio, const Ray& ray, const SurfaceHit& hit)
{
    const Finish finish = finish_of(hit.material);
    const Vec3 normal = dot(hit.normal, ray.direction) < 0.0 ? hit.normal : -hit.normal;
    Vec3 colour = finish.diffuse * ambient_irradiance(studio, normal);
    const Vec3 point = ray.at(hit.t);
    for (const Softbox& light : studio.lights) {
        const LightView view = view_of(light, point);
        colour += finish.diffuse * view.irradiance * std::max(0.0, dot(normal, view.direction));
    }
    return colour + finish.reflectance * surroundings(studio, reflect(ray.direction, normal)) * 0.5;
}

Vec3 shade_metal(
    const Scene& scene, const Studio& studio, const Ray& ray, const SurfaceHit& hit, const PixelSample& sample)
{
    const Finish finish = finish_of(hit.material);
    const Vec3 point = ray.at(hit.t);
    const Vec3 normal = dot(hit.normal, ray.direction) < 0.0 ? hit.normal : -hit.normal;
    const Vec3 specular = fresnel(finish.reflectance, -dot(ray.direction, normal), finish.roughness);

    // A part in the mirror direction hides the studio behind it; on a rough surface it only hides
    // part of the wide patch the reflection gathers from, so it counts less.
    const Ray mirror = leaving(point, normal, reflect(ray.direction, normal));
    const auto mirrored = nearest_surface(scene, mirror, 0.0, infinity);
    const double hidden = mirrored ? 1.0 - smoothstep(0.05, 0.4, finish.roughness) : 0.0;
    const Vec3 open_view = surroundings(studio, mirror.direction);
    const Vec3 reflection
        = mirrored ? open_view * (1.0 - hidden) + seen_in_reflection(studio, mirror, *mirrored) * hidden : open_view;
    Vec3 colour = finish.diffuse * ambient_irradiance(studio, normal) * openness(scene, point, normal, sample)
        + specular * reflection;
    for (const Softbox& light : studio.lights) {
        if (!lit_by(scene, light, point, normal, sample))
            continue;
        const LightView view = view_of(light, point);
        colour += finish.diffuse * view.irradiance * std::max(0.0, dot(normal, view.direction));
        colour += specular * panel_reflection(view, light, mirror.direction, finish.roughness) * (1.0 - hidden);
    }
    return colour;
}

// The light a stretch of glass wall adds: its own faint glow, thicker at the edges, and the
// lights mirrored in its surface.
Vec3 glass_glow(const Studio& studio, const Ray& ray, const Span& span, double transmitted, double reflectance)
{
    const Finish finish = finish_of(Material::Glass);
    const Vec3 normal = dot(span.normal_in, ray.direction) < 0.0 ? span.normal_in : -span.normal_in;
    const Vec3 reflected = reflect(ray.direction, normal);
    Vec3 scattered = ambient_irradiance(studio, normal);
    Vec3 mirrored = surroundings(studio, reflected);
    const Vec3 point = ray.at(span.t_in);
    for (const Softbox& light : studio.lights) {
        const LightView view = view_of(light, point);
        scattered += view.irradiance * (0.5 + 0.5 * dot(normal, view.direction)) * 0.15;
        mirrored += panel_reflection(view, light, reflected, finish.roughness);
    }
    return finish.diffuse * scattered * (1.0 - transmitted) + mirrored * reflectance;
}

} // namespace

Vec3 radiance_along(const Scene& scene, const Studio& studio, const Ray& ray, const PixelSample& sample)
{
    const auto hit = nearest_surface(scene, ray, 0.0, infinity);
    // clang-tidy 14 takes the double infinity for a narrowing from double to double.
    const GlassSpans glass = glass_spans(scene, ray, hit ? hit->t : infinity); // NOLINT(bugprone-narrowing-conversions)

    Vec3 colour;
    double throughput = 1.0;
    for (std::size_t i = 0; i < glass.count; ++i) {
        const Span& span = glass.spans[i];
        const double transmitted = std::exp(-glass_absorption * (span.t_out - span.t_in));
        const double cosine = std::abs(dot(ray.direction, span.normal_in));
        const double reflectance = fresnel(finish_of(Material::Glass).reflectance, cosine, 0.0).x;
        colour += glass_glow(studio, ray, span, transmitted, reflectance) * throughput;
        throughput *= transmitted * (1.0 - reflectance);
    }
    if (hit)
        colour += shade_metal(scene, studio, ray, *hit, sample) * throughput;
    return colour;
}
