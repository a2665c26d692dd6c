// The fixed sample patterns that antialias the frames and soften their shadows.
#include "pixel_samples.hpp"

#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace {

// With 5 samples per axis, a pixel must get 25 samples in [0, 1), each in a different cell of a 5
// x 5 grid; this is checked at two corners and one inner pixel.
TEST(PixelSamples, PutOneSampleInEachCellOfThePixelsGrid)
{
    for (const auto& [column, row] : { std::pair { 0, 0 }, std::pair { 351, 7 }, std::pair { 699, 699 } }) {
        const auto samples = pixel_samples(column, row, 5);
        ASSERT_EQ(samples.size(), 25U);
        std::set<std::pair<int, int>> cells;
        for (const PixelSample& sample : samples) {
            ASSERT_GE(sample.x, 0.0);
            ASSERT_LT(sample.x, 1.0);
            ASSERT_GE(sample.y, 0.0);
            ASSERT_LT(sample.y, 1.0);
            // Truncating the scaled coordinate gives a cell index from 0 to 4: x = 0.43 gives 2.
            cells.insert({ static_cast<int>(sample.x * 5), static_cast<int>(sample.y * 5) });
            // The light and ambient offsets must fall inside the unit disc.
            EXPECT_LE(sample.light_x * sample.light_x + sample.light_y * sample.light_y, 1.0);
            EXPECT_LE(sample.ambient_x * sample.ambient_x + sample.ambient_y * sample.ambient_y, 1.0);
        }
        EXPECT_EQ(cells.size(), 25U);
    }
}

// The same pixel must give the same samples, and the next column must differ in at least one x.
TEST(PixelSamples, DependOnlyOnThePixelsPlace)
{
    const auto first = pixel_samples(120, 340, 4);
    const auto again = pixel_samples(120, 340, 4);
    const auto neighbour = pixel_samples(121, 340, 4);
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i].x, again[i].x);
        EXPECT_EQ(first[i].light_y, again[i].light_y);
    }
    bool differs = false;
    for (std::size_t i = 0; i < first.size(); ++i)
        differs = differs || first[i].x != neighbour[i].x;
    EXPECT_TRUE(differs) << "neighbouring pixels should not share one jitter pattern";
}

} // namespace
