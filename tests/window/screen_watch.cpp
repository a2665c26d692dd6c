#include "screen_watch.h"

const FramesOnScreen& carried_frames()
{
    static const FramesOnScreen decoded;
    return decoded;
}

int frame_now(Program& program)
{
    return carried_frames().frame_shown(program.capture());
}

std::vector<int> frames_seen(Program& program, std::chrono::milliseconds how_long)
{
    std::vector<int> seen;
    const auto end = std::chrono::steady_clock::now() + how_long;
    while (std::chrono::steady_clock::now() < end) {
        const int frame = frame_now(program);
        if (frame != 0 && (seen.empty() || seen.back() != frame))
            seen.push_back(frame);
    }
    return seen;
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

std::vector<int> steps_between(const std::vector<int>& seen)
{
    std::vector<int> steps;
    for (std::size_t i = 1; i < seen.size(); ++i)
        steps.push_back(((seen[i] - seen[i - 1]) % 24 + 24) % 24);
    return steps;
}
