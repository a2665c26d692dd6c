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

TEST(Startup, FailedFirstShowIsAFailedCall)
{
    FakePlatform platform;
    platform.show_fails = true;
    brelvox window(platform);
    EXPECT_EQ(platform.run(window), "Failed call: showing the first frame");
    EXPECT_EQ(platform.log, (std::vector<std::string> { "holder 1", "show 1" }));
}
