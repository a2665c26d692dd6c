#pragma once

#include <vector>

#include "camera.hpp"
#include "scene.hpp"

// The pictures the viewer plays: 24 views, 15 degrees apart round the crankshaft axis, so that
// the last leads back into the first.
constexpr int frame_count = 24;
constexpr double frame_step_degrees = 15.0;
constexpr int frame_size = 700;
// The viewer hides the last column under its border, so the mechanism keeps out of it.
constexpr int visible_width = frame_size - 1;
// Pixels kept clear round the mechanism in every view.
constexpr double frame_margin = 8.0;

// The camera for frame number (1 to frame_count).
CameraPose frame_pose(int number);

// The lens that keeps the whole mechanism in every frame and fills them as far as the margin
// allows.
Lens frame_lens(const Scene& scene);
