#pragma once

#include "brelvox.h"
#include "platform.h"
#include "timing.h"

#include <cstdlib>

// Forwards the window's calls to a real platform and times the loop at full speed: every
// pump sets the pause count to 0, so each pass shows the next frame at once. The first pass
// runs the start count of a million steps; timing starts at its pump, and the pump that ends
// the last timed pass throws Finished out of Form_Activate.
class PassTimingPlatform final : public Platform {
public:
    struct Finished { };

    PassTimingPlatform(Platform& real_platform, int timed_passes)
        : real(real_platform)
        , passes(timed_passes)
    {
    }

    // Milliseconds per pass over the timed passes, once Finished was thrown.
    double ms_per_pass() const { return to_ms(end - start) / passes; }

    PictureRef holder_picture(int holder) override { return real.holder_picture(holder); }
    bool show_picture(const PictureRef& picture) override { return real.show_picture(picture); }
    void idle_step(std::int64_t counter) override { real.idle_step(counter); }
    bool parting_call() override { return real.parting_call(); }
    [[noreturn]] void end_program() override
    {
        real.end_program();
        std::abort(); // the compiler does not take a virtual call's [[noreturn]] on trust
    }

    void pump_events(brelvox& window) override
    {
        real.pump_events(window);
        const bool after_start_count = window.k != 0;
        window.k = 0;
        if (after_start_count) {
            start = BenchClock::now();
            return;
        }
        if (start == BenchClock::time_point {})
            return; // still loading the frames
        if (++done == passes) {
            end = BenchClock::now();
            throw Finished {};
        }
    }

private:
    Platform& real;
    int passes;
    int done = 0;
    BenchClock::time_point start;
    BenchClock::time_point end;
};
