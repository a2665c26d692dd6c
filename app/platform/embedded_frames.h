#pragma once

#include <array>
#include <span>

// The JPEG data of the 24 frames in holder order (Image1 first), built into the program:
// the running program reads no files.
std::array<std::span<const unsigned char>, 24> embedded_frames();
