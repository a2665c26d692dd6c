#include "on_each_desktop.h"
#include "screen_watch.h"
#include "window_description.h"

// Under weston what the window asked for is read from the trace of its Wayland requests.
class WindowLayout : public testing::TestWithParam<Desktop> {
protected:
    VirtualDisplay display { GetParam() };
    Program program { BRELVOX_PROGRAM, display, Program::Trace::wayland };
};

TEST_P(WindowLayout, CaptionSizeAndFixedBorder)
{
    const std::string caption = program.caption();
    EXPECT_EQ(caption, window_description::caption);
    EXPECT_EQ(caption.size(), 106u);
    EXPECT_EQ(caption.find_first_not_of(' '), 8u);

    EXPECT_EQ(program.client_size(), (Program::Size { 703, 702 }));

    // A window that allows exactly one size cannot be resized by its edges. On Wayland the
    // window draws its caption bar itself, 24 pixels high, and its size counts the bar.
    const int caption_bar = GetParam() == Desktop::weston ? 24 : 0;
    const auto hints = program.size_hints();
    ASSERT_TRUE(hints.has_value());
    EXPECT_EQ(hints->min_width, 703);
    EXPECT_EQ(hints->max_width, 703);
    EXPECT_EQ(hints->min_height, 702 + caption_bar);
    EXPECT_EQ(hints->max_height, 702 + caption_bar);
}

TEST_P(WindowLayout, SunkenEdgeAroundTheFrameShownUnscaled)
{
    ASSERT_TRUE(wait_until_playing(program));
    program.xdotool("key space"); // stop, so the frame stays put while it is read
    ASSERT_NE(settled_frame(program), 0);
    const Capture capture = program.capture();

    for (const int y : { 2, 350, 701 }) {
        EXPECT_EQ(capture.at(0, y), 0x808080u) << "outer left, row " << y;
        EXPECT_EQ(capture.at(1, y), 0x404040u) << "inner left, row " << y;
        EXPECT_EQ(capture.at(701, y), 0xD4D0C8u) << "inner right, row " << y;
        EXPECT_EQ(capture.at(702, y), 0xFFFFFFu) << "outer right, row " << y;
    }
    for (const int x : { 2, 350, 700 }) {
        EXPECT_EQ(capture.at(x, 0), 0x808080u) << "outer top, column " << x;
        EXPECT_EQ(capture.at(x, 1), 0x404040u) << "inner top, column " << x;
    }

    // The inner surface is the frame pixel for pixel: columns 0 to 698, rows 0 to 699.
    EXPECT_NE(carried_frames().frame_shown(capture, 0), 0);
}

INSTANTIATE_TEST_SUITE_P(, WindowLayout, each_desktop, desktop_test_name);
