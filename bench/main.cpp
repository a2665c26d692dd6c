// brelvox_bench: measures brelvox's pace, launch, decoding, loop pass and memory, each
// beside a reference measured in the same run and its goal, and prints a table.
//
//   brelvox_bench           report only; exits 0 whatever the figures
//   brelvox_bench --check   exits 1 if any figure misses its goal

#include "decode_figures.h"
#include "figure.h"
#include "frames_on_screen.h"
#include "launch_figure.h"
#include "loop_pass_figure.h"
#include "pace_figures.h"
#include "playing_figures.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

// Other work on the machine slows every figure; the load average at the start tells of it.
std::string load_average()
{
    std::ifstream loadavg("/proc/loadavg");
    std::string one_minute;
    loadavg >> one_minute;
    return one_minute.empty() ? "unknown" : one_minute;
}

void report(const char* title, const std::vector<Figure>& section, std::vector<Figure>& all)
{
    std::printf("%s\n", title);
    for (const Figure& figure : section)
        std::printf("%s\n", summary_line(figure).c_str());
    std::fflush(stdout);
    all.insert(all.end(), section.begin(), section.end());
}

} // namespace

int main(int argc, char** argv)
{
    const bool check = argc == 2 && std::string(argv[1]) == "--check";
    if (argc > 2 || (argc == 2 && !check)) {
        std::fprintf(stderr, "usage: %s [--check]\n", argv[0]);
        return 2;
    }

    std::printf("brelvox bench: %s\n  frames built in from %s\n  %u hardware threads, load average %s\n\n",
        BRELVOX_PROGRAM, BRELVOX_FRAMES_DIR, std::thread::hardware_concurrency(), load_average().c_str());
    std::vector<Figure> figures;
    try {
        // Decoding forks a child per run, so it goes first, while the bench has one thread.
        report("Decoding the 24 frames, each run in a fresh process", decode_figures(), figures);
        report("Pace of the busy count, in process", pace_figures(), figures);
        const FramesOnScreen frames;
        report("Launch to the first frame, 31 launches of each, interleaved",
            { launch_figure(BRELVOX_PROGRAM, REFERENCE_WINDOW, frames) }, figures);
        report("Playing at the start pace, 5 launches", playing_figures(BRELVOX_PROGRAM, REFERENCE_WINDOW, frames),
            figures);
        report("Loop pass at k = 0, in process", { loop_pass_figure(REFERENCE_WINDOW) }, figures);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "brelvox_bench: %s\n", error.what());
        return 1;
    }

    std::puts("");
    print_table(figures);
    const bool all_met = std::all_of(figures.begin(), figures.end(), [](const Figure& f) { return f.met(); });
    std::printf("\n%s\n", all_met ? "Every goal met." : "Some goals missed (NO above).");
    return check && !all_met ? 1 : 0;
}
