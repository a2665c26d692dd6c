#include "launch_figure.h"

#include "frame_probe.h"
#include "program.h"
#include "timing.h"

#include <X11/Xlib.h>

#include <stdexcept>
#include <thread>
#include <utility>
#include <vector>

namespace {

constexpr int launches = 31;

// A window can vanish between two looks at it; the look then fails and is simply repeated.
int ignore_x_error(Display*, XErrorEvent*)
{
    return 0;
}

struct Launch {
    double ms = 0;
    bool saw_frame01 = false;
};

// Where the program at path opens its window: a launch of its own, which also warms the page
// cache for the ones that are timed.
std::pair<int, int> where_it_opens(const std::string& path, const VirtualDisplay& display, const FramesOnScreen& frames)
{
    Program program(path, display);
    for (const auto deadline = BenchClock::now() + 10s; BenchClock::now() < deadline;) {
        if (frames.frame_shown(program.capture()) != 0)
            return program.client_place();
    }
    throw std::runtime_error(path + " did not show a frame within 10 s");
}

// From the spawn of path to the first look that finds frame01 or frame02 on the screen where
// its window opens. The program shows frame01 only while it loads the other frames, some
// milliseconds, and its first pass then moves on to frame02. A look that finds frame02 first
// therefore also bounds the time of frame01 from above. A whole capture of the window then
// confirms the frame and its place, outside the timed span.
Launch first_frame(const std::string& path, const VirtualDisplay& display, FrameProbe& probe, std::pair<int, int> place,
    const FramesOnScreen& frames)
{
    Program program(path, display);
    const BenchClock::time_point start = program.started();
    while (BenchClock::now() - start < 10s) {
        const int holder = probe.frame_shown();
        if (holder == 0) {
            // A pause between looks, so that they do not keep the X server from the program.
            std::this_thread::sleep_for(200us);
            continue;
        }
        const BenchClock::time_point seen = BenchClock::now();
        if (frames.frame_shown(program.capture()) == 0 || program.client_place() != place)
            throw std::runtime_error(path + ": the frame seen on the screen is not its window's");
        return { to_ms(seen - start), holder == 1 };
    }
    throw std::runtime_error(path + " did not show frame01 within 10 s");
}

} // namespace

Figure launch_figure(const std::string& program, const std::string& reference_window, const FramesOnScreen& frames)
{
    XSetErrorHandler(ignore_x_error);
    VirtualDisplay display;
    Figure figure { "launch to first frame on screen (Xvfb)", "ms", {}, {},
        "reference window: the least SDL2 window that shows frame01, decoding it alone", Goal::ratio_at_most(1.0), {} };

    // One launch of each first, unmeasured, so both start from a warm page cache.
    const std::pair<int, int> program_place = where_it_opens(program, display, frames);
    const std::pair<int, int> reference_place = where_it_opens(reference_window, display, frames);
    const std::vector<std::pair<int, const Picture*>> first_two { { 1, &frames.frame(1) }, { 2, &frames.frame(2) } };
    FrameProbe program_probe(display.name(), program_place.first, program_place.second, first_two);
    FrameProbe reference_probe(display.name(), reference_place.first, reference_place.second, first_two);
    int frame01_seen = 0;
    for (int launch = 0; launch < launches; ++launch) {
        const Launch launched = first_frame(program, display, program_probe, program_place, frames);
        figure.samples.push_back(launched.ms);
        frame01_seen += launched.saw_frame01 ? 1 : 0;
        std::this_thread::sleep_for(50ms);
        figure.reference.push_back(first_frame(reference_window, display, reference_probe, reference_place, frames).ms);
        std::this_thread::sleep_for(50ms);
    }
    figure.note
        = "frame01 itself seen in " + std::to_string(frame01_seen) + " of " + std::to_string(launches) + " launches";
    if (frame01_seen < launches)
        figure.note += "; in the others frame02 had already replaced it (the first pass moves on after the loading)";
    return figure;
}
