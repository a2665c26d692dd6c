// The least a window can do to show the first frame: the bench's reference for how soon
// brelvox reaches the screen, how long it takes to paint a frame and how much memory it holds.
//
// It decodes the same 24 built-in frames on 8 threads while SDL starts, then presents frame01
// through the window surface, where brelvox shows it, and waits for the window to close.
//
//   brelvox_reference_window                      show frame01 and wait
//   brelvox_reference_window --passes N --runs R  then paint the frames one after another
//                                                 N times, R runs, and print the mean
//                                                 milliseconds per paint of each run

#include "embedded_frames.h"
#include "window_description.h"

#include <SDL.h>
#include <turbojpeg.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace window_description;

using Pixels = std::unique_ptr<std::uint32_t[]>;

void fail(const std::string& message)
{
    std::fprintf(stderr, "brelvox_reference_window: %s\n", message.c_str());
    std::exit(1);
}

class ParallelDecode {
public:
    ParallelDecode()
    {
        for (int i = 0; i < 8; ++i)
            workers.emplace_back([this] { decode_some(); });
    }

    std::array<Pixels, 24> finish()
    {
        workers.clear(); // joins
        if (failed)
            fail("a frame cannot be decoded");
        return std::move(frames);
    }

private:
    void decode_some()
    {
        tjhandle decoder = tjInitDecompress();
        for (std::size_t i = next++; i < jpegs.size(); i = next++) {
            const auto size = static_cast<unsigned long>(jpegs[i].size());
            frames[i] = std::make_unique_for_overwrite<std::uint32_t[]>(std::size_t { frame_width * frame_height });
            if (!decoder
                || tjDecompress2(decoder, jpegs[i].data(), size, reinterpret_cast<unsigned char*>(frames[i].get()),
                       frame_width, frame_width * 4, frame_height, TJPF_BGRX, 0)
                    != 0)
                failed = true;
        }
        tjDestroy(decoder);
    }

    std::array<std::span<const unsigned char>, 24> jpegs = embedded_frames();
    std::array<Pixels, 24> frames;
    std::atomic<std::size_t> next { 0 };
    std::atomic<bool> failed { false };
    std::vector<std::jthread> workers;
};

// Copies a frame to the inner corner of the window, clipped as brelvox clips it, and puts
// it on screen.
void paint(SDL_Window* window, const std::uint32_t* frame)
{
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (!surface)
        fail(SDL_GetError());
    const int width = std::min(frame_width, std::min(inner_width, surface->w - edge));
    const int height = std::min(frame_height, std::min(inner_height, surface->h - edge));
    auto* corner = static_cast<Uint8*>(surface->pixels) + edge * surface->pitch + edge * surface->format->BytesPerPixel;
    SDL_ConvertPixels(
        width, height, SDL_PIXELFORMAT_RGB888, frame, frame_width * 4, surface->format->format, corner, surface->pitch);
    const SDL_Rect rect { edge, edge, width, height };
    SDL_UpdateWindowSurfaceRects(window, &rect, 1);
}

void drain_events()
{
    SDL_PumpEvents();
    SDL_Event event;
    while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
        if (event.type == SDL_QUIT)
            std::exit(0);
    }
}

void print_paint_runs(SDL_Window* window, const std::array<Pixels, 24>& frames, int passes, int runs)
{
    std::size_t next_frame = 1;
    for (int run = 0; run < runs; ++run) {
        const auto start = std::chrono::steady_clock::now();
        for (int pass = 0; pass < passes; ++pass) {
            paint(window, frames[next_frame].get());
            next_frame = (next_frame + 1) % frames.size();
            drain_events();
        }
        const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;
        std::printf("%.6f\n", elapsed.count() / passes);
        std::fflush(stdout);
    }
}

} // namespace

int main(int argc, char** argv)
{
    int passes = 0;
    int runs = 0;
    if (argc == 5 && std::string(argv[1]) == "--passes" && std::string(argv[3]) == "--runs") {
        passes = std::atoi(argv[2]);
        runs = std::atoi(argv[4]);
    } else if (argc != 1) {
        fail("usage: brelvox_reference_window [--passes N --runs R]");
    }

    ParallelDecode decoding;
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
        fail(SDL_GetError());
    SDL_Window* window = SDL_CreateWindow(
        "brelvox reference window", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, client_width, client_height, 0);
    if (!window)
        fail(SDL_GetError());
    const std::array<Pixels, 24> frames = decoding.finish();
    paint(window, frames[0].get());

    if (runs > 0) {
        print_paint_runs(window, frames, passes, runs);
        return 0;
    }
    for (;;) {
        SDL_Event event;
        if (!SDL_WaitEvent(&event) || event.type == SDL_QUIT)
            return 0;
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED)
            paint(window, frames[0].get());
    }
}
