#pragma once

#include "timing.h"
#include "x_session.h"

#include <string>
#include <sys/types.h>

// A program started straight from the bench on a display, for timing its launch: nothing
// runs between the start of the clock and the spawn. (The tests' Program moves the pointer
// with xdotool before each start, which takes 7 to 40 ms.)
class LaunchedProgram {
public:
    LaunchedProgram(const std::string& path, const std::string& display_name);
    ~LaunchedProgram();
    LaunchedProgram(const LaunchedProgram&) = delete;
    LaunchedProgram& operator=(const LaunchedProgram&) = delete;

    // The clock read right before the spawn.
    BenchClock::time_point started() const { return started_at; }
    // The program's mapped top-level window, waiting for it.
    unsigned long window();
    Capture capture();

private:
    void* display = nullptr; // the Display*
    pid_t process = -1;
    BenchClock::time_point started_at;
    unsigned long found_window = 0;
};
