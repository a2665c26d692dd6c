#include "fake_platform.h"

#include <gtest/gtest.h>

namespace {

constexpr int first = FakePlatform::first_loop_pump;

} // namespace

TEST(ScrubToggle, SwitchingOnSavesAndSwitchingOffPutsBack)
{
    FakePlatform platform;
    brelvox window(platform);
    window.n = 3;
    window.mm = 1;
    window.m = 0;
    window.k = 77.0f;
    window.l = 5;
    window.yyy = 4.0f;

    window.Picture1_Click();
    EXPECT_EQ(window.nm, 1);
    EXPECT_EQ(window.n1, 3);
    EXPECT_EQ(window.mm1, 1);
    EXPECT_EQ(window.m1, 0);

    window.n = 0;
    window.mm = 0;
    window.m = 1;
    window.Picture1_Click();
    EXPECT_EQ(window.nm, 0);
    EXPECT_EQ(window.n, 3);
    EXPECT_EQ(window.mm, 1);
    EXPECT_EQ(window.m, 0);
    // Switching off leaves the saved copies as they are.
    EXPECT_EQ(window.n1, 3);

    // A click changes neither the pace, the frame nor the last scrub height.
    EXPECT_EQ(window.k, 77.0f);
    EXPECT_EQ(window.l, 5);
    EXPECT_EQ(window.yyy, 4.0f);
}

TEST(ScrubToggle, LeavingResumesThePlaybackSavedFromTheFrameReached)
{
    FakePlatform platform(first + 5);
    platform.at_pump(first, { Key { '-' } });
    platform.at_pump(first + 1, { Click {} });
    platform.at_pump(first + 2, { Move { 1, 2 } });
    platform.at_pump(first + 3, { Move { 1, 3 } });
    platform.at_pump(first + 4, { Click {} });
    brelvox window(platform);
    platform.run(window);
    // "-" two back; the first move stops on the frame shown, since playing backwards sets
    // a flag; the second steps on; leaving plays backwards again from there.
    EXPECT_EQ(platform.shows(), (std::vector<int> { 1, 2, 24, 23, 23, 24, 23, 22 }));
    EXPECT_EQ(window.m, 1);
    EXPECT_EQ(window.mm, 0);
}

TEST(ScrubToggle, OnAndOffWithNothingBetweenChangesNothing)
{
    FakePlatform plain(first + 3);
    plain.at_pump(first, { Key { '+' } });
    brelvox plain_window(plain);
    plain.run(plain_window);

    FakePlatform clicked(first + 3);
    clicked.at_pump(first, { Key { '+' } });
    clicked.at_pump(first + 1, { Click {} });
    clicked.at_pump(first + 2, { Click {} });
    brelvox clicked_window(clicked);
    clicked.run(clicked_window);

    EXPECT_EQ(clicked.shows(), plain.shows());
}

TEST(ScrubToggle, TwoClicksInOnePumpUndoTheCommandBetweenThem)
{
    FakePlatform platform(first + 1);
    platform.at_pump(first, { Click {}, Move { 1, 3 }, Key { '/' }, Click {} });
    brelvox window(platform);
    platform.run(window);
    EXPECT_EQ(window.nm, 0);
    EXPECT_EQ(platform.shows(), (std::vector<int> { 1, 2, 3, 4 }));
    // The move's pace and height remain.
    EXPECT_EQ(platform.idle_counts(), (std::vector<std::int64_t> { 1000001, 10001 }));
    EXPECT_EQ(window.yyy, 3.0f);
}

TEST(ScrubToggle, CommandPendingAtTheSwitchOnIsAppliedTwice)
{
    FakePlatform platform(first + 2);
    platform.at_pump(first, { Key { '+' }, Click {} });
    platform.at_pump(first + 1, { Click {} });
    brelvox window(platform);
    platform.run(window);
    // Each of the two passes that consume the "+" moves two frames on.
    EXPECT_EQ(platform.shows(), (std::vector<int> { 1, 2, 4, 6, 7 }));
}
