#pragma once

#include <limits>

#include "ray.hpp"

// An axis-aligned box that lets a ray skip everything inside it at the cost of one test.
struct Aabb {
    static constexpr double far = std::numeric_limits<double>::infinity();
    Vec3 lo { far, far, far };
    Vec3 hi { -far, -far, -far };

    void include(Vec3 p);
    void include(const Aabb& other);
    // Whether ray meets the box before t_max; inverse_direction is 1 / ray.direction.
    bool meets(const Ray& ray, Vec3 inverse_direction, double t_max) const;
};
