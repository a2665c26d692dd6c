#pragma once

#include "frames_on_screen.h"
#include "x_session.h"

#include <vector>

// Watching which frame the program's window shows.

// The 24 carried frames, decoded once for all tests.
const FramesOnScreen& carried_frames();

// The frame shown now (1 to 24), or 0 when the window shows none of them.
int frame_now(Program& program);

// The frames shown over a while, each counted once when it appears.
std::vector<int> frames_seen(Program& program, std::chrono::milliseconds how_long);

// Waits until the loop plays, past the loading (keys typed during the loading are lost).
// False if it does not within timeout.
bool wait_until_playing(Program& program, std::chrono::milliseconds timeout = 5s);

// Waits until one frame stays on screen for quiet, and returns it; 0 if none settles
// within timeout.
int settled_frame(Program& program, std::chrono::milliseconds quiet = 300ms, std::chrono::milliseconds timeout = 5s);

// The frame steps frames on from frame (negative: back), counted round 1 to 24.
int frame_plus(int frame, int steps);

// How many frames on (1 to 23) each frame seen is from the one before it; 0 where it
// came back round to the same frame.
std::vector<int> steps_between(const std::vector<int>& seen);
