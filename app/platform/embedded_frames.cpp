#include "embedded_frames.h"

#include <cstddef>

// Begin and end of each frame's data, in holder order, from embedded_frames.S.
extern "C" const unsigned char* const brelvox_frames[48];

std::array<std::span<const unsigned char>, 24> embedded_frames()
{
    std::array<std::span<const unsigned char>, 24> frames;
    for (std::size_t i = 0; i < frames.size(); ++i)
        frames[i] = { brelvox_frames[2 * i], brelvox_frames[2 * i + 1] };
    return frames;
}
