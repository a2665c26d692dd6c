#pragma once

#include "picture.h"

#include <cstdint>
#include <string>
#include <vector>

// Tells cheaply which of a few frames the screen shows where a window's client area lies:
// reads a dozen rows of the inner surface back from the X server, a fraction of a millisecond
// a look, where a whole capture takes milliseconds and would blur a launch time by as much.
// It reads the screen, not a window, so it sees a frame the moment it is there, however soon
// or late its window was mapped.
//
// Only pixels that stand out from black are compared, so a window not yet painted never
// passes for a frame.
class FrameProbe {
public:
    // candidates: holder number and picture of each frame looked for; (left, top): where the
    // client area lies on the screen.
    FrameProbe(const std::string& display_name, int left, int top,
        const std::vector<std::pair<int, const Picture*>>& candidates);
    ~FrameProbe();
    FrameProbe(const FrameProbe&) = delete;
    FrameProbe& operator=(const FrameProbe&) = delete;

    // The holder number of the candidate on screen now; 0 for none.
    int frame_shown();

private:
    struct Point {
        int x;
        int row; // index into rows
        std::uint32_t pixel;
    };
    struct Candidate {
        int holder;
        std::vector<Point> points;
    };

    void* display = nullptr; // the Display*
    int left;
    int top;
    std::vector<int> rows;
    std::vector<Candidate> candidates;
    std::vector<std::vector<std::uint32_t>> seen_rows;
};
