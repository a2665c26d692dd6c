/*
 * Grows a box round points or other boxes and tests a ray against it by slabs: each axis in turn
 * narrows the range of ray parameters that lies within that axis's two planes.
 */
#include "aabb.hpp"

#include <algorithm>
#include <utility>

void Aabb::include(Vec3 p)
{
    lo = { std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z) };
    hi = { std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z) };
}

void Aabb::include(const Aabb& other)
{
    // Taking both corners of other is enough; an empty box, with lo at +infinity and hi at
    // -infinity, leaves this one unchanged.
    include(other.lo);
    include(other.hi);
}

namespace {

// Narrows [t_near, t_far] to where the ray lies between the two planes of one axis.
void clip_slab(double origin, double inverse, double lo, double hi, double& t_near, double& t_far)
{
    double t0 = (lo - origin) * inverse;
    double t1 = (hi - origin) * inverse;
    if (t0 > t1)
        std::swap(t0, t1);
    t_near = std::max(t_near, t0);
    t_far = std::min(t_far, t1);
}

} // namespace

bool Aabb::meets(const Ray& ray, Vec3 inverse_direction, double t_max) const
{
    // The range starts as [0, t_max], so a box lying wholly behind the origin or beyond t_max is
    // missed.
    double t_near = 0.0;
    double t_far = t_max;
    clip_slab(ray.origin.x, inverse_direction.x, lo.x, hi.x, t_near, t_far);
    clip_slab(ray.origin.y, inverse_direction.y, lo.y, hi.y, t_near, t_far);
    clip_slab(ray.origin.z, inverse_direction.z, lo.z, hi.z, t_near, t_far);
    return t_near <= t_far;
}
