#include "report_error.h"

#include <gtest/gtest.h>

// No message ends in an empty reason: SDL can fail a call without saying why, as its Wayland
// driver did for a window surface.
TEST(FailureReason, TheLibrarysOwnReasonOrElseTheCallThatFailed)
{
    EXPECT_EQ(failure_reason("SDL_Init", "No available video device"), "No available video device");
    EXPECT_EQ(failure_reason("SDL_GetWindowSurface", ""), "SDL_GetWindowSurface failed without saying why");
}
