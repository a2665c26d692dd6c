#include "brelvox.h"
#include "platform.h"
#include "runtime_error.h"

void brelvox::Form_Activate()
{
    load_frames();

    n = 1;
    k = 1000000;
    v1 = 23;
    v2 = 24;

    for (;;) {
        apply_rules();
        show_frame();
        pause();
    }
}

// Fills pics from the image holders and shows the first frame at once. Events are pumped
// after each of slots 1 to 23 so the window answers while it loads; nothing is pumped
// before slot 1 is stored.
void brelvox::load_frames()
{
    pics[0] = platform.holder_picture(1);
    if (!platform.show_picture(pics[0]))
        throw RuntimeError(RuntimeErrorKind::failed_call, "Failed call: showing the first frame");

    for (int slot = 1; slot < 24; ++slot) {
        pics[static_cast<std::size_t>(slot)] = platform.holder_picture(slot + 1);
        platform.pump_events(*this);
    }
}

std::int16_t brelvox::frame(int sum) const
{
    return static_cast<std::int16_t>(sum % v2);
}

// Consumes the pending command, then moves the frame of a running sequence. Every test is
// made on what the tests before it wrote; a command leaves n at 1 or 0, which no later
// command test matches.
void brelvox::apply_rules()
{
    if (n == -1) { // play backwards
        l = frame(l + v1);
        mm = 0;
        m = 1;
        n = 1;
    }
    if (n == 3) { // play forwards
        l = frame(l + 1);
        m = 0;
        mm = 1;
        n = 1;
    }
    if (n == -2) { // stop; step back unless a direction flag is set
        l = frame(l + v1 + m + mm);
        mm = 0;
        m = 0;
        n = 0;
    }
    if (n == 2) { // stop; step on unless a direction flag is set
        l = frame(l + 1 - m - mm);
        mm = 0;
        m = 0;
        n = 0;
    }
    if (n != 0 && m == 0) // run forwards
        l = frame(l + n);
    if (m == 1) // run backwards
        l = frame(l + v1);
}

void brelvox::show_frame()
{
    const std::int32_t index = l;
    if (index < 0 || index > 23)
        throw RuntimeError(RuntimeErrorKind::subscript_out_of_range, "Subscript out of range: frame index");
    if (!platform.show_picture(pics[static_cast<std::size_t>(index)]))
        throw RuntimeError(RuntimeErrorKind::failed_call, "Failed call: showing a frame");
}

// The busy count is the loop's only clock: floor(k) + 1 idle steps for k >= 0, none for a
// negative k, every one of them carried out, then one event pump. k is read once, here, so
// a mouse move during the pump paces the next count.
void brelvox::pause()
{
    const double end = k;
    for (std::int64_t counter = 0; static_cast<double>(counter) <= end; ++counter)
        platform.idle_step(counter);
    platform.pump_events(*this);
}
