#pragma once

#include "figure.h"

#include <vector>

// The busy count's pace, in process: nanoseconds per idle step at the start count and at a
// short count, and the frame rate that the start count gives.
std::vector<Figure> pace_figures();
