#pragma once

#include <vector>

#include "ray.hpp"

// Where the camera stands, the point it looks at and which way is which; right, up and forward
// are orthonormal.
struct CameraPose {
    Vec3 position;
    Vec3 target;
    Vec3 right;
    Vec3 up;
    Vec3 forward;
};

// A pinhole lens, in pixels: the focal length and where the optical axis meets the picture.
// Picture x runs right and y runs down.
struct Lens {
    double focal = 1.0;
    double centre_x = 0.0;
    double centre_y = 0.0;
};

// The ray through picture point (x, y); pixel (i, j) covers [i, i + 1) x [j, j + 1).
Ray camera_ray(const CameraPose& pose, const Lens& lens, double x, double y);

// The camera circling the x axis, which it keeps at the middle of its view: at angle 0 it looks
// from +z, at 90 degrees from +y. It stands off the circle's plane along +x by lean_degrees,
// so that the mechanism shows its length in depth.
struct Orbit {
    double target_x = 0.0;
    double distance = 1.0;
    double lean_degrees = 0.0;
};

CameraPose orbit_pose(const Orbit& orbit, double angle_degrees);

// The lens that fits every point into the picture area [margin, width - margin] x
// [margin, height - margin] from every pose, as large as it can and centred.
Lens fit_lens(
    const std::vector<Vec3>& points, const std::vector<CameraPose>& poses, double width, double height, double margin);
