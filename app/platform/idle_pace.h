#pragma once

#include <chrono>
#include <cstdint>

// Makes each idle step of the busy count last step_length, whatever the processor. A bare
// counter step takes a fraction of a nanosecond, which would spin the mechanism too fast to
// see; at 40 ns the start count of a million steps shows 25 frames a second.
//
// Deadlines are absolute, counted from the count's first step, so the time of a clock read
// never adds up over a count. The clock is read on every eighth step only, which keeps the
// pace right where a clock read costs more than a step.
class IdlePace {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::nanoseconds step_length { 40 };
    static constexpr std::int64_t steps_per_read = 8;

    void step(std::int64_t counter)
    {
        if (counter == 0)
            start = Clock::now();
        if ((counter + 1) % steps_per_read != 0)
            return;
        const Clock::time_point deadline = start + (counter + 1) * step_length;
        while (Clock::now() < deadline) { }
    }

private:
    Clock::time_point start;
};
