#include "on_each_desktop.h"
#include "screen_watch.h"

// Every launch reaches the window and ends on ESC, whatever the window manager does while the
// window opens.

namespace {

// Waits for the playback, then ends the program with ESC, first giving its window the focus
// as a user would where asked to; says which launch failed and how.
void reaches_the_window_and_ends_on_esc(Program& program, int launch, bool activate = false)
{
    ASSERT_TRUE(wait_until_playing(program)) << "launch " << launch;
    if (activate) {
        ASSERT_TRUE(program.activate()) << "launch " << launch;
    }
    program.xdotool("key Escape");
    ASSERT_EQ(program.wait_exit(10s), 0) << "launch " << launch;
}

class LaunchWithTheDesktop : public testing::TestWithParam<Desktop> { };

} // namespace

// fluxbox puts the window into a frame of its own and maps the frame a moment after the
// window, so the window is mapped but not yet viewable for a while.
TEST(Launches, ThirtyInARowUnderFluxbox)
{
    VirtualDisplay display(Desktop::fluxbox);
    for (int launch = 1; launch <= 30; ++launch) {
        Program program(BRELVOX_PROGRAM, display);
        reaches_the_window_and_ends_on_esc(program, launch);
    }
}

// A session starts its programs together with its window manager: the program finds no window
// manager yet, and the window manager, as it starts, takes the window over or, when the window
// asks to be shown just then, may let the request pass. Whether the window manager then gives
// the window the focus is its own affair, so the window is activated as a user would do it.
TEST_P(LaunchWithTheDesktop, ReachesTheWindowAndEndsOnEsc)
{
    for (int launch = 1; launch <= 5; ++launch) {
        VirtualDisplay display(GetParam(), 24, DesktopStart::starting);
        Program program(BRELVOX_PROGRAM, display);
        reaches_the_window_and_ends_on_esc(program, launch, true);
    }
}

INSTANTIATE_TEST_SUITE_P(
    , LaunchWithTheDesktop, testing::Values(Desktop::openbox, Desktop::fluxbox), desktop_test_name);
