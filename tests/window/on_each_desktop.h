#pragma once

#include "x_session.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

// The program started on a desktop of its own, for tests that run on each desktop: bare X,
// where nothing else runs, and openbox, a window manager that frames the window, hands out
// the focus and passes clicks through to it.
class OnEachDesktop : public testing::TestWithParam<Desktop> {
protected:
    VirtualDisplay display { GetParam() };
    Program program { BRELVOX_PROGRAM, display };
};

// For INSTANTIATE_TEST_SUITE_P: each desktop, and test names ending in /bare and /openbox.
inline const auto each_desktop = testing::Values(Desktop::bare, Desktop::openbox);

inline std::string desktop_test_name(const testing::TestParamInfo<Desktop>& desktop)
{
    return desktop_name(desktop.param);
}

// For GoogleTest's messages: the desktop by name.
inline void PrintTo(Desktop desktop, std::ostream* out)
{
    *out << desktop_name(desktop);
}
