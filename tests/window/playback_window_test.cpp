#include "screen_watch.h"

#include <gtest/gtest.h>

TEST(PlaybackWindow, PlaysTheFramesForwardsInOrderAndEscEndsIt)
{
    VirtualDisplay display;
    Program program(BRELVOX_PROGRAM, display);
    const std::vector<int> seen = frames_seen(program, 1500ms);

    ASSERT_GE(seen.size(), 15u) << "too few frames reached the screen";
    EXPECT_LE(seen.front(), 3) << "playback starts at the first frames";
    for (const int step : steps_between(seen))
        EXPECT_TRUE(step == 1 || step == 2) << "a step of " << step << " frames";

    program.xdotool("key Escape");
    EXPECT_EQ(program.wait_exit(3s), 0);
}
