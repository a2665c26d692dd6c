#pragma once

#include "figure.h"
#include "frames_on_screen.h"

#include <string>
#include <vector>

// The real program playing at its start pace under a private Xvfb: the frames per second
// that reach the screen, and its resident memory a few seconds after start beside the
// reference window's.
std::vector<Figure> playing_figures(
    const std::string& program, const std::string& reference_window, const FramesOnScreen& frames);
