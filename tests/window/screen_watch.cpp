#include "screen_watch.h"

#include <thread>

namespace {

// A loop pass spends at most its pause, 40 ms at the slowest pace, and a paint on the
// processor. Once the program has spent this much since the input reached its event queue,
// the next pump has handled the input and the pass after it has shown the outcome. Counted
// in the program's processor time rather than on the clock, this holds however busy the
// machine is.
constexpr std::chrono::nanoseconds two_passes = 150ms;

void wait_for_two_passes(Program& program, std::chrono::steady_clock::time_point deadline)
{
    const std::chrono::nanoseconds until = program.processor_time() + two_passes;
    while (program.processor_time() < until && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(5ms);
}

bool goes(Direction direction, int step)
{
    switch (direction) {
    case Direction::forwards:
        return step >= 1 && step <= 11;
    case Direction::backwards:
        return step >= 13 && step <= 23;
    case Direction::either:
        break;
    }
    return true;
}

} // namespace

const FramesOnScreen& carried_frames()
{
    static const FramesOnScreen decoded;
    return decoded;
}

int frame_now(Program& program)
{
    return carried_frames().frame_shown(program.capture());
}

bool wait_until_playing(Program& program, std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline) {
        const int frame = frame_now(program);
        if (frame != 0 && frame != 1)
            return true;
    }
    return false;
}

int settled_frame(Program& program, std::chrono::milliseconds quiet, std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    wait_for_two_passes(program, deadline);
    int frame = 0;
    auto since = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() < deadline) {
        const int now = frame_now(program);
        if (now != frame) {
            frame = now;
            since = std::chrono::steady_clock::now();
        } else if (frame != 0 && std::chrono::steady_clock::now() - since >= quiet) {
            return frame;
        }
    }
    return 0;
}

int frame_plus(int frame, int steps)
{
    return ((frame - 1 + steps) % 24 + 24) % 24 + 1;
}

bool plays(Program& program, Direction direction, std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    int last = 0;
    int in_a_row = 0;
    while (std::chrono::steady_clock::now() < deadline) {
        const int frame = frame_now(program);
        if (frame == 0 || frame == last)
            continue;
        if (last != 0)
            in_a_row = goes(direction, ((frame - last) % 24 + 24) % 24) ? in_a_row + 1 : 0;
        if (in_a_row == 8)
            return true;
        last = frame;
    }
    return false;
}
