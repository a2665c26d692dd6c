/*
 * Checks that ESC or a double-click ends the program at once, during loading or in any playback
 * state. The run must return "ended" after the parting call, and events later in the same pump
 * must never reach the window. A failing parting call is reported as a failed call instead of an
 * end.
 */
#include "fake_platform.h"

#include <gtest/gtest.h>

namespace {

constexpr int first = FakePlatform::first_loop_pump;

// Both ways out, each followed in the same pump by events that must never be delivered.
const std::pair<const char*, Event> exits[] = { { "ESC", Key { 27 } }, { "double-click", DblClick {} } };

} // namespace

TEST(ProgramEnd, DuringLoadingNoFurtherSlotIsFilledAndNoStartValueWritten)
{
    for (const auto& [name, exit] : exits) {
        FakePlatform platform;
        // Had the '+' or the click been delivered, n or nm would have changed. Zero n, nm and k
        // also show that the start values were never written.
        platform.at_pump(5, { exit, Key { '+' }, Click {} });
        brelvox window(platform);
        EXPECT_EQ(platform.run(window), "ended") << name;
        EXPECT_EQ(platform.log.back(), "end") << name;
        EXPECT_EQ(platform.log.at(platform.log.size() - 2), "parting") << name;
        EXPECT_EQ(platform.log.at(platform.log.size() - 3), "pump 5") << name;
        EXPECT_EQ(window.pics[6], nullptr) << name;
        EXPECT_EQ(window.n, 0) << name;
        EXPECT_EQ(window.nm, 0) << name;
        EXPECT_EQ(window.k, 0.0f) << name;
        EXPECT_EQ(platform.shows(), (std::vector<int> { 1 })) << name;
    }
}

TEST(ProgramEnd, InEveryPlaybackStateNothingRunsAfterIt)
{
    const std::pair<const char*, std::vector<Event>> states[] = {
        { "opening play", {} },
        { "playing forwards", { Key { '+' } } },
        { "playing backwards", { Key { '-' } } },
        { "stopped", { Key { ' ' } } },
        { "scrub mode", { Click {}, Move { 2.0f, 3.0f } } },
        { "fastest pace", { Move { 0.0f, 0.0f } } },
    };
    for (const auto& [state, setup] : states) {
        for (const auto& [name, exit] : exits) {
            FakePlatform platform(first + 5);
            platform.at_pump(first, setup);
            // The '/' before the exit is delivered and sets n to -2, but no pass follows to use
            // it, so the log holds the loading show and three passes. Outside scrub mode the move
            // after the exit would set k to 9 * 30 * 9 = 2430.
            platform.at_pump(first + 2, { Key { '/' }, exit, Key { '+' }, Click {}, Move { 9.0f, 9.0f } });
            brelvox window(platform);
            EXPECT_EQ(platform.run(window), "ended") << state << ", " << name;
            EXPECT_EQ(platform.shows().size(), 4u) << state << ", " << name;
            EXPECT_EQ(window.n, -2) << state << ", " << name;
            EXPECT_NE(window.k, 9.0f * 30.0f * 9.0f) << state << ", " << name;
            EXPECT_EQ(platform.log.back(), "end") << state << ", " << name;
        }
    }
}

TEST(ProgramEnd, FailedPartingCallIsAFailedCallAndNotAnEnd)
{
    for (const auto& [name, exit] : exits) {
        FakePlatform platform;
        platform.parting_fails = true;
        platform.at_pump(first, { exit, Key { '+' } });
        brelvox window(platform);
        EXPECT_EQ(platform.run(window), "Failed call: the window's parting call") << name;
        EXPECT_EQ(platform.log.back(), "parting") << name;
        // The '+' after the exit is not delivered, so n keeps the start value 1, and no "end"
        // follows the parting call.
        EXPECT_EQ(window.n, 1) << name;
    }
}
