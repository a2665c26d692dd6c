#pragma once

#include "picture.h"
#include "program.h"

#include <array>
#include <cstdint>

// The 24 frames that the program carries, decoded from their files with the libjpeg API
// rather than the program's own decoder, to tell which of them a capture of the window
// shows.
class FramesOnScreen {
public:
    FramesOnScreen();

    // The holder number (1 to 24) of the frame whose visible part fills the inner surface
    // of Picture1 in capture, pixel for pixel within max_difference per channel, but for
    // what the pointer covers; 0 for none.
    int frame_shown(const Capture& capture, int max_difference = 2) const;

    const Picture& frame(int holder) const { return *frames[static_cast<std::size_t>(holder - 1)]; }

private:
    std::array<PictureRef, 24> frames;
};

// Whether two 0xRRGGBB pixels differ by at most max_difference in every channel.
bool close_enough(std::uint32_t a, std::uint32_t b, int max_difference);

// The visible part of a frame: columns 0 to 698 and rows 0 to 699 at client (2, 2).
inline constexpr int visible_width = 699;
inline constexpr int visible_height = 700;
inline constexpr int inner_left = 2;
inline constexpr int inner_top = 2;
