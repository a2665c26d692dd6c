/*
 * Checks on each desktop how the window answers keys. After space stops the playback, each key in
 * a table is sent, and the frame the window settles on must equal the frame before plus that key's
 * step. A second test checks that each play key sets the direction the playback then takes.
 */
#include "on_each_desktop.h"
#include "screen_watch.h"

class KeyboardWindow : public OnEachDesktop { };

TEST_P(KeyboardWindow, StopAndStepKeysMoveOneFrameAndOtherKeysNone)
{
    ASSERT_TRUE(wait_until_playing(program));
    program.xdotool("key space");
    int frame = settled_frame(program);
    ASSERT_NE(frame, 0) << "space did not stop the playback";

    // On a stopped playback, space is expected to step one on. The last entry sends seven keys in
    // one call, and none of them may move the frame.
    const std::pair<const char*, int> steps[] = {
        { "period", 1 },   // "."
        { "asterisk", 1 }, // "*"
        { "slash", -1 },   // "/"
        { "KP_Multiply", 1 },
        { "KP_Divide", -1 },
        { "space", 1 },
        { "a A 0 equal Return BackSpace Tab", 0 },
    };
    for (const auto& [keys, step] : steps) {
        // Each expectation is taken from the frame the previous key actually left, so one wrong
        // step fails only its own check.
        const int before = frame;
        program.xdotool(std::string("key ") + keys);
        frame = settled_frame(program);
        EXPECT_EQ(frame, frame_plus(before, step)) << keys;
    }
}

// Each play key turns the playback round, so a key that did nothing leaves it going the
// wrong way. The pointer stays off the picture: at the start pace the direction shows.
TEST_P(KeyboardWindow, PlayKeysSetTheDirectionAndSpaceStops)
{
    ASSERT_TRUE(wait_until_playing(program));
    const std::pair<const char*, Direction> plays_after[] = {
        { "minus", Direction::backwards },
        { "plus", Direction::forwards },
        { "KP_Subtract", Direction::backwards },
        { "comma", Direction::forwards },
        { "minus", Direction::backwards },
        { "KP_Add", Direction::forwards },
    };
    for (const auto& [key, direction] : plays_after) {
        program.xdotool(std::string("key ") + key);
        EXPECT_TRUE(plays(program, direction)) << key;
    }
    program.xdotool("key space");
    EXPECT_NE(settled_frame(program), 0) << "space did not stop the playback";
}

INSTANTIATE_TEST_SUITE_P(, KeyboardWindow, each_desktop, desktop_test_name);
