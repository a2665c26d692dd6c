#include "on_each_desktop.h"
#include "screen_watch.h"

// Before Xlib, whose macros (None, Bool, ...) clash with GoogleTest's names.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <stdexcept>
#include <thread>

// What shows only on a desktop: a window manager that hands the focus to another window,
// the pointer leaving the window, control characters, and screens of 16 bits.

namespace {

// A plain window of another program, placed beside brelvox, that takes the focus.
class OtherWindow {
public:
    explicit OtherWindow(const VirtualDisplay& display)
        : connection(XOpenDisplay(display.name().c_str()))
    {
        if (!connection)
            throw std::runtime_error("cannot open " + display.name());
        window = XCreateSimpleWindow(
            connection, DefaultRootWindow(connection), 1000, 700, 200, 200, 0, 0, WhitePixel(connection, 0));
        XSizeHints hints {};
        hints.flags = USPosition;
        hints.x = 1000;
        hints.y = 700;
        XSetWMNormalHints(connection, window, &hints);
        XMapWindow(connection, window);
        XFlush(connection);
    }
    ~OtherWindow() { XCloseDisplay(connection); }
    OtherWindow(const OtherWindow&) = delete;
    OtherWindow& operator=(const OtherWindow&) = delete;

    unsigned long id() const { return window; }

private:
    Display* connection;
    Window window = 0;
};

// Stops the playback and switches scrub mode on, with the pointer resting at client
// (x, y) and the frame settled; returns that frame.
int scrubbing_at(Program& program, int x, int y)
{
    program.xdotool("key period");
    program.move_to(x, y);
    program.xdotool("click 1");
    program.move_to(x, y + 10);
    return settled_frame(program);
}

class DesktopWindow : public OnEachDesktop { };
class SixteenBitScreen : public testing::TestWithParam<Desktop> { };

} // namespace

// On a desktop the click that activates a window is a click on what lies under the pointer.
// Here another window has the focus, and the pointer rests over brelvox's picture.
class DesktopFocus : public OnEachDesktop {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(wait_until_playing(program));
        ASSERT_TRUE(program.activate(other.id()));
        program.move_to(300, 300);
    }

    OtherWindow other { display };
};

TEST_P(DesktopFocus, ADoubleClickOnTheInactiveWindowEndsTheProgram)
{
    program.xdotool("click --repeat 2 --delay 80 1");
    EXPECT_EQ(program.wait_exit(10s), 0);
}

TEST_P(DesktopFocus, AClickOnTheInactiveWindowSwitchesScrubModeOn)
{
    program.xdotool("click 1");
    // In scrub mode each move stops the playback and steps one frame; outside it the
    // pointer over the picture would play the frames as fast as they can be painted.
    program.move_to(300, 320);
    const int stepped = settled_frame(program);
    ASSERT_NE(stepped, 0) << "the frames kept playing: the click was lost";
    program.move_to(300, 340);
    EXPECT_EQ(settled_frame(program), frame_plus(stepped, 1));
}

// Leaving the window is no move over the picture: in scrub mode it must not step a frame.
TEST_P(DesktopWindow, ThePointerLeavingTheWindowStepsNoFrame)
{
    ASSERT_TRUE(wait_until_playing(program));
    ASSERT_NE(scrubbing_at(program, 300, 300), 0);

    // Straight out through the left edge at the same height, through the bottom edge, and
    // up over the top edge (onto the caption bar where there is one).
    const std::pair<int, int> outside[] = { { -50, 300 }, { 300, 760 }, { 300, -10 } };
    for (const auto& [x, y] : outside) {
        program.move_to(300, 300);
        const int inside = settled_frame(program);
        ASSERT_NE(inside, 0);
        program.move_to(x, y);
        EXPECT_EQ(settled_frame(program), inside) << "leaving to client " << x << ", " << y;
    }
}

TEST_P(DesktopWindow, CtrlBracketTypesEscAndEndsTheProgram)
{
    ASSERT_TRUE(wait_until_playing(program));
    program.xdotool("key ctrl+bracketleft");
    EXPECT_EQ(program.wait_exit(10s), 0);
}

// A 16-bit pixel holds 5 bits of red and blue and 6 of green, so a colour shows within
// 7 of itself; a colormap one step off shows black as (8, 0, 8) and grey 128 as 138.
TEST_P(SixteenBitScreen, ColoursAreRight)
{
    VirtualDisplay display(GetParam(), 16);
    Program program(BRELVOX_PROGRAM, display);
    constexpr int tolerance = 7;
    // The sunken edge, and the black background of the frames in three corners.
    const std::pair<std::pair<int, int>, std::uint32_t> expected[] = {
        { { 0, 2 }, 0x808080 },
        { { 1, 350 }, 0x404040 },
        { { 701, 701 }, 0xD4D0C8 },
        { { 702, 350 }, 0xFFFFFF },
        { { 350, 0 }, 0x808080 },
        { { 350, 1 }, 0x404040 },
        { { 2, 2 }, 0x000000 },
        { { 700, 2 }, 0x000000 },
        { { 2, 701 }, 0x000000 },
    };
    const auto all_right = [&](const Capture& capture) {
        for (const auto& [at, colour] : expected) {
            if (!close_enough(capture.at(at.first, at.second), colour, tolerance))
                return false;
        }
        return true;
    };

    // The window shows these colours from its first frame on; looks until it does.
    Capture capture = program.capture();
    for (const auto deadline = std::chrono::steady_clock::now() + 5s;
         !all_right(capture) && std::chrono::steady_clock::now() < deadline;)
        capture = program.capture();
    for (const auto& [at, colour] : expected)
        EXPECT_TRUE(close_enough(capture.at(at.first, at.second), colour, tolerance))
            << "client " << at.first << ", " << at.second << ": " << std::hex << capture.at(at.first, at.second)
            << " for " << colour;
}

INSTANTIATE_TEST_SUITE_P(, DesktopWindow, each_desktop, desktop_test_name);
INSTANTIATE_TEST_SUITE_P(, DesktopFocus, testing::Values(Desktop::openbox, Desktop::fluxbox), desktop_test_name);
// weston draws the screen itself, so its depth tells nothing of the program.
INSTANTIATE_TEST_SUITE_P(, SixteenBitScreen, each_x_desktop, desktop_test_name);
