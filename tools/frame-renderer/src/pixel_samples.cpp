#include "pixel_samples.hpp"

#include <cmath>
#include <cstdint>
#include <numeric>
#include <tuple>
#include <utility>

namespace {

// A well-mixing integer hash (lowbias32), the only source of variation between samples.
std::uint32_t mix(std::uint32_t x)
{
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}

double unit_from(std::uint32_t bits)
{
    return (bits >> 8) * (1.0 / 16777216.0);
}

// Maps the unit square onto the unit disc keeping strata apart (Shirley and Chiu's mapping).
std::pair<double, double> square_to_disc(double a, double b)
{
    const double quarter_pi = 0.78539816339744830962;
    const double x = 2.0 * a - 1.0;
    const double y = 2.0 * b - 1.0;
    if (x == 0.0 && y == 0.0)
        return { 0.0, 0.0 };
    if (std::abs(x) > std::abs(y)) {
        const double angle = quarter_pi * (y / x);
        return { x * std::cos(angle), x * std::sin(angle) };
    }
    const double angle = 2.0 * quarter_pi - quarter_pi * (x / y);
    return { y * std::cos(angle), y * std::sin(angle) };
}

} // namespace

std::vector<PixelSample> pixel_samples(int column, int row, int per_axis)
{
    const auto count = static_cast<std::size_t>(per_axis * per_axis);
    std::uint32_t state
        = mix(static_cast<std::uint32_t>(column) * 0x9e3779b9U ^ mix(static_cast<std::uint32_t>(row) + 0x632be5abU));
    const auto next = [&state] { return state = mix(state + 0x6d2b79f5U); };

    const auto shuffled = [&] {
        std::vector<std::size_t> order(count);
        std::iota(order.begin(), order.end(), std::size_t { 0 });
        for (std::size_t i = count - 1; i > 0; --i)
            std::swap(order[i], order[next() % (i + 1)]);
        return order;
    };
    const std::vector<std::size_t> light_order = shuffled();
    const std::vector<std::size_t> ambient_order = shuffled();

    const auto cells = static_cast<std::size_t>(per_axis);
    const double cell = 1.0 / per_axis;
    // A jittered point of the unit disc from cell number stratum of the grid.
    const auto disc_point = [&](std::size_t stratum) {
        const double a = (static_cast<double>(stratum % cells) + unit_from(next())) * cell;
        // The row of the cell: whole-number division on purpose.
        const double b
            = (static_cast<double>(stratum / cells) + unit_from(next())) * cell; // NOLINT(bugprone-integer-division)
        return square_to_disc(a, b);
    };
    std::vector<PixelSample> samples(count);
    for (std::size_t k = 0; k < count; ++k) {
        PixelSample& sample = samples[k];
        sample.x = (static_cast<double>(k % cells) + unit_from(next())) * cell;
        sample.y = (static_cast<double>(k / cells) + unit_from(next())) * cell; // NOLINT(bugprone-integer-division)
        std::tie(sample.light_x, sample.light_y) = disc_point(light_order[k]);
        std::tie(sample.ambient_x, sample.ambient_y) = disc_point(ambient_order[k]);
    }
    return samples;
}
