#include "frame_views.hpp"

namespace {

// Far enough for a gentle perspective; a little to the front so the row of cylinders recedes.
constexpr Orbit orbit { 0.0, 2400.0, 22.0 };

} // namespace

CameraPose frame_pose(int number)
{
    return orbit_pose(orbit, frame_step_degrees * (number - 1));
}

Lens frame_lens(const Scene& scene)
{
    std::vector<CameraPose> poses;
    for (int number = 1; number <= frame_count; ++number)
        poses.push_back(frame_pose(number));
    return fit_lens(outline_points(scene), poses, visible_width, frame_size, frame_margin);
}
