#include "playing_figures.h"

#include "program.h"
#include "timing.h"

#include <stdexcept>
#include <thread>

namespace {

constexpr int launches = 5;
constexpr auto settle = 500ms;     // from the window's appearance to the first look
constexpr auto watch_for = 2500ms; // how long the frames are watched
constexpr auto memory_at = 3200ms; // from start to reading the resident set

// Frames per second over watch_for: the frame steps from the first change seen to the last,
// over the time between them. A step that skips frames counts every frame skipped, so a
// slow capture loses none.
double frames_per_second(Program& program, const FramesOnScreen& frames)
{
    int last_frame = 0;
    int steps = -1; // until the first change
    BenchClock::time_point first_change {};
    BenchClock::time_point last_change {};
    const BenchClock::time_point end = BenchClock::now() + watch_for;
    while (BenchClock::now() < end) {
        const BenchClock::time_point looked = BenchClock::now();
        const int frame = frames.frame_shown(program.capture());
        if (frame == 0 || frame == last_frame)
            continue;
        if (steps < 0 && last_frame != 0) {
            steps = 0;
            first_change = looked;
        } else if (steps >= 0) {
            steps += (frame - last_frame + 24) % 24;
            last_change = looked;
        }
        last_frame = frame;
    }
    if (steps < 2)
        throw std::runtime_error("the frames did not move on screen");
    return steps / std::chrono::duration<double>(last_change - first_change).count();
}

double resident_mib_at(Program& program, BenchClock::time_point start)
{
    std::this_thread::sleep_until(start + memory_at);
    return static_cast<double>(program.resident_kib()) / 1024;
}

} // namespace

std::vector<Figure> playing_figures(
    const std::string& program_path, const std::string& reference_window, const FramesOnScreen& frames)
{
    VirtualDisplay display;
    VirtualDisplay reference_display; // a window of its own would cover the program's
    Figure frame_rate { "frames/s on screen at the start pace (Xvfb)", "fps", {}, {}, {}, Goal::within(25, 0.10, "fps"),
        {} };
    Figure memory { "resident memory while playing", "MiB", {}, {},
        "reference window holding the 24 decoded frames, read as long after start", Goal::at_most(75, "MiB"), {} };

    // The reference starts beside each launch, on its own server, and idles while the
    // program is watched.
    for (int launch = 0; launch < launches; ++launch) {
        const BenchClock::time_point start = BenchClock::now();
        Program program(program_path, display);
        Program reference(reference_window, reference_display, Program::Trace::none, { "--all-frames" });
        program.window();
        reference.window();
        std::this_thread::sleep_for(settle);
        frame_rate.samples.push_back(frames_per_second(program, frames));
        memory.samples.push_back(resident_mib_at(program, start));
        memory.reference.push_back(static_cast<double>(reference.resident_kib()) / 1024);
    }
    return { frame_rate, memory };
}
