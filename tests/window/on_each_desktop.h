#pragma once

#include "program.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

// The program started on a desktop of its own, for tests that run on each desktop: bare X,
// where nothing else runs; openbox and fluxbox, window managers that frame the window, hand
// out the focus and pass clicks through to it; and weston, where it runs natively on Wayland.
class OnEachDesktop : public testing::TestWithParam<Desktop> {
protected:
    VirtualDisplay display { GetParam() };
    Program program { BRELVOX_PROGRAM, display };
};

// For INSTANTIATE_TEST_SUITE_P: each desktop, with test names ending in its name.
inline const auto each_desktop = testing::Values(Desktop::bare, Desktop::openbox, Desktop::fluxbox, Desktop::weston);
// Each X desktop, for what only X has: window properties, colormaps, close requests.
inline const auto each_x_desktop = testing::Values(Desktop::bare, Desktop::openbox, Desktop::fluxbox);

inline std::string desktop_test_name(const testing::TestParamInfo<Desktop>& desktop)
{
    return desktop_name(desktop.param);
}

// For GoogleTest's messages: the desktop by name.
inline void PrintTo(Desktop desktop, std::ostream* out)
{
    *out << desktop_name(desktop);
}
