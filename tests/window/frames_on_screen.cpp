#include "frames_on_screen.h"

#include "embedded_frames.h"
#include "frame_decoding.h"

#include <cstdlib>

bool close_enough(std::uint32_t a, std::uint32_t b, int max_difference)
{
    for (int shift = 0; shift < 24; shift += 8) {
        const int channel_a = static_cast<int>((a >> shift) & 0xFF);
        const int channel_b = static_cast<int>((b >> shift) & 0xFF);
        if (std::abs(channel_a - channel_b) > max_difference)
            return false;
    }
    return true;
}

namespace {

// Compares every step-th pixel of the visible part; step 1 compares them all.
bool shows(const Capture& capture, const Picture& frame, int max_difference, int step)
{
    if (capture.width < inner_left + visible_width || capture.height < inner_top + visible_height)
        return false;
    for (int y = 0; y < visible_height; y += step) {
        for (int x = 0; x < visible_width; x += step) {
            const std::uint32_t expected = frame.pixels[static_cast<std::size_t>(y * frame.width + x)] & 0xFFFFFF;
            if (!close_enough(capture.at(inner_left + x, inner_top + y), expected, max_difference))
                return false;
        }
    }
    return true;
}

} // namespace

FramesOnScreen::FramesOnScreen()
{
    frames = FrameDecoding(embedded_frames()).finish();
}

int FramesOnScreen::frame_shown(const Capture& capture, int max_difference) const
{
    for (int holder = 1; holder <= 24; ++holder) {
        const Picture& candidate = frame(holder);
        if (shows(capture, candidate, max_difference, 17) && shows(capture, candidate, max_difference, 1))
            return holder;
    }
    return 0;
}
