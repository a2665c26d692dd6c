#include "screen_watch.h"

#include <gtest/gtest.h>

namespace {

// Types keys at the stopped window and returns the frame that settles after them.
int after_keys(Program& program, const std::string& keys)
{
    program.xdotool("key " + keys);
    return settled_frame(program);
}

} // namespace

TEST(KeyboardWindow, SpaceStopsAndTheStepKeysMoveOneFrame)
{
    VirtualDisplay display;
    Program program(BRELVOX_PROGRAM, display);
    ASSERT_TRUE(wait_until_playing(program));
    const int stopped = after_keys(program, "space");
    ASSERT_NE(stopped, 0);

    const std::pair<const char*, int> steps[] = {
        { "period", 1 },   // "."
        { "asterisk", 1 }, // "*"
        { "slash", -1 },   // "/"
        { "KP_Multiply", 1 },
        { "KP_Divide", -1 },
    };
    int frame = stopped;
    for (const auto& [keys, step] : steps) {
        const int before = frame;
        frame = after_keys(program, keys);
        EXPECT_EQ(frame, frame_plus(before, step)) << keys;
    }

    // Keys that give no command leave the stopped frame alone.
    EXPECT_EQ(after_keys(program, "a A 0 equal Return BackSpace Tab"), frame);

    // "," plays forwards, and space stops it again.
    program.xdotool("key comma");
    const std::vector<int> seen = frames_seen(program, 500ms);
    EXPECT_GE(seen.size(), 5u);
    EXPECT_NE(after_keys(program, "space"), 0);
}

TEST(KeyboardWindow, PlusPlaysForwardsAndMinusBackwards)
{
    VirtualDisplay display;
    Program program(BRELVOX_PROGRAM, display);
    ASSERT_TRUE(wait_until_playing(program));

    for (const auto& [keys, direction] : { std::pair { "minus", 23 }, std::pair { "plus", 1 },
             std::pair { "KP_Subtract", 23 }, std::pair { "KP_Add", 1 } }) {
        program.xdotool(std::string("key ") + keys);
        const std::vector<int> seen = frames_seen(program, 600ms);
        const std::vector<int> steps = steps_between(seen);
        ASSERT_GE(steps.size(), 8u) << keys;
        // Skip the steps made while the key was on its way.
        for (std::size_t i = 2; i < steps.size(); ++i)
            EXPECT_EQ(steps[i], direction) << keys << ", step " << i;
    }
}

TEST(KeyboardWindow, DoubleClickEndsTheProgram)
{
    VirtualDisplay display;
    Program program(BRELVOX_PROGRAM, display);
    ASSERT_TRUE(wait_until_playing(program));
    program.xdotool(
        "mousemove --window " + std::to_string(program.window()) + " 300 300 click --repeat 2 --delay 60 1");
    EXPECT_EQ(program.wait_exit(3s), 0);
}
