// The least SDL2 window that shows the first frame: the bench's reference for how soon brelvox
// reaches the screen, how long it takes to paint a frame and how much memory it holds.
//
// It starts SDL on X11 with the software framebuffer, opens one 703 x 702 window, decodes the
// built-in frame01 with TurboJPEG, copies it to (2, 2) and puts it on screen: nothing more
// before the frame is there.
//
//   brelvox_reference_window                      show frame01 and wait
//   brelvox_reference_window --all-frames         then decode the other 23 frames and wait,
//                                                 holding all 24 as brelvox does
//   brelvox_reference_window --passes N --runs R  then decode the other 23 and paint the
//                                                 frames one after another N times, R runs,
//                                                 and print the mean milliseconds per paint
//                                                 of each run

#include "embedded_frames.h"
#include "window_description.h"

#include <SDL.h>
#include <turbojpeg.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace window_description;

using Pixels = std::unique_ptr<std::uint32_t[]>;

void fail(const std::string& message)
{
    std::fprintf(stderr, "brelvox_reference_window: %s\n", message.c_str());
    std::exit(1);
}

Pixels decode(std::span<const unsigned char> jpeg)
{
    tjhandle decoder = tjInitDecompress();
    Pixels pixels = std::make_unique_for_overwrite<std::uint32_t[]>(std::size_t { frame_width * frame_height });
    if (!decoder
        || tjDecompress2(decoder, jpeg.data(), static_cast<unsigned long>(jpeg.size()),
               reinterpret_cast<unsigned char*>(pixels.get()), frame_width, frame_width * 4, frame_height, TJPF_BGRX, 0)
            != 0)
        fail("a frame cannot be decoded");
    tjDestroy(decoder);
    return pixels;
}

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
    const std::vector<std::string> args(argv + 1, argv + argc);
    int passes = 0;
    int runs = 0;
    bool all_frames = false;
    if (args.size() == 4 && args[0] == "--passes" && args[2] == "--runs") {
        passes = std::atoi(args[1].c_str());
        runs = std::atoi(args[3].c_str());
        all_frames = true;
    } else if (args.size() == 1 && args[0] == "--all-frames") {
        all_frames = true;
    } else if (!args.empty()) {
        fail("usage: brelvox_reference_window [--all-frames | --passes N --runs R]");
    }

    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
        fail(SDL_GetError());
    SDL_Window* window = SDL_CreateWindow(
        "brelvox reference window", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, client_width, client_height, 0);
    if (!window)
        fail(SDL_GetError());
    const std::array<std::span<const unsigned char>, 24> jpegs = embedded_frames();
    std::array<Pixels, 24> frames;
    frames[0] = decode(jpegs[0]);
    paint(window, frames[0].get());

    if (all_frames) {
        for (std::size_t i = 1; i < frames.size(); ++i)
            frames[i] = decode(jpegs[i]);
    }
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
