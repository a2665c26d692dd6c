#pragma once

#include "frames_on_screen.h"
#include "program.h"

// Watching which frame the program's window shows. The program keeps one processor busy by
// design and every look at the window competes with it, so these wait for what the program
// does, never for how soon a look catches it.

// The 24 carried frames, decoded once for all tests.
const FramesOnScreen& carried_frames();

// The frame shown now (1 to 24), or 0 when the window shows none of them.
int frame_now(Program& program);

// Waits until the loop plays, past the loading (keys typed during the loading are lost).
// False if it does not within timeout.
bool wait_until_playing(Program& program, std::chrono::milliseconds timeout = 20s);

// Waits until the program has handled the input sent so far and shown what it asks for,
// then until one frame stays on screen for quiet, and returns it; 0 if none settles within
// timeout.
int settled_frame(Program& program, std::chrono::milliseconds quiet = 300ms, std::chrono::milliseconds timeout = 10s);

// The frame steps frames on from frame (negative: back), counted round 1 to 24.
int frame_plus(int frame, int steps);

enum class Direction { either, forwards, backwards };

// Whether the frames keep changing by themselves: eight changes in a row within timeout,
// each one forwards (1 to 11 frames on) or backwards (13 to 23 on) where a direction is
// asked for. A playing window may move on several frames between two looks, and at the
// paces that the pointer over the picture sets, by more than half round: the direction
// tells only at the start pace, before the pointer has been over the picture.
bool plays(Program& program, Direction direction = Direction::either, std::chrono::milliseconds timeout = 10s);
