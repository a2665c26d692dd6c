#include "fake_platform.h"
#include "runtime_error.h"
#include "user_scale.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

constexpr std::int16_t no_button = 0;

void move(brelvox& window, float x, float y)
{
    window.Picture1_MouseMove(no_button, no_button, x, y);
}

} // namespace

TEST(MouseMove, PositionSetsThePaceOutsideScrubMode)
{
    struct Case {
        const char* where;
        float x, y;
        float k;
    };
    const Case cases[] = {
        { "top row", user_scale::x(350), user_scale::y(0), 0.0f },
        { "left column", user_scale::x(0), user_scale::y(500), 0.0f },
        { "top-left pixel", user_scale::x(0), user_scale::y(0), 0.0f },
        { "bottom-right visible pixel", user_scale::x(698), user_scale::y(699), 12173.673828125f },
        { "over the left edge", user_scale::x(-2), user_scale::y(256), -12.774944305419922f },
        { "over the top-left corner", user_scale::x(-1), user_scale::y(-1), 0.024951063096523285f },
        // Rounded after each multiplication this product would end in ...2481918335.
        { "rounded once", 0.14904102683067322f, 0.2734375f, 1.222602128982544f },
        // Products too small for a normal float underflow, which is no error: the rounded
        // value is stored. 30 * 2^-160 is about 0.015 of the smallest subnormal 2^-149: it rounds
        // to 0. 30 * 2^-154 is 0.9375 of it: it rounds up to it. 30 * 2^-152 is 3.75 times
        // it: it rounds to 4 times it, 2^-147.
        { "underflow to zero", 0x1p-80f, 0x1p-80f, 0.0f },
        { "underflow to the smallest subnormal", 0x1p-77f, 0x1p-77f, 0x1p-149f },
        { "underflow to a subnormal", 0x1p-76f, 0x1p-76f, 0x1p-147f },
    };
    for (const Case& c : cases) {
        FakePlatform platform;
        brelvox window(platform);
        window.n = 3;
        try {
            move(window, c.x, c.y);
        } catch (const RuntimeError& error) {
            ADD_FAILURE() << c.where << " raised \"" << error.what() << "\"";
        }
        EXPECT_EQ(window.k, c.k) << c.where;
        EXPECT_EQ(window.n, 3) << c.where;
        EXPECT_EQ(window.yyy, 0.0f) << c.where;
    }
}

TEST(MouseMove, InvalidOrOverflowingProductIsAFloatingPointErrorAndKeepsThePace)
{
    const float huge = std::numeric_limits<float>::max();
    const float infinity = std::numeric_limits<float>::infinity();
    const std::pair<float, float> cases[] = { { huge, 2.0f }, { 1e20f, 1e20f }, { -huge, huge }, { infinity, 0.0f } };
    for (const auto& [x, y] : cases) {
        FakePlatform platform;
        brelvox window(platform);
        window.k = 250.0f;
        try {
            move(window, x, y);
            ADD_FAILURE() << x << " x " << y << " raised nothing";
        } catch (const RuntimeError& error) {
            EXPECT_EQ(error.kind(), RuntimeErrorKind::floating_point);
        }
        EXPECT_EQ(window.k, 250.0f) << x << " x " << y;
    }
}

TEST(MouseMove, ScrubMovesStepByHeight)
{
    FakePlatform platform;
    brelvox window(platform);
    window.nm = 1;
    // Each move: height, then the command and the height kept after it.
    const std::pair<float, std::int16_t> moves[] = {
        { 4.0f, 2 },  // first move since start: compared with 0
        { 4.0f, 2 },  // level
        { 3.5f, -2 }, // up
        { 3.5f, 2 },  // level again
        { 20.0f, 2 }, // down
        { 0.0f, -2 }, // up to the top row
    };
    for (const auto& [y, command] : moves) {
        window.k = 1.0f;
        move(window, 7.0f, y);
        EXPECT_EQ(window.n, command) << "y " << y;
        EXPECT_EQ(window.yyy, y) << "y " << y;
        EXPECT_EQ(window.k, 10000.0f) << "y " << y;
    }
}
