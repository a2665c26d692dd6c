#pragma once

#include "figure.h"

#include <vector>

// Decoding all 24 built-in frames: with decode_frame on one thread and with FrameDecoding
// on several, each beside bare TurboJPEG doing the same work. Every run is a fresh process.
std::vector<Figure> decode_figures();
