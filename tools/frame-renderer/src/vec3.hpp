/*
 * A small value type and its arithmetic, shared by points, directions and colours: component-wise
 * operators, dot and cross products, length and normalisation.
 */
#pragma once

#include <cmath>

// A point, a direction or a linear RGB colour.
struct Vec3 {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

constexpr Vec3 operator+(Vec3 a, Vec3 b)
{
    return { a.x + b.x, a.y + b.y, a.z + b.z };
}
constexpr Vec3 operator-(Vec3 a, Vec3 b)
{
    return { a.x - b.x, a.y - b.y, a.z - b.z };
}
constexpr Vec3 operator-(Vec3 a)
{
    return { -a.x, -a.y, -a.z };
}
constexpr Vec3 operator*(Vec3 a, double s)
{
    return { a.x * s, a.y * s, a.z * s };
}
constexpr Vec3 operator*(double s, Vec3 a)
{
    return a * s;
}
constexpr Vec3 operator/(Vec3 a, double s)
{
    return { a.x / s, a.y / s, a.z / s };
}

// Multiplies component by component, as when light meets a coloured surface.
constexpr Vec3 operator*(Vec3 a, Vec3 b)
{
    return { a.x * b.x, a.y * b.y, a.z * b.z };
}

constexpr Vec3& operator+=(Vec3& a, Vec3 b)
{
    a = a + b;
    return a;
}

constexpr double dot(Vec3 a, Vec3 b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

constexpr Vec3 cross(Vec3 a, Vec3 b)
{
    // Right-handed: cross((1, 0, 0), (0, 1, 0)) gives (0, 0, 1).
    return { a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x };
}

inline double length(Vec3 a)
{
    return std::sqrt(dot(a, a));
}
// The result has unit length; a zero vector gives NaN components, since each becomes 0 / 0.
inline Vec3 normalize(Vec3 a)
{
    return a / length(a);
}
