/*
 * Renders one frame: each pixel averages tone-mapped samples from radiance_along, is encoded to
 * sRGB bytes and stored in a row-major RGB buffer. render_frame sizes the buffer and builds the
 * studio once from the pose. The calling thread and threads − 1 helpers then claim rows from a
 * shared atomic counter until none remain. Rows are disjoint, so the writes need no locking.
 */
#include "frame_render.hpp"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstddef>
#include <thread>
#include <vector>

#include "shading.hpp"
#include "studio.hpp"

namespace {

// Scales linear light before the curve: an input of 1.0 becomes 0.7 and leaves the curve at about
// 0.717.
constexpr double exposure = 0.7;

// Narkowicz's fit of the ACES film curve: highlights roll off softly instead of clipping.
double film_curve(double x)
{
    x *= exposure;
    return std::clamp(x * (2.51 * x + 0.03) / (x * (2.43 * x + 0.59) + 0.14), 0.0, 1.0);
}

std::uint8_t srgb_byte(double linear)
{
    // Standard sRGB encoding, with a linear toe below 0.0031308 and a 1/2.4 power above it; linear
    // 0.5 encodes to about 0.735, which is byte 188.
    const double encoded = linear <= 0.0031308 ? 12.92 * linear : 1.055 * std::pow(linear, 1.0 / 2.4) - 0.055;
    return static_cast<std::uint8_t>(std::lround(std::clamp(encoded, 0.0, 1.0) * 255.0));
}

void render_row(const Scene& scene, const Studio& studio, const CameraPose& pose, const Lens& lens,
    const RenderSettings& settings, int row, Image& image)
{
    for (int column = 0; column < settings.width; ++column) {
        const auto samples = pixel_samples(column, row, settings.samples_per_axis);
        // Each sample goes through the film curve before averaging, so edges against bright
        // highlights stay smooth.
        Vec3 sum;
        for (const PixelSample& sample : samples) {
            const Ray ray = camera_ray(pose, lens, column + sample.x, row + sample.y);
            const Vec3 light = radiance_along(scene, studio, ray, sample);
            sum += Vec3 { film_curve(light.x), film_curve(light.y), film_curve(light.z) };
        }
        const Vec3 mean = sum / static_cast<double>(samples.size());
        // Three bytes a pixel in row-major order: row 2, column 5 of a 700-wide image starts at
        // byte 3 × 1405 = 4215.
        const auto at = 3
            * (static_cast<std::size_t>(row) * static_cast<std::size_t>(settings.width)
                + static_cast<std::size_t>(column));
        image.rgb[at] = srgb_byte(mean.x);
        image.rgb[at + 1] = srgb_byte(mean.y);
        image.rgb[at + 2] = srgb_byte(mean.z);
    }
}

} // namespace

Image render_frame(const Scene& scene, const CameraPose& pose, const Lens& lens, const RenderSettings& settings)
{
    Image image { settings.width, settings.height,
        std::vector<std::uint8_t>(
            3 * static_cast<std::size_t>(settings.width) * static_cast<std::size_t>(settings.height)) };
    const Studio studio = studio_for(pose);
    std::atomic<int> next_row { 0 };
    const auto work = [&] {
        for (int row = next_row++; row < settings.height; row = next_row++) {
            render_row(scene, studio, pose, lens, settings, row, image);
        }
    };
    std::vector<std::thread> helpers;
    for (int i = 1; i < settings.threads; ++i)
        helpers.emplace_back(work);
    work();
    // The joins must finish before returning, because work captures image and next_row by
    // reference.
    for (std::thread& helper : helpers)
        helper.join();
    return image;
}
