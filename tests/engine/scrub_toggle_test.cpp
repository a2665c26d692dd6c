#include "fake_platform.h"

#include <gtest/gtest.h>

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
