// The camera round the mechanism: an even orbit, and a mechanism that stays whole in every frame
// and fills the frames.
#include "frame_views.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine_model.hpp"
#include "pixel_samples.hpp"

namespace {

constexpr double pi = 3.14159265358979323846;

// The camera's angle round the crankshaft axis (x), seen from +x.
double angle_round_axis(const CameraPose& pose)
{
    return std::atan2(pose.position.y, pose.position.z);
}

TEST(FrameOrbit, StepsEvenlyRoundTheCrankshaftAndClosesTheLoop)
{
    for (int number = 1; number <= frame_count; ++number) {
        const CameraPose here = frame_pose(number);
        const CameraPose next = frame_pose(number % frame_count + 1);
        double step = angle_round_axis(next) - angle_round_axis(here);
        step = std::remainder(step, 2.0 * pi);
        EXPECT_NEAR(step, 15.0 * pi / 180.0, 1e-12) << "from frame " << number;
        EXPECT_NEAR(next.position.x, here.position.x, 1e-9) << "the orbit keeps its place on the axis";
        EXPECT_NEAR(std::hypot(next.position.y, next.position.z), std::hypot(here.position.y, here.position.z), 1e-9);
    }
}

TEST(FrameOrbit, LooksAtTheCrankshaftAxis)
{
    for (int number = 1; number <= frame_count; ++number) {
        const CameraPose pose = frame_pose(number);
        EXPECT_EQ(pose.target.y, 0.0) << "frame " << number;
        EXPECT_EQ(pose.target.z, 0.0) << "frame " << number;
        const Vec3 sight = normalize(pose.target - pose.position);
        EXPECT_NEAR(dot(sight, pose.forward), 1.0, 1e-12) << "frame " << number;
    }
}

// Whether any part, metal or glass, shows in pixel (column, row) of a frame.
bool shows_mechanism(
    const Scene& scene, const CameraPose& pose, const Lens& lens, int column, int row, int samples_per_axis)
{
    for (const PixelSample& sample : pixel_samples(column, row, samples_per_axis)) {
        const Ray ray = camera_ray(pose, lens, column + sample.x, row + sample.y);
        if (nearest_surface(scene, ray, 0.0, 1e9) || glass_spans(scene, ray, 1e9).count > 0) {
            return true;
        }
    }
    return false;
}

// The mechanism is all in one piece round the middle of the picture, so it stays in the
// frame as long as nothing of it reaches the band along the picture's edges.
TEST(FrameFit, LeavesTheEdgesAndTheHiddenLastColumnClearInEveryFrame)
{
    const Scene scene = build_inline_four();
    const Lens lens = frame_lens(scene);
    constexpr int band = 4;
    for (int number = 1; number <= frame_count; ++number) {
        const CameraPose pose = frame_pose(number);
        int touched = 0;
        for (int row = 0; row < frame_size; ++row) {
            for (int column = 0; column < frame_size; ++column) {
                const bool near_edge
                    = row < band || row >= frame_size - band || column < band || column >= visible_width - band;
                if (near_edge && shows_mechanism(scene, pose, lens, column, row, 4))
                    ++touched;
            }
        }
        EXPECT_EQ(touched, 0) << "frame " << number;
    }
}

// Over the whole turn the mechanism comes close to each edge of the visible picture.
TEST(FrameFit, FillsThePictureOverTheTurn)
{
    const Scene scene = build_inline_four();
    const Lens lens = frame_lens(scene);
    constexpr int reach = 40;
    bool left = false;
    bool right = false;
    bool top = false;
    bool bottom = false;
    for (int number = 1; number <= frame_count; ++number) {
        const CameraPose pose = frame_pose(number);
        for (int row = 0; row < frame_size; ++row) {
            for (int column = 0; column < visible_width; ++column) {
                const bool near_left = column < reach;
                const bool near_right = column >= visible_width - reach;
                const bool near_top = row < reach;
                const bool near_bottom = row >= frame_size - reach;
                if (!(near_left || near_right || near_top || near_bottom)
                    || !shows_mechanism(scene, pose, lens, column, row, 1)) {
                    continue;
                }
                left = left || near_left;
                right = right || near_right;
                top = top || near_top;
                bottom = bottom || near_bottom;
            }
        }
    }
    EXPECT_TRUE(left);
    EXPECT_TRUE(right);
    EXPECT_TRUE(top);
    EXPECT_TRUE(bottom);
}

} // namespace
