#include "user_scale.h"

#include <gtest/gtest.h>

TEST(UserScale, PixelsFromTheInnerCornerMapLinearlyAndUnclamped)
{
    struct Case {
        int px, py;
        float x, y;
    };
    const Case cases[] = {
        { 0, 0, 0.0f, 0.0f },                             // inner top-left pixel
        { 698, 699, 14.861518859863281f, 27.3046875f },   // bottom-right visible pixel
        { 699, 764, 14.8828105926513671875f, 29.84375f }, // the far corner of the scale
        { 1, 1, 0.021291574463248253f, 0.0390625f },      // one pixel: 46.967 and 25.6 to the unit
        { 349, 350, 7.430759429931641f, 13.671875f },
        { -1, -1, -0.021291574463248253f, -0.0390625f }, // over the edge: negative
        { -2, -2, -0.042583148926496506f, -0.078125f },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(user_scale::x(c.px), c.x) << c.px;
        EXPECT_EQ(user_scale::y(c.py), c.y) << c.py;
    }
    EXPECT_NEAR(user_scale::x(698), 14.8615f, 0.0001f);
}

TEST(UserScale, NoRowInsideTheWindowIsBelowTheLastFrameRow)
{
    // Client rows end at 701, inner row 699; inner row 700 lies below the window.
    EXPECT_EQ(user_scale::y(699), 27.3046875f);
    EXPECT_EQ(user_scale::y(700), 27.34375f);
}
