#include "on_each_desktop.h"
#include "screen_watch.h"

// The program counts two presses within 500 ms and 32 pixels of each other as a
// double-click, which ends it; the clicks here lie farther apart than that.

class MouseWindow : public OnEachDesktop { };
class MouseWindowOnX : public OnEachDesktop { };

TEST_P(MouseWindow, MovesStepOnlyInScrubModeAndLeavingItResumesThePlay)
{
    ASSERT_TRUE(wait_until_playing(program));
    program.xdotool("key space");
    const int stopped = settled_frame(program);
    ASSERT_NE(stopped, 0);

    // Outside scrub mode the pointer over the picture sets only the pace.
    for (const auto& [x, y] : { std::pair { 350, 200 }, std::pair { 350, 600 }, std::pair { 20, 20 } })
        program.move_to(x, y);
    EXPECT_EQ(settled_frame(program), stopped) << "a move outside scrub mode stepped";

    // "+" plays on; the click switches scrub mode on and saves that play. The first move
    // stops on the frame shown, since the play command set a direction flag.
    program.xdotool("key plus");
    ASSERT_TRUE(plays(program));
    program.xdotool("click 1");
    program.move_to(20, 60);
    int frame = settled_frame(program);
    ASSERT_NE(frame, 0) << "the first move in scrub mode did not stop the playback";

    const std::pair<std::pair<int, int>, int> moves[] = {
        { { 20, 70 }, 1 },    // down: one on
        { { 20, 110 }, 1 },   // down: one on
        { { 20, 90 }, -1 },   // up: one back
        { { 200, 90 }, 1 },   // level: one on
        { { 200, 600 }, 1 },  // down: one on
        { { 350, 300 }, -1 }, // up: one back
    };
    for (const auto& [to, step] : moves) {
        const int before = frame;
        program.move_to(to.first, to.second);
        frame = settled_frame(program);
        EXPECT_EQ(frame, frame_plus(before, step)) << "move to " << to.first << ", " << to.second;
    }

    // The second click puts back the saved play.
    program.xdotool("click 1");
    EXPECT_TRUE(plays(program)) << "the second click did not resume the playback";
}

// Leaving scrub mode puts back the play's direction flag too. "+" plays with the flag set, a
// click saves that and the first move stops it; then a click and a stop key in one pump put
// it back and stop it at once: with the flag restored the stop key holds the frame, without
// it the key steps one on.
TEST_P(MouseWindowOnX, LeavingScrubModePutsBackTheDirectionOfThePlay)
{
    ASSERT_TRUE(wait_until_playing(program));
    program.xdotool("key plus");
    ASSERT_TRUE(plays(program));
    program.move_to(600, 300);
    program.xdotool("click 1");
    program.move_to(600, 400);
    const int held = settled_frame(program);
    ASSERT_NE(held, 0);
    program.xdotool_in_one_pump("click 1 key period");
    EXPECT_EQ(settled_frame(program), held);
}

TEST_P(MouseWindow, DoubleClickEndsTheProgram)
{
    ASSERT_TRUE(wait_until_playing(program));
    program.move_to(300, 300);
    program.xdotool("click --repeat 2 --delay 60 1");
    EXPECT_EQ(program.wait_exit(10s), 0);
}

INSTANTIATE_TEST_SUITE_P(, MouseWindow, each_desktop, desktop_test_name);
INSTANTIATE_TEST_SUITE_P(, MouseWindowOnX, each_x_desktop, desktop_test_name);
