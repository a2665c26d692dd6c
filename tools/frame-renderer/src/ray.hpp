#pragma once

#include "vec3.hpp"

// A half-line; the direction has unit length, so that t measures distance.
struct Ray {
    Vec3 origin;
    Vec3 direction;

    Vec3 at(double t) const { return origin + direction * t; }
};
