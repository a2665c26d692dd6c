/*
 * Recognises a frame on screen by a few sampled rows. The constructor takes three rows of each
 * candidate frame and keeps only pixels with some channel brighter than 24; frame_shown reads the
 * same rows from the root window at the client place and returns the first candidate whose every
 * kept pixel is within max_difference. seen_rows is allocated once and refilled on each look.
 */
#include "frame_probe.h"

#include "frames_on_screen.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <stdexcept>

namespace {

constexpr int row_count = 3;
constexpr int max_difference = 2;
constexpr int least_brightness = 24;

bool stands_out(std::uint32_t pixel)
{
    return (pixel & 0xFF) > least_brightness || ((pixel >> 8) & 0xFF) > least_brightness
        || ((pixel >> 16) & 0xFF) > least_brightness;
}

Display* as_display(void* display)
{
    return static_cast<Display*>(display);
}

} // namespace

FrameProbe::FrameProbe(const std::string& display_name, int client_left, int client_top,
    const std::vector<std::pair<int, const Picture*>>& frames)
    : display(XOpenDisplay(display_name.c_str()))
    , left(client_left)
    , top(client_top)
    , seen_rows(row_count, std::vector<std::uint32_t>(visible_width))
{
    if (!display)
        throw std::runtime_error("cannot open " + display_name);
    for (int i = 0; i < row_count; ++i)
        rows.push_back(visible_height * (2 * i + 1) / (2 * row_count));
    for (const auto& [holder, frame] : frames) {
        Candidate candidate { holder, {} };
        for (int row = 0; row < row_count; ++row) {
            const auto row_start = static_cast<std::size_t>(rows[static_cast<std::size_t>(row)] * frame->width);
            for (int x = 0; x < visible_width; ++x) {
                // Masking to the low 24 bits drops the fourth byte, so only the three colour
                // channels are compared.
                const std::uint32_t pixel = frame->pixels[row_start + static_cast<std::size_t>(x)] & 0xFFFFFF;
                if (stands_out(pixel))
                    candidate.points.push_back({ x, row, pixel });
            }
        }
        // Fewer than 100 bright points would make a match too easy, so such a frame is refused
        // outright.
        if (candidate.points.size() < 100)
            throw std::runtime_error("frame " + std::to_string(holder) + " is too dark to probe for");
        candidates.push_back(std::move(candidate));
    }
}

FrameProbe::~FrameProbe()
{
    XCloseDisplay(as_display(display));
}

int FrameProbe::frame_shown()
{
    for (std::size_t row = 0; row < rows.size(); ++row) {
        Display* d = as_display(display);
        XImage* image = XGetImage(d, DefaultRootWindow(d), left + inner_left, top + inner_top + rows[row],
            visible_width, 1, AllPlanes, ZPixmap);
        // A failed read counts as no frame, and the caller simply looks again.
        if (!image)
            return 0;
        for (int x = 0; x < visible_width; ++x)
            seen_rows[row][static_cast<std::size_t>(x)] = static_cast<std::uint32_t>(XGetPixel(image, x, 0) & 0xFFFFFF);
        XDestroyImage(image);
    }
    // Candidates are tried in the order given, and the first whose points all match wins.
    for (const Candidate& candidate : candidates) {
        const bool same = std::all_of(candidate.points.begin(), candidate.points.end(), [&](const Point& point) {
            return close_enough(seen_rows[static_cast<std::size_t>(point.row)][static_cast<std::size_t>(point.x)],
                point.pixel, max_difference);
        });
        if (same)
            return candidate.holder;
    }
    return 0;
}
