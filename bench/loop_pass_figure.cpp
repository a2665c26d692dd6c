/*
 * Builds the loop-pass figure from two sides on one private Xvfb. The window class runs in process
 * on an SdlPlatform wrapped by PassTimingPlatform, giving one milliseconds-per-pass sample per
 * run. The reference window runs as a child process with the same pass and run counts and prints
 * its own per-run means. The bench then reads those means back.
 */
#include "loop_pass_figure.h"

#include "brelvox.h"
#include "pass_timing_platform.h"
#include "program.h"
#include "sdl_platform.h"

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace {

constexpr int runs = 9;
constexpr int passes_per_run = 500;

std::vector<double> program_runs(const VirtualDisplay& display)
{
    // Set before SdlPlatform is built, so SDL connects to the private server; the 1 overwrites any
    // DISPLAY inherited.
    setenv("DISPLAY", display.name().c_str(), 1);
    SdlPlatform platform;
    std::vector<double> ms_per_pass;
    for (int run = 0; run < runs; ++run) {
        // A fresh timer and window each run; a sample is taken only when Finished escapes
        // Form_Activate, carrying the timed passes.
        PassTimingPlatform timing(platform, passes_per_run);
        brelvox window(timing);
        try {
            window.Form_Activate();
        } catch (const PassTimingPlatform::Finished&) {
            ms_per_pass.push_back(timing.ms_per_pass());
        }
    }
    return ms_per_pass;
}

std::vector<double> reference_runs(const VirtualDisplay& display, const std::string& reference_window)
{
    // The reference path is put in single quotes for the shell that popen runs.
    const std::string command = "DISPLAY=" + display.name() + " '" + reference_window + "' --passes "
        + std::to_string(passes_per_run) + " --runs " + std::to_string(runs);
    FILE* output = popen(command.c_str(), "r");
    if (!output)
        throw std::runtime_error("cannot start the reference window");
    std::vector<double> ms_per_pass;
    double value = 0;
    // Reads whitespace-separated numbers until the output ends or something else appears.
    while (std::fscanf(output, "%lf", &value) == 1)
        ms_per_pass.push_back(value);
    // Both a nonzero exit status and any count other than runs values, such as 8 or 10 lines, fail
    // the whole figure.
    if (pclose(output) != 0 || ms_per_pass.size() != static_cast<std::size_t>(runs))
        throw std::runtime_error("the reference window did not paint its runs");
    return ms_per_pass;
}

} // namespace

Figure loop_pass_figure(const std::string& reference_window)
{
    VirtualDisplay display;
    Figure figure { "loop pass at k = 0, new frame (Xvfb)", "ms", {}, {},
        "reference window: copy the next frame to its surface, put it on screen, pump events", Goal::at_most(0.7, "ms"),
        {} };
    figure.samples = program_runs(display);
    figure.reference = reference_runs(display, reference_window);
    return figure;
}
