#pragma once

#include "figure.h"
#include "frames_on_screen.h"

#include <string>

// From the spawn of the program to frame01 on screen, seen from outside the process under a
// private Xvfb; beside it, the reference window started and watched the same way.
Figure launch_figure(const std::string& program, const std::string& reference_window, const FramesOnScreen& frames);
