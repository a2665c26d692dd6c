/*
 * Times the busy count in process with IdlePace. run_count steps a counter from 0 through
 * floor(k), timing the whole count, and returns the nanoseconds and the number of steps.
 * pace_figures turns each count into nanoseconds per step. For the start count it also turns the
 * count's length into a frame rate, at one frame per count.
 */
#include "pace_figures.h"

#include "idle_pace.h"
#include "timing.h"

#include <cstdint>

namespace {

struct Count {
    double nanoseconds = 0;
    std::int64_t steps = 0;
};

// One busy count as the window's pause runs it: steps 0 to floor(k), each through the pace.
Count run_count(IdlePace& pace, double k)
{
    std::int64_t counter = 0;
    const BenchClock::time_point start = BenchClock::now();
    // For k = 1,000,000 the counters 0 to 1,000,000 are stepped, so the count is 1,000,001 steps.
    for (; static_cast<double>(counter) <= k; ++counter)
        pace.step(counter);
    return { to_ns(BenchClock::now() - start), counter };
}

} // namespace

std::vector<Figure> pace_figures()
{
    const Goal step_goal = Goal::within(40, 0.10, "ns");
    Figure long_count { "idle step at k = 1,000,000", "ns", {}, {}, {}, step_goal, {} };
    Figure short_count { "idle step at k = 10,000", "ns", {}, {}, {}, step_goal, {} };
    Figure frame_rate { "frames/s from the start count", "fps", {}, {}, {}, Goal::within(25, 0.10, "fps"), {} };

    IdlePace pace;
    run_count(pace, 1000000); // warms the clock and the caches; not counted
    for (int run = 0; run < 25; ++run) {
        const Count count = run_count(pace, 1000000);
        long_count.samples.push_back(count.nanoseconds / static_cast<double>(count.steps));
        // A count that takes 40 ms gives 1e9 / 4e7 = 25 frames per second.
        frame_rate.samples.push_back(1e9 / count.nanoseconds);
    }
    for (int run = 0; run < 301; ++run) {
        const Count count = run_count(pace, 10000);
        short_count.samples.push_back(count.nanoseconds / static_cast<double>(count.steps));
    }
    return { long_count, short_count, frame_rate };
}
