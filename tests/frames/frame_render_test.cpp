// Rendering is repeatable: the same scene and view give the same bytes on any thread count.
#include "frame_render.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine_model.hpp"
#include "frame_views.hpp"

namespace {

// A small picture of frame number, with the lens scaled down to match, to keep the test quick.
Image small_frame(const Scene& scene, int number, int threads)
{
    constexpr int size = 96;
    constexpr double scale = static_cast<double>(size) / frame_size;
    const Lens full = frame_lens(scene);
    const Lens lens { full.focal * scale, full.centre_x * scale, full.centre_y * scale };
    return render_frame(scene, frame_pose(number), lens, { size, size, 3, threads });
}

TEST(FrameRender, GivesTheSameBytesOnAnyThreadCountAndEveryRun)
{
    const Scene scene = build_inline_four();
    const Image single = small_frame(scene, 4, 1);
    EXPECT_EQ(small_frame(scene, 4, 1).rgb, single.rgb);
    EXPECT_EQ(small_frame(scene, 4, 3).rgb, single.rgb);
    EXPECT_EQ(small_frame(scene, 4, 8).rgb, single.rgb);
}

TEST(FrameRender, DrawsTheMechanismLitOnBlack)
{
    const Scene scene = build_inline_four();
    const Image image = small_frame(scene, 1, 4);
    ASSERT_EQ(image.rgb.size(), 96U * 96U * 3U);
    // The corners are untouched background, and some of the mechanism is brightly lit.
    for (const std::size_t pixel :
        { std::size_t { 0 }, std::size_t { 95 }, std::size_t { 96 * 95 }, std::size_t { 96 * 96 - 1 } }) {
        EXPECT_EQ(image.rgb[3 * pixel] + image.rgb[3 * pixel + 1] + image.rgb[3 * pixel + 2], 0);
    }
    EXPECT_GT(*std::max_element(image.rgb.begin(), image.rgb.end()), 200);
}

} // namespace
