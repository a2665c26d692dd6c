#pragma once

#include "solid.hpp"

// A frame at origin whose w axis points along axis and whose u axis leans towards toward.
Frame frame_facing(Vec3 origin, Vec3 axis, Vec3 toward);

// A round bar, or a tube when bore_radius > 0, whose axis runs from start to end.
Solid make_cylinder(Vec3 start, Vec3 end, double radius, Material material, double bore_radius = 0.0);

// A flat bar in a frame: it runs along v from v0 to v1, spans w from -half_thickness to
// +half_thickness, and spans u from lo to hi, which change evenly from (lo0, hi0) at v0 to
// (lo1, hi1) at v1, so that the bar can taper.
struct TaperedBar {
    double v0 = 0.0;
    double v1 = 0.0;
    double lo0 = 0.0;
    double hi0 = 0.0;
    double lo1 = 0.0;
    double hi1 = 0.0;
    double half_thickness = 0.0;
};

Solid make_tapered_bar(const Frame& frame, const TaperedBar& bar, Material material);

// Keeps the part of solid that lies behind the plane through point, facing normal (world).
void cut_solid(Solid& solid, Vec3 point, Vec3 normal);
