// Renders the viewer's engine frames: frame-renderer OUTPUT_DIR [FRAME_NUMBER...]
// With no frame numbers it renders all of them, frame01.jpg to frame24.jpg.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine_model.hpp"
#include "frame_render.hpp"
#include "frame_views.hpp"
#include "jpeg_writer.hpp"

namespace {

// 49 samples a pixel: smooth edges and soft shadows without grain, in about three seconds a
// frame on eight cores.
constexpr int samples_per_axis = 7;

// Frame numbers come from argv[2] onward. A number outside 1 to frame_count, or one std::stoi
// cannot read, throws, and main reports it. Repeated numbers are rendered again.
std::vector<int> frames_asked(int argc, char** argv)
{
    std::vector<int> numbers;
    for (int i = 2; i < argc; ++i) {
        const int number = std::stoi(argv[i]);
        if (number < 1 || number > frame_count)
            throw std::out_of_range("no such frame: " + std::string(argv[i]));
        numbers.push_back(number);
    }
    if (numbers.empty()) {
        for (int number = 1; number <= frame_count; ++number)
            numbers.push_back(number);
    }
    return numbers;
}

std::string frame_name(int number)
{
    // Sixteen bytes hold any name in range: frame 7 gives frame07.jpg.
    char name[16];
    std::snprintf(name, sizeof name, "frame%02d.jpg", number);
    return name;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIR [FRAME_NUMBER...]\n", argv[0]);
        // Exit status 2 marks a usage error; status 1 marks any exception below.
        return 2;
    }
    try {
        const std::filesystem::path output = argv[1];
        std::filesystem::create_directories(output);
        const Scene scene = build_inline_four();
        // The lens is fitted over all frame_count poses even when only some frames are asked for,
        // so a given frame always comes out with the same scale and framing.
        const Lens lens = frame_lens(scene);
        // hardware_concurrency may report 0, so at least one thread is used.
        const int threads = static_cast<int>(std::max(1U, std::thread::hardware_concurrency()));
        const RenderSettings settings { frame_size, frame_size, samples_per_axis, threads };
        for (const int number : frames_asked(argc, argv)) {
            const std::filesystem::path path = output / frame_name(number);
            write_jpeg(render_frame(scene, frame_pose(number), lens, settings), path);
            std::printf("%s %ju bytes\n", path.c_str(), static_cast<std::uintmax_t>(std::filesystem::file_size(path)));
            // Flushing after each frame makes progress show at once when the output is piped.
            std::fflush(stdout);
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "frame-renderer: %s\n", error.what());
        return 1;
    }
    return 0;
}
