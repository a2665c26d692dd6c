/*
 * Drives the window's key handler directly. Each command character must set the command n to its
 * own value whatever n held. Every other code must leave n, mm and k alone and log nothing on the
 * platform.
 */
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
        // n starts at every value a command gives and at 0 and 1, so the result must not depend on
        // what n held.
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
    // 299 and -211 keep the low byte of '+' and '-', and 171 and 160 are '+' and ' ' plus 128, so
    // only the full 16-bit code may match.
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
