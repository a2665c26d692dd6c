#include "fake_platform.h"

#include <gtest/gtest.h>

TEST(KeyPress, CommandCharactersSetTheCommandWhateverItHeld)
{
    const std::pair<std::int16_t, std::int16_t> cases[] = {
        { '-', -1 },
        { '+', 3 },
        { ',', 3 },
        { '/', -2 },
        { '*', 2 },
        { '.', 2 },
        { ' ', 2 },
    };
    for (const auto& [code, command] : cases) {
        for (const int before : { 0, 1, -1, 3, -2, 2 }) {
            FakePlatform platform;
            brelvox window(platform);
            window.n = static_cast<std::int16_t>(before);
            const std::int16_t typed = code;
            window.Picture1_KeyPress(typed);
            EXPECT_EQ(window.n, command) << "code " << code << ", n was " << before;
            EXPECT_EQ(typed, code);
        }
    }
}

TEST(KeyPress, OtherCodesChangeNothing)
{
    const std::int16_t codes[] = { '=', 'a', 'A', '0', 13, 8, 9, 0, 1, 26, 31, 127, 128, 160, 171, 255, 256, 300, 32767,
        -1, -32768, 43 + 256, 45 - 256 };
    for (const std::int16_t code : codes) {
        FakePlatform platform;
        brelvox window(platform);
        window.n = 1;
        window.mm = 1;
        window.k = 123.5f;
        window.Picture1_KeyPress(code);
        EXPECT_EQ(window.n, 1) << "code " << code;
        EXPECT_EQ(window.mm, 1) << "code " << code;
        EXPECT_EQ(window.k, 123.5f) << "code " << code;
        EXPECT_TRUE(platform.log.empty()) << "code " << code;
    }
}

TEST(KeyPress, SameKeyTwiceInOnePumpIsLikeOnce)
{
    FakePlatform once(FakePlatform::first_loop_pump + 1);
    once.at_pump(FakePlatform::first_loop_pump, { Key { '-' } });
    brelvox first_window(once);
    once.run(first_window);

    FakePlatform twice(FakePlatform::first_loop_pump + 1);
    twice.at_pump(FakePlatform::first_loop_pump, { Key { '-' }, Key { '-' } });
    brelvox second_window(twice);
    twice.run(second_window);

    EXPECT_EQ(once.shows(), twice.shows());
    EXPECT_EQ(once.shows(), (std::vector<int> { 1, 2, 24, 23 }));
}

TEST(KeyPress, InScrubModeALaterMoveReplacesTheKeysCommand)
{
    FakePlatform platform(FakePlatform::first_loop_pump + 1);
    platform.at_pump(FakePlatform::first_loop_pump, { Click {} });
    platform.at_pump(FakePlatform::first_loop_pump + 1, { Key { '+' }, Move { 1.0f, 5.0f } });
    brelvox window(platform);
    platform.run(window);
    // The move gives "step on", which the opening play (no direction flag) steps.
    EXPECT_EQ(platform.shows(), (std::vector<int> { 1, 2, 3, 4 }));
    EXPECT_EQ(window.n, 0);
    EXPECT_EQ(window.mm, 0);
}
