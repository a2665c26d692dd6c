/*
 * Places cameras on an orbit round the x axis, fits one pinhole lens that frames a set of points
 * from several poses, and turns picture points into rays through that lens.
 */
#include "camera.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

Ray camera_ray(const CameraPose& pose, const Lens& lens, double x, double y)
{
    // The picture offset and the focal length are both in pixels, so normalizing leaves only their
    // ratio; y is subtracted because picture y runs down while up points up.
    const Vec3 direction = pose.forward * lens.focal + pose.right * (x - lens.centre_x) - pose.up * (y - lens.centre_y);
    return { pose.position, normalize(direction) };
}

namespace {

constexpr double degrees = 3.14159265358979323846 / 180.0;

// Turns v about the x axis so that +z goes towards +y as angle grows.
Vec3 turn_about_x(Vec3 v, double angle)
{
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    return { v.x, v.y * c + v.z * s, v.z * c - v.y * s };
}

} // namespace

CameraPose orbit_pose(const Orbit& orbit, double angle_degrees)
{
    const double lean = orbit.lean_degrees * degrees;
    const double angle = angle_degrees * degrees;
    // With lean 0 the camera stands at (target_x, 0, distance); a lean tilts that offset from +z
    // towards +x before the whole position is turned about the x axis.
    const Vec3 offset { orbit.distance * std::sin(lean), 0.0, orbit.distance * std::cos(lean) };
    const Vec3 target { orbit.target_x, 0.0, 0.0 };
    const Vec3 position = turn_about_x(target + offset, angle);
    const Vec3 forward = normalize(target - position);
    const Vec3 up = turn_about_x({ 0.0, 1.0, 0.0 }, angle);
    // right is forward × up; forward points at target, which stays on the x axis under the turn.
    return { position, target, normalize(cross(forward, up)), up, forward };
}

Lens fit_lens(
    const std::vector<Vec3>& points, const std::vector<CameraPose>& poses, double width, double height, double margin)
{
    constexpr double far = std::numeric_limits<double>::infinity();
    double left = far;
    double right = -far;
    double bottom = far;
    double top = -far;
    for (const CameraPose& pose : poses) {
        for (const Vec3 p : points) {
            const Vec3 offset = p - pose.position;
            const double depth = dot(offset, pose.forward);
            // Each point becomes a slope per unit of depth across and up; all poses together set
            // the extent the lens must cover.
            const double across = dot(offset, pose.right) / depth;
            const double upward = dot(offset, pose.up) / depth;
            left = std::min(left, across);
            right = std::max(right, across);
            bottom = std::min(bottom, upward);
            top = std::max(top, upward);
        }
    }
    // The smaller scale makes both directions fit: width 800, margin 20 and a span of slopes of
    // 0.5 give a focal length of 1520.
    const double focal = std::min((width - 2.0 * margin) / (right - left), (height - 2.0 * margin) / (top - bottom));
    // The middle of the span of slopes lands on the middle of the picture; for y the sign flips
    // because picture y runs down.
    return { focal, 0.5 * width - focal * 0.5 * (left + right), 0.5 * height + focal * 0.5 * (bottom + top) };
}
