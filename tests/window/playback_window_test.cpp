/*
 * Checks on each desktop that the program plays forwards from the start and that ESC ends it with
 * status 0.
 */
#include "on_each_desktop.h"
#include "screen_watch.h"

class PlaybackWindow : public OnEachDesktop { };

TEST_P(PlaybackWindow, PlaysForwardsFromTheStartAndEscEndsIt)
{
    EXPECT_TRUE(plays(program, Direction::forwards));
    program.xdotool("key Escape");
    EXPECT_EQ(program.wait_exit(10s), 0);
}

INSTANTIATE_TEST_SUITE_P(, PlaybackWindow, each_desktop, desktop_test_name);
