/*
 * Steady-clock spans turned into double milliseconds and nanoseconds, keeping any fraction.
 */
#pragma once

#include <chrono>

using BenchClock = std::chrono::steady_clock;

inline double to_ms(BenchClock::duration span)
{
    return std::chrono::duration<double, std::milli>(span).count();
}

inline double to_ns(BenchClock::duration span)
{
    return std::chrono::duration<double, std::nano>(span).count();
}
