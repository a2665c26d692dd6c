#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "aabb.hpp"
#include "material.hpp"
#include "ray.hpp"

// An orthonormal frame; a solid is described in its coordinates (u, v, w), with any round
// surface turning about w.
struct Frame {
    Vec3 origin;
    Vec3 u { 1.0, 0.0, 0.0 };
    Vec3 v { 0.0, 1.0, 0.0 };
    Vec3 w { 0.0, 0.0, 1.0 };

    Vec3 point_to_local(Vec3 p) const { return direction_to_local(p - origin); }
    Vec3 direction_to_local(Vec3 d) const { return { dot(d, u), dot(d, v), dot(d, w) }; }
    Vec3 point_to_world(Vec3 p) const { return origin + direction_to_world(p); }
    Vec3 direction_to_world(Vec3 d) const { return u * d.x + v * d.y + w * d.z; }
};

// Keeps the local points p with dot(normal, p) <= offset; normal has unit length.
struct HalfSpace {
    Vec3 normal;
    double offset = 0.0;
};

// One convex piece of the mechanism, with at most one round bore through it: the points that lie
// in every half-space and, when outer_radius > 0, within outer_radius of the w axis, less those
// within inner_radius of it. Bars, tubes, eyes, boxes and counterweights are all of this kind.
struct Solid {
    static constexpr std::size_t max_half_spaces = 8;

    Frame frame;
    std::array<HalfSpace, max_half_spaces> half_spaces {};
    std::size_t half_space_count = 0;
    double outer_radius = 0.0;
    double inner_radius = 0.0;
    // A box around the solid in local coordinates.
    Vec3 local_lo;
    Vec3 local_hi;
    Material material = Material::ForgedSteel;
};

// A stretch of a ray inside a solid, with the solid's outward normals where the ray enters and
// leaves it.
struct Span {
    double t_in = 0.0;
    double t_out = 0.0;
    Vec3 normal_in;
    Vec3 normal_out;
};

// The stretches of a ray inside one solid, nearest first: a bore can cut the line in two.
struct SpanList {
    std::array<Span, 2> spans {};
    std::size_t count = 0;
};

SpanList solid_spans(const Solid& solid, const Ray& ray);

Aabb world_bounds(const Solid& solid);

// Points whose outline on any picture encloses the solid's outline: rim points of round solids,
// box corners of the others.
void add_outline_points(const Solid& solid, std::vector<Vec3>& points);
