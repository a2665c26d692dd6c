#pragma once

#include "figure.h"

#include <string>

// One pass of the playback loop at k = 0 with a new frame every pass (rules, show, paint,
// pump), in process on an SdlPlatform under a private Xvfb; beside it, the reference
// window painting frames one after another on the same server.
Figure loop_pass_figure(const std::string& reference_window);
