#include "frames_on_screen.h"
#include "x_session.h"

#include <gtest/gtest.h>

namespace {

const FramesOnScreen& frames()
{
    static const FramesOnScreen decoded;
    return decoded;
}

// The frames that the window shows over a while, each counted once when it appears.
std::vector<int> watch(Program& program, std::chrono::milliseconds how_long)
{
    std::vector<int> seen;
    const auto end = std::chrono::steady_clock::now() + how_long;
    while (std::chrono::steady_clock::now() < end) {
        const int frame = frames().frame_shown(program.capture());
        if (frame != 0 && (seen.empty() || seen.back() != frame))
            seen.push_back(frame);
    }
    return seen;
}

} // namespace

TEST(PlaybackWindow, PlaysTheFramesForwardsInOrderAndEscEndsIt)
{
    VirtualDisplay display;
    Program program(BRELVOX_PROGRAM, display);
    const std::vector<int> seen = watch(program, 1500ms);

    ASSERT_GE(seen.size(), 15u) << "too few frames reached the screen";
    EXPECT_LE(seen.front(), 3) << "playback starts at the first frames";
    for (std::size_t i = 1; i < seen.size(); ++i) {
        const int step = (seen[i] - seen[i - 1] + 24) % 24;
        EXPECT_TRUE(step == 1 || step == 2) << "frame " << seen[i - 1] << " then " << seen[i];
    }

    program.xdotool("key Escape");
    EXPECT_EQ(program.wait_exit(3s), 0);
}
