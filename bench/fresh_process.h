#pragma once

#include <functional>

// Runs job in a child forked from the bench and returns the number it measured. A child
// starts with memory as untouched as a starting program's, so a figure taken there pays
// for the page faults that the program pays at its start, run after run.
//
// Call it only while the bench runs a single thread: the child gets only the calling one.
double in_fresh_process(const std::function<double()>& job);
