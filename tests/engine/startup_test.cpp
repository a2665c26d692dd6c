#include "fake_platform.h"

#include <gtest/gtest.h>

TEST(Startup, LoadsSlotByHolderShowsFirstFrameThenPumpsOncePerSlot)
{
    FakePlatform platform(FakePlatform::first_loop_pump);
    brelvox window(platform);
    EXPECT_EQ(platform.run(window), "script ended");

    // Loading pumps only: no idle step before any of them.
    std::vector<std::string> expected { "holder 1", "show 1" };
    for (int holder = 2; holder <= 24; ++holder) {
        expected.push_back("holder " + std::to_string(holder));
        expected.push_back("steps 0");
        expected.push_back("pump " + std::to_string(holder - 1));
    }
    // No pump between the last slot and the first pass, which shows the second frame.
    expected.insert(expected.end(), { "show 2", "steps 1000001", "pump 24", "show 3" });
    EXPECT_EQ(platform.log, expected);

    for (std::size_t slot = 0; slot < 24; ++slot)
        EXPECT_EQ(platform.holder_of(window.pics[slot]), static_cast<int>(slot) + 1) << "slot " << slot;
}

TEST(Startup, FirstPassesPlayForwardsAndWrapAround)
{
    FakePlatform platform(FakePlatform::first_loop_pump + 26);
    brelvox window(platform);
    platform.run(window);

    std::vector<int> expected { 1 };
    for (int pass = 1; pass <= 28; ++pass)
        expected.push_back(pass % 24 + 1);
    EXPECT_EQ(platform.shows(), expected);
}

TEST(Startup, LoopBeginsFromTheStartValuesWhateverLoadingDid)
{
    FakePlatform platform(FakePlatform::first_loop_pump);
    platform.at_pump(3, { Key { '-' }, Move { 10.0f, 20.0f } });
    platform.at_pump(9, { Key { '/' } });
    brelvox window(platform);
    platform.on_pump = [](brelvox& w, int pump) {
        if (pump != FakePlatform::first_loop_pump)
            return;
        EXPECT_EQ(w.n, 1);
        EXPECT_EQ(w.k, 1000000.0f);
        EXPECT_EQ(w.v1, 23);
        EXPECT_EQ(w.v2, 24);
        EXPECT_EQ(w.l, 1);
        EXPECT_EQ(w.m, 0);
        EXPECT_EQ(w.mm, 0);
        EXPECT_EQ(w.nm, 0);
    };
    platform.run(window);
    EXPECT_EQ(platform.shows(), (std::vector<int> { 1, 2, 3 }));
    EXPECT_EQ(platform.idle_counts(), (std::vector<std::int64_t> { 1000001 }));
}

TEST(Startup, OnlyTheFirstFrameIsShownWhileLoading)
{
    FakePlatform platform(FakePlatform::first_loop_pump);
    brelvox window(platform);
    platform.on_pump = [&](brelvox&, int pump) {
        if (pump < FakePlatform::first_loop_pump) {
            EXPECT_EQ(platform.shows(), (std::vector<int> { 1 })) << "pump " << pump;
        }
    };
    platform.run(window);
}

TEST(Startup, OneClickWhileLoadingStartsInScrubModeAndLeavingItStops)
{
    FakePlatform platform(FakePlatform::first_loop_pump + 4);
    platform.at_pump(5, { Click {} });
    platform.at_pump(FakePlatform::first_loop_pump + 2, { Click {} });
    brelvox window(platform);
    platform.on_pump = [](brelvox& w, int pump) {
        if (pump == FakePlatform::first_loop_pump) {
            EXPECT_EQ(w.nm, 1);
        }
    };
    platform.run(window);
    // Plays forwards in scrub mode until the second click puts back the empty command.
    EXPECT_EQ(platform.shows(), (std::vector<int> { 1, 2, 3, 4, 4, 4, 4 }));
    EXPECT_EQ(window.nm, 0);
    EXPECT_EQ(window.n, 0);
}

TEST(Startup, KeyThenClickWhileLoadingSavesTheKeysCommand)
{
    FakePlatform platform(FakePlatform::first_loop_pump + 3);
    platform.at_pump(2, { Key { '-' } });
    platform.at_pump(7, { Click {} });
    platform.at_pump(FakePlatform::first_loop_pump + 1, { Click {} });
    brelvox window(platform);
    platform.run(window);
    // Forwards until the click leaves scrub mode, then the saved play-backwards command:
    // two frames back on the first pass, one on every pass after it.
    EXPECT_EQ(platform.shows(), (std::vector<int> { 1, 2, 3, 1, 24, 23 }));
}

TEST(Startup, TwoClicksWhileLoadingLeaveScrubModeOff)
{
    FakePlatform platform(FakePlatform::first_loop_pump + 1);
    platform.at_pump(4, { Click {} });
    platform.at_pump(11, { Click {} });
    brelvox window(platform);
    platform.run(window);
    EXPECT_EQ(window.nm, 0);
    EXPECT_EQ(window.n, 1);
    EXPECT_EQ(platform.shows(), (std::vector<int> { 1, 2, 3, 4 }));
}

TEST(Startup, ScrubMoveWhileLoadingKeepsItsHeightButNotItsPaceOrCommand)
{
    FakePlatform platform(FakePlatform::first_loop_pump);
    platform.at_pump(6, { Click {}, Move { 3.0f, 12.5f } });
    brelvox window(platform);
    platform.run(window);
    EXPECT_EQ(window.yyy, 12.5f);
    EXPECT_EQ(window.k, 1000000.0f);
    EXPECT_EQ(window.n, 1);
    EXPECT_EQ(platform.idle_counts(), (std::vector<std::int64_t> { 1000001 }));
}

TEST(Startup, FailedFirstShowIsAFailedCall)
{
    FakePlatform platform;
    platform.show_fails = true;
    brelvox window(platform);
    EXPECT_EQ(platform.run(window), "Failed call: showing the first frame");
    EXPECT_EQ(platform.log, (std::vector<std::string> { "holder 1", "show 1" }));
}
