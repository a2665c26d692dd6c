#pragma once

#include <algorithm>

// Rises smoothly from 0 at edge0 to 1 at edge1, for soft edges without kinks.
inline double smoothstep(double edge0, double edge1, double x)
{
    const double t = std::clamp((x - edge0) / (edge1 - edge0), 0.0, 1.0);
    return t * t * (3.0 - 2.0 * t);
}
