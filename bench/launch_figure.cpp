#include "launch_figure.h"

#include "frame_probe.h"
#include "program.h"
#include "timing.h"

#include <X11/Xlib.h>

#include <stdexcept>
#include <thread>

namespace {

constexpr int launches = 15;

// A window can vanish between two looks at it; the look then fails and is simply repeated.
int ignore_x_error(Display*, XErrorEvent*)
{
    return 0;
}

struct Launch {
    double ms = 0;
    bool saw_frame01 = false;
};

// From the spawn of path to the first look that finds a frame in its window. The program
// shows frame01 for only a millisecond or two: its first pass moves on to frame02 before it
// pauses. A look that finds frame02 first therefore also bounds the time of frame01 from
// above. A whole capture then confirms the frame, outside the timed span.
Launch first_frame(const std::string& path, const VirtualDisplay& display, const FramesOnScreen& frames)
{
    Program program(path, display);
    const BenchClock::time_point start = program.started();
    FrameProbe probe(display.name(), program.window(), { { 1, &frames.frame(1) }, { 2, &frames.frame(2) } });
    while (BenchClock::now() - start < 10s) {
        const int holder = probe.frame_shown();
        if (holder == 0)
            continue;
        const BenchClock::time_point seen = BenchClock::now();
        if (frames.frame_shown(program.capture()) != 0)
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
        "reference window: 8-thread decode while SDL starts, frame01 through the window surface",
        Goal::at_most(60, "ms"), {} };

    // One launch of each first, unmeasured, so both start from a warm page cache.
    first_frame(program, display, frames);
    first_frame(reference_window, display, frames);
    int frame01_seen = 0;
    for (int launch = 0; launch < launches; ++launch) {
        const Launch launched = first_frame(program, display, frames);
        figure.samples.push_back(launched.ms);
        frame01_seen += launched.saw_frame01 ? 1 : 0;
        std::this_thread::sleep_for(50ms);
        figure.reference.push_back(first_frame(reference_window, display, frames).ms);
        std::this_thread::sleep_for(50ms);
    }
    figure.note
        = "frame01 itself seen in " + std::to_string(frame01_seen) + " of " + std::to_string(launches) + " launches";
    if (frame01_seen < launches)
        figure.note += "; in the others frame02 had already replaced it (the first pass moves on before it pauses)";
    return figure;
}
