#include "screen_watch.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Moves the pointer to client pixel (x, y) and returns the frame that settles after it.
int after_move(Program& program, int x, int y)
{
    program.move_to(x, y);
    return settled_frame(program);
}

} // namespace

TEST(MouseWindow, ClickScrubsByMovesAndASecondClickResumesThePlayback)
{
    VirtualDisplay display;
    Program program(BRELVOX_PROGRAM, display);
    ASSERT_TRUE(wait_until_playing(program));
    program.xdotool("key plus");

    // Over the picture the pointer sets the pace; the click switches scrub mode on and
    // saves the forward play.
    program.move_to(350, 200);
    program.xdotool("click 1");

    // The first move stops on the frame shown: forward play sets a direction flag.
    const int stopped = after_move(program, 350, 210);
    ASSERT_NE(stopped, 0);

    const std::pair<std::pair<int, int>, int> moves[] = {
        { { 350, 220 }, 1 },  // down: one on
        { { 350, 260 }, 1 },  // down: one on
        { { 350, 240 }, -1 }, // up: one back
        { { 200, 240 }, 1 },  // level: one on
        { { 200, 20 }, -1 },  // up: one back
    };
    int frame = stopped;
    for (const auto& [to, step] : moves) {
        const int before = frame;
        frame = after_move(program, to.first, to.second);
        EXPECT_EQ(frame, frame_plus(before, step)) << "move to " << to.first << ", " << to.second;
    }

    // The second click puts back the forward play saved by the first, at the scrub pace.
    program.xdotool("click 1");
    const std::vector<int> steps = steps_between(frames_seen(program, 400ms));
    ASSERT_GE(steps.size(), 10u);
    const auto forwards = std::count_if(steps.begin(), steps.end(), [](int step) { return step >= 1 && step <= 11; });
    EXPECT_GE(forwards, static_cast<long>(steps.size()) * 9 / 10);
}

TEST(MouseWindow, PointerOverThePictureSetsThePace)
{
    VirtualDisplay display;
    Program program(BRELVOX_PROGRAM, display);
    ASSERT_TRUE(wait_until_playing(program));

    // At the start pace a frame stays about 40 ms; on the top row the pause count is 0
    // and the frames change as fast as they can be painted.
    const std::size_t at_start = frames_seen(program, 500ms).size();
    program.move_to(350, 2);
    const std::size_t at_top = frames_seen(program, 500ms).size();
    EXPECT_GT(at_top, at_start * 2) << at_start << " frames at the start pace, " << at_top << " on the top row";
}
